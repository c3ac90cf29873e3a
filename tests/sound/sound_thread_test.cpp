// The refill thread against the main thread: run under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "sound/source/dsound/direct_sound_channel.h"
#include "tests/sound/null_sound.h"

namespace {

using namespace sound_test;
using Clock = std::chrono::steady_clock;

// The callback stands in for a refill and raises inPass while it runs, so the test can call
// StopThread in the middle of a pass.
TEST(SoundDeviceThread, RefillsEveryPeriodAndStopWaitsForThePass)
{
    std::atomic<int> passes{0};
    std::atomic<bool> inPass{false};
    // The counters are declared before the device because the callback refers to them: the device
    // is destroyed first.
    cDirectSound8 device(std::make_unique<platform::NullAudioDevice>(), [&] {
        inPass = true;
        // 30 ms is long enough for the 1 ms polling below to catch a pass under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++passes;
        inPass = false;
    });
    EXPECT_TRUE(device.IsReady());
    device.StartThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    while (!inPass)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto stopAt = Clock::now();
    device.StopThread();
    EXPECT_FALSE(inPass);                                             // the running pass finished first
    // At most 30 ms of the pass remains; sitting out the 200 ms wait as well would break the
    // limit.
    EXPECT_LT(Clock::now() - stopAt, std::chrono::milliseconds(180)); // the wait between passes is cut short
    const int done = passes;
    EXPECT_GE(done, 2);
    EXPECT_LE(done, 4); // every 200 ms
    // Longer than one period, so a thread still alive would add a pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(passes, done);
}

TEST(SoundServiceThread, MainThreadPlaysWhileTheDeviceThreadRefills)
{
    NullSound& ns = GetNullSound();
    TestSound effect("thread_effect", PatternWav(kOutputRate / 4));
    // 4 s is more than the 3 s a channel queues ahead, so later passes still have data to read.
    TestSound longer("thread_long", PatternWav(4 * kOutputRate));
    TestSound musicA("thread_music_a", PatternWav(kOutputRate));
    TestSound musicB("thread_music_b", PatternWav(kOutputRate));

    ns.snd->OnCreate(); // the service's own start: the refill thread runs
    std::atomic<bool> mixing{true};
    std::thread output([&] {
        while (mixing) {
            ns.output->Advance(441);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Extra passes far more often than the device thread's, so a change
    // the main thread makes outside the device lock meets a pass.
    std::thread refills([&] {
        while (mixing) {
            ns.snd->StreamStep();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    const auto end = Clock::now() + std::chrono::milliseconds(1200);
    // The differing periods make the calls fall together in changing combinations. The service is
    // inactive for three frames at a time: off at 0 and on at 3, off at 53 and on at 56.
    for (int frame = 0; Clock::now() < end; ++frame) {
        if (frame % 7 == 0)
            ns.snd->GetEffects().Play(effect.Handle(), false);
        if (frame % 23 == 0)
            ns.snd->GetEffects().Play(longer.Handle(), frame % 46 == 0);
        if (frame % 31 == 0)
            ns.snd->GetMusic().Play(frame % 62 == 0 ? musicA.Handle() : musicB.Handle(), true);
        if (frame % 53 == 0)
            ns.snd->OnActivate(false);
        if (frame % 53 == 3)
            ns.snd->OnActivate(true);
        if (frame % 41 == 0)
            ns.snd->GetEffects().SetVolume(frame % 82 == 0 ? 0.5f : 1.0f);
        ns.snd->Update(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // All three threads have ended before the group is read below without further care.
    ns.snd->GetDevice()->StopThread();
    mixing = false;
    output.join();
    refills.join();
    // There is no fixture here to tidy up, and the loop may end while the service is inactive or
    // the volume is halved.
    ns.snd->OnActivate(true);
    ns.snd->GetEffects().SetVolume(1.0f);
    EXPECT_FALSE(ns.snd->GetMusic().GetChannels().empty());
}

} // namespace
