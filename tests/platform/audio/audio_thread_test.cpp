// The mixer runs on the output's thread while the engine's refill thread
// locks and writes the same buffers.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/audio/null_audio_device.h"

namespace {

using platform::AudioBuffer;
using platform::AudioLockedRegion;
using platform::MakePcmFormat;
using platform::NullAudioDevice;

// Fills the played part of the ring [*last, position) with one value whose
// two bytes are equal, so a sample mixed from a half-written range would show.
void RefillBehindCursor(AudioBuffer& buffer, uint32_t* last, uint8_t k)
{
    const uint32_t position = buffer.GetPosition();
    const uint32_t gap = position >= *last ? position - *last : buffer.Capacity() - *last + position;
    if (gap == 0)
        return;
    AudioLockedRegion r;
    ASSERT_TRUE(buffer.Lock(*last, gap, &r));
    std::memset(r.first, k, r.firstBytes);
    if (r.second)
        std::memset(r.second, k, r.secondBytes);
    ASSERT_TRUE(buffer.Unlock(r, r.firstBytes, r.secondBytes));
    *last = position;
}

TEST(AudioBufferThread, RefillWhileTheMixerPlays)
{
    NullAudioDevice device(44100, 1);
    device.StartOutput();
    auto buffer = device.CreateBuffer(MakePcmFormat(1, 44100, 16), 882);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(true);

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread mixer([&] {
        while (!done.load()) {
            for (int16_t s : device.Advance(37))
                if (static_cast<uint16_t>(s) % 257 != 0)
                    torn.fetch_add(1);
        }
    });
    uint32_t last = 0;
    for (int i = 0; i < 3000; ++i)
        RefillBehindCursor(*buffer, &last, static_cast<uint8_t>(1 + i % 100));
    done.store(true);
    mixer.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_TRUE(buffer->IsPlaying());
}

TEST(AudioBufferThread, BuffersComeAndGoWhileMixing)
{
    NullAudioDevice device;
    device.StartOutput();
    std::atomic<bool> done{false};
    std::thread mixer([&] {
        while (!done.load())
            device.Advance(64);
    });
    for (int i = 0; i < 500; ++i) {
        auto buffer = device.CreateBuffer(MakePcmFormat(1 + i % 2, 8000 + 1000 * (i % 40), 8 + 8 * (i % 2)), 400);
        ASSERT_NE(buffer, nullptr);
        buffer->SetVolume(-(i % 10) * 500);
        buffer->Play(i % 3 != 0);
        buffer->SetPosition(static_cast<uint32_t>(i * 4 % 400));
        (void)buffer->GetPosition();
        if (i % 5 == 0)
            buffer->Stop();
    }
    done.store(true);
    mixer.join();
}

} // namespace
