#include "platform/audio/audio_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using platform::AudioConverter;

std::vector<int16_t> AsSamples(const std::vector<uint8_t>& bytes, size_t count)
{
    std::vector<int16_t> out(count);
    std::memcpy(out.data(), bytes.data(), count * 2);
    return out;
}

std::vector<uint8_t> Buffer(const std::vector<int16_t>& samples, uint64_t capacity)
{
    std::vector<uint8_t> out(capacity);
    std::memcpy(out.data(), samples.data(), samples.size() * 2);
    return out;
}

TEST(AudioConverter, StereoAt44100PassesThrough)
{
    AudioConverter cvt;
    ASSERT_TRUE(cvt.Build(2, 44100));
    EXPECT_TRUE(cvt.IsPassThrough());
    const std::vector<int16_t> in{1, -2, 300, -400};
    auto bytes = Buffer(in, cvt.RequiredBytes(8));
    EXPECT_EQ(cvt.Convert(bytes.data(), 8, bytes.size()), 8);
    EXPECT_EQ(AsSamples(bytes, 4), in);
}

TEST(AudioConverter, MonoIsDuplicatedToBothSides)
{
    AudioConverter cvt;
    ASSERT_TRUE(cvt.Build(1, 44100));
    EXPECT_FALSE(cvt.IsPassThrough());
    EXPECT_GE(cvt.BufferFactor(), 2);
    const std::vector<int16_t> in{100, -200, 32767};
    auto bytes = Buffer(in, cvt.RequiredBytes(6));
    // A trailing half frame is not converted.
    ASSERT_EQ(cvt.Convert(bytes.data(), 7, bytes.size()), 12);
    // SDL converts through float, so a sample may come back one step closer to 0.
    const std::vector<int16_t> expect{100, 100, -200, -200, 32767, 32767};
    const auto got = AsSamples(bytes, 6);
    for (size_t i = 0; i < expect.size(); ++i)
        EXPECT_NEAR(got[i], expect[i], 1) << i;
}

TEST(AudioConverter, ResamplesToTheOutputRate)
{
    AudioConverter cvt;
    ASSERT_TRUE(cvt.Build(1, 22050));
    const int frames = 2205; // 0.1 s of a 441 Hz tone
    std::vector<int16_t> in(frames);
    for (int i = 0; i < frames; ++i)
        in[i] = static_cast<int16_t>(std::lrint(10000 * std::sin(2 * M_PI * 441 * i / 22050.0)));
    auto bytes = Buffer(in, cvt.RequiredBytes(frames * 2));
    const int64_t out = cvt.Convert(bytes.data(), frames * 2, bytes.size());
    ASSERT_NEAR(static_cast<double>(out), frames * 2 * 4, 64); // twice the frames, twice the channels
    const auto samples = AsSamples(bytes, static_cast<size_t>(out / 2));
    // Away from the edges the output is the same tone at 44100 Hz on both sides.
    for (size_t f = 200; f < samples.size() / 2 - 200; ++f) {
        const double expect = 10000 * std::sin(2 * M_PI * 441 * f / 44100.0);
        ASSERT_NEAR(samples[2 * f], expect, 300) << f;
        ASSERT_EQ(samples[2 * f], samples[2 * f + 1]) << f;
    }
}

TEST(AudioConverter, RefusesWhatItCannotDo)
{
    AudioConverter cvt;
    uint8_t bytes[16] = {};
    EXPECT_EQ(cvt.Convert(bytes, 4, sizeof bytes), -1); // not built
    EXPECT_FALSE(cvt.Build(0, 44100));
    EXPECT_FALSE(cvt.Build(2, 0));
    EXPECT_FALSE(cvt.IsBuilt());
    ASSERT_TRUE(cvt.Build(1, 22050));
    EXPECT_EQ(cvt.Convert(bytes, 4, cvt.RequiredBytes(4) - 1), -1); // too small to convert in place
    EXPECT_EQ(cvt.Convert(nullptr, 4, 64), -1);
    EXPECT_EQ(cvt.Convert(bytes, 0, 0), 0);
}

} // namespace
