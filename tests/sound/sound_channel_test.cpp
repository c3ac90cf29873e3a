// Channels and their output buffers over the null output: the refill ring,
// the end of a sound, fades and volumes.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/audio/audio_device.h"
#include "sound/source/dsound/direct_sound_channel.h"
#include "tests/sound/null_sound.h"

namespace {

using namespace sound_test;

// Steps channels by hand: a pass plays one refill period and then refills the buffers, while fades
// and the removal of stopped channels wait for an update or a tick. The service is one static
// object shared by the tests, so changes to it last until TearDown undoes them.
class SoundChannel : public testing::Test {
protected:
    // The volumes and the active state would otherwise carry over to the next test, such as the
    // 0.1 that the volume test leaves on the effects group.
    void TearDown() override
    {
        mNs.snd->GetEffects().RemoveAll();
        mNs.snd->GetMusic().RemoveAll();
        mNs.snd->OnActivate(true);
        mNs.snd->GetEffects().SetVolume(1.0f);
        mNs.snd->GetMusic().SetVolume(1.0f);
    }
    cDirectSoundChannel* Start(const TestSound& sound, bool loop)
    {
        mNs.snd->GetEffects().Play(sound.Handle(), loop);
        auto channels = mNs.snd->GetEffects().GetChannels();
        return channels.empty() ? nullptr : static_cast<cDirectSoundChannel*>(channels.back());
    }
    // The left side of n passes of output.
    std::vector<int16_t> Run(int passes, float updateSeconds = 0)
    {
        std::vector<int16_t> left;
        for (int i = 0; i < passes; ++i) {
            const auto mixed = mNs.Pass();
            for (size_t f = 0; f < mixed.size(); f += 2)
                left.push_back(mixed[f]);
            // With the default of 0 no update runs, so fades stand still and a stopped channel
            // stays in its group.
            if (updateSeconds > 0)
                mNs.snd->Update(updateSeconds);
        }
        return left;
    }

    NullSound& mNs = GetNullSound();
};

TEST_F(SoundChannel, BufferHoldsAShortSoundWholeAndALongOneForThreeSeconds)
{
    TestSound one("one_second", PatternWav(kOutputRate));
    TestSound ten("ten_seconds", PatternWav(10 * kOutputRate));
    auto* a = static_cast<cDirectSoundChannel*>(mNs.snd->GetEffects().CreateChannel(one.Handle()));
    auto* b = static_cast<cDirectSoundChannel*>(mNs.snd->GetEffects().CreateChannel(ten.Handle()));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Mono 16-bit takes 2 bytes a frame: one second fits whole in 88200 bytes, while ten seconds
    // get a ring of 3 * 88200 = 264600.
    EXPECT_EQ(a->GetBufferBytes(), 2 * kOutputRate);
    EXPECT_EQ(b->GetBufferBytes(), 3 * 2 * kOutputRate);
    EXPECT_EQ(a->GetState(), cSndChannel::kNew);
}

TEST_F(SoundChannel, ShortSoundPlaysOnceAndStopsAtTheFirstRefillAfterItsEnd)
{
    TestSound sound("short", PatternWav(kOutputRate));
    cDirectSoundChannel* channel = Start(sound, false);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying);
    EXPECT_TRUE(channel->GetCursor().end); // read whole by the first fill
    EXPECT_FALSE(channel->GetBuffer()->IsLooping());

    // Five passes of 8820 frames make up the sound's 44100. After four, 8820 frames are still
    // unplayed; the refill that ends the fifth finds the sound played out and stops the channel.
    auto out = Run(4);
    EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying);
    const auto more = Run(1);
    out.insert(out.end(), more.begin(), more.end());
    EXPECT_EQ(channel->GetState(), cSndChannel::kStopped);
    EXPECT_EQ(out, Pattern(kOutputRate));

    EXPECT_TRUE(mNs.snd->GetEffects().IsPlaying(sound.Handle())); // until the next update
    mNs.snd->Update(0.02f);
    EXPECT_FALSE(mNs.snd->GetEffects().IsPlaying(sound.Handle()));
}

