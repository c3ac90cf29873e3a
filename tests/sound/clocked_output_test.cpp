#include "sound/source/dsound/direct_sound8.h"
#include "sound/source/dsound/clocked_output.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// An audio driver that no machine has stands in for one without a sound
// card.
class NoSoundDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            mOldDriver = driver;
        setenv("SDL_AUDIODRIVER", "cf_no_such_driver", 1);
    }
    void TearDown() override
    {
        if (mOldDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", mOldDriver.c_str(), 1);
    }
    std::string mOldDriver;
};

TEST_F(NoSoundDevice, TheServiceFallsBackToASilentOutputWithOneLogLine)
{
    LogCapture log;
    std::unique_ptr<cSoundDevice> device = CreateSoundDevice({});
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsReady());
    EXPECT_EQ(log.Count("no sound device: playing silently"), 1u);
    EXPECT_EQ(log.Count("Intialize failed"), 0u);
}

TEST(SilentOutput, BuffersPlayAndEndOnTheWallClock)
{
    cClockedOutput output;
    output.StartOutput();
    // A tenth of a second of 8-bit mono.
    auto buffer = output.CreateBuffer(platform::MakePcmFormat(1, 8000, 8), 800);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(false);
    output.CatchUp(); // the time before Play does not count
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    output.CatchUp();
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST(SilentOutput, BuffersFollowAGivenClockInItsOwnSteps)
{
    // A replay's clock: it moves only between frames, by 1/60 s.
    int frames = 0;
    cClockedOutput output([&frames] { return frames / 60.0; });
    output.StartOutput();
    // A tenth of a second of 8-bit mono: six frames of the clock.
    auto buffer = output.CreateBuffer(platform::MakePcmFormat(1, 8000, 8), 800);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(false);
    for (; frames < 5; ++frames)
        output.CatchUp();
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // wall time does not count
    output.CatchUp();
    EXPECT_TRUE(buffer->IsPlaying());
    frames = 7;
    output.CatchUp();
    EXPECT_FALSE(buffer->IsPlaying());
}

} // namespace
