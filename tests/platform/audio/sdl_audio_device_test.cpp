// The real output, captured through SDL's disk driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"
#include "tests/platform/audio/audio_test_util.h"

namespace {

using platform::MakePcmFormat;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Copies the old value into a std::string before calling setenv, because the pointer getenv
    // returned may stop being valid once the environment changes. The last argument 1 lets setenv
    // replace an existing value.
    ScopedEnv(const char* name, const std::string& value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        setenv(name, value.c_str(), 1);
    }
    // An empty mOld means the variable did not exist, so it is removed rather than set to an empty
    // string, which other code could read differently.
    ~ScopedEnv()
    {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers here pass string
    // literals.
    const char* mName;
    std::optional<std::string> mOld;
};

// Points SDL's disk driver at a fresh file for the life of the object. It must be built before the
// device, since SDL reads these variables when audio is opened. Member order matters: path is
// initialised first because file is built from it.
struct DiskCapture {
    // Unique per run: several builds may run these tests at once.
    std::string path = testing::TempDir() + "cf_audio_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(std::random_device{}()) + ".raw";
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", path};
    ScopedEnv delay{"SDL_DISKAUDIODELAY", "2"}; // ms per 1024 frames: faster than real time
    // The body runs before the members are destroyed, so path is still valid here; the three
    // variables are restored afterwards.
    ~DiskCapture() { std::remove(path.c_str()); }
    // Reads the raw file as 16-bit samples in the machine's own byte order. Integer division drops
    // an odd last byte: 5 bytes give 2 samples and copy 4 bytes.
    std::vector<int16_t> Samples() const
    {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return out;
    }
};

// Polls every 5 ms and gives up after 20 seconds, so an output that never pulls fails the test
// instead of hanging it.
bool WaitUntilStopped(const platform::AudioBuffer& buffer)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (buffer.IsPlaying()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudioDevice, WithoutADriverItIsNotReady)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    auto device = platform::CreateSdlAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsReady());
    EXPECT_FALSE(device->LastError().empty());
    EXPECT_FALSE(device->StartOutput());
    EXPECT_EQ(device->CreateBuffer(MakePcmFormat(1, 44100, 16), 100), nullptr);
    EXPECT_EQ(device->OutputRate(), 0u);
}

TEST(SdlAudioDevice, PlaysA440HzBufferOnce)
{
    DiskCapture capture;
    // One second of mono at 44100 Hz, 88200 bytes, which exactly fills the buffer made below. A
    // cosine starts at its peak of 12000, so the first sample is not zero and the scan for leading
    // silence finds the true start.
    std::vector<int16_t> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(std::lrint(12000 * std::cos(2 * M_PI * 440 * i / 44100.0)));
    {
        // The inner scope destroys the device, and so closes the output file, before the samples
        // are read back.
        auto device = platform::CreateSdlAudioDevice();
        if (!device->IsReady())
            GTEST_SKIP() << "no disk audio driver: " << device->LastError();
        EXPECT_EQ(device->OutputRate(), 44100u);
        EXPECT_EQ(device->OutputChannels(), 2u);
        auto buffer = device->CreateBuffer(MakePcmFormat(1, 44100, 16), 88200);
        ASSERT_TRUE(audio_test::Write16(*buffer, 0, tone));
        buffer->Play(false);
        ASSERT_TRUE(device->StartOutput());
        ASSERT_TRUE(WaitUntilStopped(*buffer));
        EXPECT_EQ(buffer->GetPosition(), 0u);
    }
    // The output is exactly the tone on both sides, once, surrounded by silence.
    const auto out = capture.Samples();
    size_t start = 0;
    while (start < out.size() && out[start] == 0)
        ++start;
    // The samples are interleaved in stereo pairs, so an even index means the tone starts on a
    // left sample.
    ASSERT_EQ(start % 2, 0u);
    // Guards the indexing in the loop that follows.
    ASSERT_GE(out.size(), start + 2 * tone.size());
    int rising = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
        ASSERT_EQ(out[start + 2 * i], tone[i]) << i;
        ASSERT_EQ(out[start + 2 * i + 1], tone[i]) << i;
        // Compares the left sample with the one a frame earlier. Each cosine cycle rises through
        // zero once, so one second gives about 440; i > 0 keeps the look-back inside the tone.
        if (i > 0 && out[start + 2 * i - 2] < 0 && out[start + 2 * i] >= 0)
            ++rising;
    }
    EXPECT_NEAR(rising, 440, 1);
    for (size_t i = start + 2 * tone.size(); i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << i;
}

TEST(SdlAudioDeviceThread, RefillsWhileTheOutputPulls)
{
    DiskCapture capture;
    // Declared after capture, so the device is gone before the file is removed and the environment
    // restored.
    auto device = platform::CreateSdlAudioDevice();
    if (!device->IsReady())
        GTEST_SKIP() << "no disk audio driver: " << device->LastError();
    auto buffer = device->CreateBuffer(MakePcmFormat(2, 22050, 16), 8820); // 0.1 s ring
    buffer->Play(true);
    device->StartOutput();
    uint32_t last = 0;
    int16_t value = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        const uint32_t position = buffer->GetPosition();
        // When the cursor has wrapped, the gap is the tail plus the new head: last 8000 and
        // position 400 give 8820 - 8000 + 400 = 1220 bytes. Equal positions give 0, and that empty
        // write must succeed too.
        const uint32_t gap = position >= last ? position - last : buffer->Capacity() - last + position;
        ASSERT_TRUE(audio_test::Write16(*buffer, last, std::vector<int16_t>(gap / 2, ++value)));
        last = position;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(buffer->IsPlaying());
    buffer.reset(); // released while the output still runs
}

} // namespace