TEST_F(SoundChannel, LongSoundStreamsThroughTheRingThenSilenceUntilItStops)
{
    // The second length ends just before the ring wraps, so the silence
    // after it is written across the wrap.
    for (const uint32_t frames : {10 * kOutputRate - 2, 59 * kOutputRate / 10}) {
        TestSound sound("long", PatternWav(frames));
        cDirectSoundChannel* channel = Start(sound, false);
        ASSERT_NE(channel, nullptr);
        EXPECT_TRUE(channel->GetBuffer()->IsLooping());
        EXPECT_FALSE(channel->GetCursor().end);

        // Rounded up to whole passes of 8820 frames: 440998 frames take 50, with 2 frames of
        // silence at the end, and 260190 take 30, with 4410.
        const int passes = static_cast<int>((frames + kPassFrames - 1) / kPassFrames);
        auto out = Run(passes - 1);
        EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying) << frames;
        const auto last = Run(1);
        out.insert(out.end(), last.begin(), last.end());
        EXPECT_EQ(channel->GetState(), cSndChannel::kStopped) << frames;

        const auto expected = Pattern(frames);
        ASSERT_EQ(out.size(), size_t(passes) * kPassFrames);
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(out[i], expected[i]) << frames << " " << i;
        // The pattern is never 0, so old ring contents played again in place of silence would show
        // up here.
        for (size_t i = expected.size(); i < out.size(); ++i)
            ASSERT_EQ(out[i], 0) << frames << " " << i;
        for (int16_t s : Run(5))
            ASSERT_EQ(s, 0);
    }
}

TEST_F(SoundChannel, LoopingSoundNeverEnds)
{
    TestSound sound("loop", PatternWav(kOutputRate / 2));
    cDirectSoundChannel* channel = Start(sound, true);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetState(), cSndChannel::kFadingIn);
    // An update moves the fade by at most 0.1 seconds, even when given 0.2, so the one-second
    // fade-in takes ten passes, or 88200 frames of output. The comparison below starts there.
    const auto out = Run(25, 0.2f);
    EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying);
    EXPECT_FALSE(channel->GetCursor().end);
    EXPECT_EQ(mNs.snd->GetEffects().GetChannels().size(), 1u);
    // Past the fade-in the output is the sound over and over, seamless.
    const auto period = Pattern(kOutputRate / 2);
    // The index counts from the first frame of output, since the fade changes only the volume and
    // does not delay the sound.
    for (size_t i = 2 * kOutputRate; i < out.size(); ++i)
        ASSERT_EQ(out[i], period[i % period.size()]) << i;
}

// NaN is silence, never a float-to-int conversion out of range.
TEST(SoundVolume, AttenuationTable)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    // The rows from 1.0 to 0.1 lie on the line (volume - 1) * 4500, so 0.5 gives -2250. At 0.04
    // the line would give -4320, but the result has already dropped to -10000. Volumes above 1
    // count as 1, and negative ones as silence.
    const struct {
        float volume;
        int32_t hundredths;
    } table[] = {{1.0f, 0}, {0.5f, -2250},   {0.1f, -4050},  {0.04f, -10000},      {0.0f, -10000},
                 {2.0f, 0}, {-1.0f, -10000}, {kInfinity, 0}, {-kInfinity, -10000}, {kNan, -10000}};
    for (const auto& row : table)
        EXPECT_EQ(VolumeToAttenuation(row.volume), row.hundredths) << row.volume;
}

TEST_F(SoundChannel, VolumeReachesTheBufferOnlyWhenItChanges)
{
    TestSound sound("volume", PatternWav(1000));
    cDirectSoundChannel* channel = Start(sound, false);
    ASSERT_NE(channel, nullptr);
    channel->SetVolume(0.5f);
    EXPECT_EQ(channel->GetBuffer()->GetVolume(), -2250);
    // Changes the buffer behind the channel's back: if -100 survives the next SetVolume(0.5f), the
    // channel skipped the write because its own volume was unchanged.
    channel->GetBuffer()->SetVolume(-100);
    channel->SetVolume(0.5f);
    EXPECT_EQ(channel->GetBuffer()->GetVolume(), -100);
    // A group volume reaches its channels, and new ones start with it.
    mNs.snd->GetEffects().SetVolume(0.1f);
    // The group's 0.1 replaces the channel's 0.5 and is not multiplied with it: (0.1 - 1) * 4500 =
    // -4050.
    EXPECT_EQ(channel->GetBuffer()->GetVolume(), -4050);
    cDirectSoundChannel* second = Start(sound, false);
    EXPECT_EQ(second->GetBuffer()->GetVolume(), -4050);
    // A NaN volume is kept as silence, also across a pause.
    channel->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(channel->GetBuffer()->GetVolume(), -10000);
    channel->Pause();
    channel->Resume();
    EXPECT_EQ(channel->GetBuffer()->GetVolume(), -10000);
}

