/*
 * Checks what comes out when playing buffers are mixed: timing, looping, resampling, summing,
 * volume and channel mapping. There is no sound card or clock involved: output moves only when a
 * test calls Advance, which returns the frames mixed as interleaved samples. A test therefore
 * starts the output, plays its buffers, advances by a number of frames and compares exact samples.
 * Positions are in bytes, so a mono 16-bit buffer moves by 2 for each of its frames. Buffers keep
 * their position between Advance calls, which makes the order of the calls matter.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_volume.h"
#include "platform/audio/null_audio_device.h"
#include "tests/platform/audio/audio_test_util.h"

namespace {

using platform::AudioBuffer;
using platform::MakePcmFormat;
using platform::NullAudioDevice;

// Left channel of a stereo capture.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo)
{
    std::vector<int16_t> out;
    for (size_t i = 0; i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

// Each sample is its frame number times the step, so an output value tells which input frame it
// came from.
std::vector<int16_t> Ramp(int frames, int step)
{
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i)
        out.push_back(static_cast<int16_t>(i * step));
    return out;
}

// The output is stereo at 44100 Hz, so a buffer of the same rate gives one output frame per input
// frame and needs no interpolation.
struct AudioMixerPlayback : testing::Test {
    NullAudioDevice device{44100, 2};
    std::unique_ptr<AudioBuffer> Mono16(uint32_t rate, const std::vector<int16_t>& samples)
    {
        // The size is given in bytes, two for each sample, so the ring holds exactly the samples
        // and loops without a gap.
        auto buffer = device.CreateBuffer(MakePcmFormat(1, rate, 16), static_cast<uint32_t>(samples.size() * 2));
        EXPECT_TRUE(buffer && audio_test::Write16(*buffer, 0, samples));
        return buffer;
    }
};

TEST_F(AudioMixerPlayback, SilentAndStillUntilOutputStarts)
{
    auto buffer = Mono16(44100, Ramp(10, 100));
    buffer->Play(false);
    // Five stereo frames are ten samples. Play alone neither sounds nor moves the buffer, so
    // nothing is lost before the output starts.
    EXPECT_EQ(device.Advance(5), std::vector<int16_t>(10, 0));
    EXPECT_EQ(buffer->GetPosition(), 0u);
    EXPECT_TRUE(device.StartOutput());
    EXPECT_TRUE(device.IsOutputStarted());
    EXPECT_EQ(Left(device.Advance(3)), (std::vector<int16_t>{0, 100, 200}));
}

TEST_F(AudioMixerPlayback, NonLoopingAdvancesAndStopsAtItsEnd)
{
    device.StartOutput();
    auto buffer = Mono16(44100, Ramp(100, 10));
    buffer->Play(false);
    const auto first = device.Advance(30);
    EXPECT_EQ(Left(first), Ramp(30, 10));
    for (size_t i = 0; i < first.size(); i += 2)
        ASSERT_EQ(first[i], first[i + 1]) << i; // mono feeds both sides
    EXPECT_EQ(buffer->GetPosition(), 60u);
    EXPECT_TRUE(buffer->IsPlaying());

    // Only 70 of the 100 frames asked for are left in the buffer; the other 30 must be silence and
    // not a repeat from the start.
    const auto rest = Left(device.Advance(100));
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ(rest[i], (30 + i) * 10) << i;
    for (int i = 70; i < 100; ++i)
        ASSERT_EQ(rest[i], 0) << i;
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->GetPosition(), 0u); // past the last frame is the start of the ring
}

TEST_F(AudioMixerPlayback, LoopingWrapsRoundTheRing)
{
    device.StartOutput();
    auto buffer = Mono16(44100, Ramp(10, 1));
    buffer->Play(true);
    // 25 frames are two full rounds of 10 and five more, which leaves the position at frame 5.
    const auto out = Left(device.Advance(25));
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(out[i], i % 10) << i;
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_TRUE(buffer->IsLooping());
    EXPECT_EQ(buffer->GetPosition(), 10u); // frame 5
}

TEST_F(AudioMixerPlayback, StopKeepsThePositionAndPlayResumesThere)
{
    device.StartOutput();
    auto buffer = Mono16(44100, Ramp(10, 1));
    buffer->Play(true);
    device.Advance(4);
    buffer->Stop();
    // Time passes while the buffer is stopped, yet its position stays at frame 4, byte 8.
    EXPECT_EQ(device.Advance(6), std::vector<int16_t>(12, 0));
    EXPECT_EQ(buffer->GetPosition(), 8u);
    // Play continues from the kept position, and this time without looping.
    buffer->Play(false);
    EXPECT_EQ(Left(device.Advance(3)), (std::vector<int16_t>{4, 5, 6}));
    // Byte 18 is frame 9, the last one. The position is changed during playback and takes effect
    // with the next frame mixed.
    ASSERT_TRUE(buffer->SetPosition(18));
    EXPECT_EQ(Left(device.Advance(3)), (std::vector<int16_t>{9, 0, 0}));
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST_F(AudioMixerPlayback, ResamplesByLinearInterpolation)
{
    device.StartOutput();
    // Half the output rate: every other output frame lies between two input
    // frames; the last frame is held rather than blended with the start.
    auto slow = Mono16(22050, {0, 1000, 2000, 3000});
    slow->Play(false);
    // Four frames at half the rate last eight output frames; 3000 appears twice because it has no
    // successor to blend with, and silence follows.
    EXPECT_EQ(Left(device.Advance(10)), (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0}));
    EXPECT_FALSE(slow->IsPlaying());

    // Looping blends the last frame with the first.
    auto loop = Mono16(22050, {0, 1000});
    loop->Play(true);
    // The fourth value lies halfway between 1000 and the 0 at the start of the ring.
    EXPECT_EQ(Left(device.Advance(5)), (std::vector<int16_t>{0, 500, 1000, 500, 0}));
    // The looping buffer would never end by itself and would be added to the results below.
    loop.reset();

    // Twice the output rate takes every other frame.
    auto fast = Mono16(88200, Ramp(8, 100));
    fast->Play(false);
    EXPECT_EQ(Left(device.Advance(5)), (std::vector<int16_t>{0, 200, 400, 600, 0}));

    // An uneven ratio keeps its pace: 441 output frames consume 480 of 48 kHz.
    auto odd = Mono16(48000, std::vector<int16_t>(2000, 1));
    odd->Play(true);
    device.Advance(441);
    // 441 x 48000 / 44100 is 480. Dividing by 2 turns bytes into frames, and the tolerance of one
    // frame allows for the fraction lost in a whole position.
    EXPECT_NEAR(odd->GetPosition() / 2.0, 480.0, 1.0);
}

TEST_F(AudioMixerPlayback, SumsAndClipsEveryPlayingBuffer)
{
    device.StartOutput();
    auto a = Mono16(44100, {20000, -20000, 10000, 32767});
    auto b = Mono16(44100, {20000, -20000, -3000, 0});
    auto stereo = device.CreateBuffer(MakePcmFormat(2, 44100, 16), 16);
    ASSERT_TRUE(audio_test::Write16(*stereo, 0, {0, 100, 0, 100, 0, 100, 1, -1}));
    auto idle = Mono16(44100, {5, 5, 5, 5}); // never played: contributes nothing
    a->Play(false);
    b->Play(false);
    stereo->Play(false);
    // The first two frames sum to about 40000 and -40000 and are held at the 16-bit limits instead
    // of wrapping. The third gives 7000 on the left and 7100 on the right, where the stereo buffer
    // adds 100. In the last, 32767 + 1 clips on the left, and 32767 - 1 fits on the right.
    EXPECT_EQ(device.Advance(4), (std::vector<int16_t>{32767, 32767, -32768, -32768, 7000, 7100, 32767, 32766}));
}

TEST(AudioMixer, MapsChannelsAndSampleSizes)
{
    // 8-bit is unsigned around 0x80; a mono output averages the two sides.
    NullAudioDevice mono(44100, 1);
    mono.StartOutput();
    auto eight = mono.CreateBuffer(MakePcmFormat(1, 44100, 8), 4);
    ASSERT_TRUE(audio_test::Write(*eight, 0, {0x80, 0xFF, 0x00, 0x81}));
    eight->Play(false);
    // A sample becomes its distance from 0x80 times 256: 0xFF is 127 x 256 = 32512, and 0x00 is
    // -32768.
    EXPECT_EQ(mono.Advance(4), (std::vector<int16_t>{0, 32512, -32768, 256}));

    auto stereo = mono.CreateBuffer(MakePcmFormat(2, 44100, 8), 4);
    ASSERT_TRUE(audio_test::Write(*stereo, 0, {0x90, 0x70, 0xC0, 0x80}));
    stereo->Play(false);
    // The sides are 4096 and -4096 in the first frame and cancel out; in the second they are 16384
    // and 0, with a mean of 8192. The earlier buffer has used up its four frames and adds nothing.
    EXPECT_EQ(mono.Advance(2), (std::vector<int16_t>{0, 8192}));
}

TEST(AudioVolume, GainIsTenToTheVolumeOverTwoThousand)
{
    // From -10000 down the gain is exactly 0 and not the 0.00001 the formula would give, and above
    // 0 it stays at 1, so a volume never amplifies.
    struct Case {
        int32_t volume;
        double gain;
    } cases[] = {{0, 1.0},           {-2000, 0.1},   {-2250, 0.0749894},
                 {-4050, 0.0094406}, {-6000, 0.001}, {-9999, 1.00115e-5},
                 {-10000, 0.0},      {-20000, 0.0},  {10, 1.0}};
    // The tolerance is relative to the gain, so the very small values are checked as strictly as
    // the large ones; the tiny constant covers a gain of 0.
    for (const Case& c : cases)
        EXPECT_NEAR(platform::VolumeToGain(c.volume), c.gain, c.gain * 1e-4 + 1e-12) << c.volume;
}

TEST_F(AudioMixerPlayback, AppliesEachBuffersVolume)
{
    device.StartOutput();
    auto a = Mono16(44100, {10000, 10000, 10000});
    auto b = Mono16(44100, {10000, 10000, 10000});
    ASSERT_TRUE(a->SetVolume(-2000));
    ASSERT_TRUE(b->SetVolume(platform::kVolumeSilent));
    a->Play(false);
    b->Play(false);
    // A volume of -2000 is a gain of 0.1, so 10000 becomes 1000, and the silent buffer adds
    // nothing.
    EXPECT_EQ(Left(device.Advance(1)), (std::vector<int16_t>{1000}));
    // The volume is changed between frames of a playing buffer, and the very next frame has to use
    // it.
    ASSERT_TRUE(a->SetVolume(-600));
    EXPECT_EQ(Left(device.Advance(1)), (std::vector<int16_t>{5012})); // 10000 * 10^-0.3
    ASSERT_TRUE(a->SetVolume(0));
    EXPECT_EQ(Left(device.Advance(1)), (std::vector<int16_t>{10000}));
    EXPECT_EQ(b->GetPosition(), 0u); // silent buffers still move on: stopped at the end
    EXPECT_FALSE(b->IsPlaying());
}

} // namespace