TEST_F(SoundChannel, TickAdvancesAFadeByATenthAtMost)
{
    TestSound sound("fade", PatternWav(kOutputRate));
    cDirectSoundChannel* channel = Start(sound, false);
    ASSERT_NE(channel, nullptr);
    channel->FadeOut();
    // The fade-out timer starts at 1.5 seconds and loses 0.1 here, not 2.0, so one long frame
    // cannot cut the fade off. The volume is the timer over 1.5, about 0.93.
    channel->Tick(2.0f);
    EXPECT_FLOAT_EQ(channel->GetFadeTimer(), 1.4f);
    EXPECT_FLOAT_EQ(channel->GetAppliedVolume(), 1.4f / 1.5f);
    channel->Tick(-1.0f);
    EXPECT_FLOAT_EQ(channel->GetFadeTimer(), 1.4f);
    for (int i = 0; i < 13; ++i)
        channel->Tick(0.1f);
    EXPECT_EQ(channel->GetState(), cSndChannel::kFadingOut);
    // About 0.1 is left after the thirteen ticks. The second tick here allows for float rounding,
    // which can leave a sliver above zero after the first.
    channel->Tick(0.1f);
    channel->Tick(0.1f);
    EXPECT_EQ(channel->GetState(), cSndChannel::kStopped);
    EXPECT_EQ(channel->GetAppliedVolume(), 0.0f);
}

TEST_F(SoundChannel, FadeInReachesFullVolumeAfterOneSecond)
{
    TestSound sound("fade_in", PatternWav(kOutputRate));
    cDirectSoundChannel* channel = Start(sound, true);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetAppliedVolume(), 0.0f);
    channel->Tick(0.1f);
    // The timer counts down from 1.0 but is divided by 1.5, so the first tick lifts the volume
    // from 0 straight to 0.4.
    EXPECT_NEAR(channel->GetAppliedVolume(), 1.0f - 0.9f / 1.5f, 1e-6);
    for (int i = 0; i < 10; ++i)
        channel->Tick(0.1f);
    EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying);
    EXPECT_EQ(channel->GetAppliedVolume(), 1.0f);
}

TEST_F(SoundChannel, PauseAndResumeAreIdempotent)
{
    TestSound sound("pause", PatternWav(kOutputRate));
    cDirectSoundChannel* channel = Start(sound, false);
    ASSERT_NE(channel, nullptr);
    channel->Resume(); // not paused: nothing
    EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying);
    channel->Pause();
    channel->Pause();
    EXPECT_EQ(channel->GetState(), cSndChannel::kPaused);
    // The second Pause must not save kPaused over kPlaying, or Resume would have no playing state
    // to go back to.
    EXPECT_EQ(channel->GetSavedState(), cSndChannel::kPlaying);
    EXPECT_FALSE(channel->GetBuffer()->IsPlaying());
    const uint32_t position = channel->GetBuffer()->GetPosition();
    Run(2);
    EXPECT_EQ(channel->GetBuffer()->GetPosition(), position);
    // Play on a paused channel resumes it where it stopped.
    channel->Play();
    EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying);
    EXPECT_TRUE(channel->GetBuffer()->IsPlaying());
    EXPECT_EQ(channel->GetBuffer()->GetPosition(), position);

    // A channel paused before it was ever played stays silent on resume.
    auto* fresh = static_cast<cDirectSoundChannel*>(mNs.snd->GetEffects().CreateChannel(sound.Handle()));
    // Pause saves kNew here, and Resume brings that state back without starting the buffer.
    fresh->Pause();
    fresh->Resume();
    EXPECT_EQ(fresh->GetState(), cSndChannel::kNew);
    EXPECT_FALSE(fresh->GetBuffer()->IsPlaying());
}

TEST(SoundDevice, WithoutAnOutputNothingPlays)
{
    struct NotReady : platform::AudioDevice {};
    cDirectSound8 device(std::make_unique<NotReady>(), {});
    EXPECT_FALSE(device.IsReady());
    TestSound sound("no_card", PatternWav(100));
    // The resource has a source, so the nulls below come from the device having no output and not
    // from a sound that failed to load.
    ASSERT_NE(sound.Resource()->GetSource(), nullptr);
    EXPECT_EQ(device.CreateBuffer(*sound.Resource()->GetSource()), nullptr);
    EXPECT_EQ(device.CreateChannel(nullptr, sound.Handle()), nullptr);
}

} // namespace
