/*
 * Checks a single audio buffer apart from any mixing: which formats a device accepts, and how its
 * ring of bytes is locked, positioned and changed. Buffers come from a NullAudioDevice, and their
 * bytes are written and read through the audio_test helpers. Writing follows a fixed order: Lock
 * hands out one or two pieces of the ring, the caller fills them, and Unlock commits as many bytes
 * of each piece as it is told. Only one lock may be open at a time. Refused calls return false and
 * leave the earlier state in place.
 */
#include "platform/audio/audio_buffer.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_volume.h"
#include "platform/audio/null_audio_device.h"
#include "tests/platform/audio/audio_test_util.h"

namespace {

using platform::AudioBuffer;
using platform::AudioLockedRegion;
using platform::MakePcmFormat;
using platform::NullAudioDevice;
using platform::PcmFormat;

TEST(AudioBuffer, AcceptsOnlyPlayablePcm)
{
    NullAudioDevice device;
    PcmFormat adpcm = MakePcmFormat(1, 22050, 16);
    adpcm.tag = 2;
    // Two channels of 16 bits need 4 bytes per frame, so an alignment of 2 contradicts the other
    // fields.
    PcmFormat badAlign = MakePcmFormat(2, 22050, 16);
    badAlign.blockAlign = 2;
    // Capacity is rounded down to whole frames: 1003 bytes at 4 bytes per frame become 1000. A
    // single byte of a 16-bit format holds no frame at all and is refused.
    struct Case {
        PcmFormat format;
        uint32_t bytes;
        uint32_t capacity; // 0: refused
    } cases[] = {
        {MakePcmFormat(1, 22050, 8), 1000, 1000},
        {MakePcmFormat(2, 44100, 16), 1003, 1000},
        {MakePcmFormat(1, 8000, 16), 1, 0},
        {MakePcmFormat(3, 44100, 16), 600, 0},
        {MakePcmFormat(1, 44100, 24), 600, 0},
        {MakePcmFormat(1, 50, 16), 600, 0},
        {MakePcmFormat(1, 200000, 16), 600, 600},
        {adpcm, 600, 0},
        {badAlign, 600, 0},
        {MakePcmFormat(1, 44100, 8), AudioBuffer::kMaxBytes + 1, 0},
    };
    for (const Case& c : cases) {
        auto buffer = device.CreateBuffer(c.format, c.bytes);
        SCOPED_TRACE(testing::Message() << "channels " << c.format.channels << " bits " << c.format.bitsPerSample
                                        << " rate " << c.format.sampleRate << " bytes " << c.bytes);
        if (c.capacity == 0) {
            EXPECT_EQ(buffer, nullptr);
            // A refusal must leave a reason behind as well as returning null.
            EXPECT_FALSE(device.LastError().empty());
        } else {
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(buffer->Capacity(), c.capacity);
            EXPECT_FALSE(buffer->IsPlaying());
            EXPECT_EQ(buffer->GetPosition(), 0u);
            EXPECT_EQ(buffer->GetVolume(), 0);
        }
    }
}

TEST(AudioBuffer, StartsSilentInItsOwnFormat)
{
    NullAudioDevice device;
    auto eight = device.CreateBuffer(MakePcmFormat(1, 22050, 8), 4);
    auto sixteen = device.CreateBuffer(MakePcmFormat(1, 22050, 16), 4);
    // Unsigned 8-bit samples have their silence at the midpoint 0x80, while signed 16-bit samples
    // have it at 0. Zero bytes in the 8-bit buffer would be full negative swing.
    EXPECT_EQ(audio_test::Contents(*eight), (std::vector<uint8_t>{0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(audio_test::Contents(*sixteen), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(AudioBuffer, LockSplitsAcrossTheWrap)
{
    NullAudioDevice device;
    auto buffer = device.CreateBuffer(MakePcmFormat(1, 8000, 8), 10);
    ASSERT_TRUE(audio_test::Write(*buffer, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    AudioLockedRegion r;
    // Bytes 7 to 12 are asked for in a ring of 10: three lie before the end and three continue
    // from the start.
    ASSERT_TRUE(buffer->Lock(7, 6, &r));
    ASSERT_NE(r.second, nullptr);
    EXPECT_EQ(r.firstBytes, 3u);
    EXPECT_EQ(r.secondBytes, 3u);
    // The pieces show what the ring holds there.
    EXPECT_EQ(std::vector<uint8_t>(r.first, r.first + 3), (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_EQ(std::vector<uint8_t>(r.second, r.second + 3), (std::vector<uint8_t>{0, 1, 2}));
    for (int i = 0; i < 3; ++i)
        r.first[i] = static_cast<uint8_t>(100 + i);
    for (int i = 0; i < 3; ++i)
        r.second[i] = static_cast<uint8_t>(200 + i);
    // Only the counts handed to Unlock are committed.
    ASSERT_TRUE(buffer->Unlock(r, 2, 1));
    // Positions 7 and 8 took 100 and 101 and position 0 took 200. Position 9 still holds 9
    // although 102 was written to the piece, so a write does not reach the ring until Unlock
    // counts it.
    EXPECT_EQ(audio_test::Contents(*buffer), (std::vector<uint8_t>{200, 1, 2, 3, 4, 5, 6, 100, 101, 9}));

    // A range ending exactly at the end does not wrap; the whole ring from 0 is one piece.
    ASSERT_TRUE(buffer->Lock(4, 6, &r));
    // The piece reaches byte 10 exactly, so there is no second piece, and its pointer is null.
    EXPECT_EQ(r.firstBytes, 6u);
    EXPECT_EQ(r.second, nullptr);
    EXPECT_EQ(r.secondBytes, 0u);
    ASSERT_TRUE(buffer->Unlock(r, 6, 0));
    // The whole ring from the middle wraps.
    ASSERT_TRUE(buffer->Lock(9, 10, &r));
    EXPECT_EQ(r.firstBytes, 1u);
    EXPECT_EQ(r.secondBytes, 9u);
    // Zero counts close the lock without committing anything.
    ASSERT_TRUE(buffer->Unlock(r, 0, 0));
}

TEST(AudioBuffer, RefusesBadLocks)
{
    NullAudioDevice device;
    auto buffer = device.CreateBuffer(MakePcmFormat(1, 8000, 8), 10);
    AudioLockedRegion r;
    EXPECT_FALSE(buffer->Lock(10, 1, &r)); // offset outside
    EXPECT_FALSE(buffer->Lock(0, 11, &r)); // more than the ring
    EXPECT_FALSE(buffer->Lock(0, 1, nullptr));
    // This range does not wrap, so the second piece has no bytes, and the count of 1 for it below
    // is too many.
    ASSERT_TRUE(buffer->Lock(2, 4, &r));
    AudioLockedRegion other;
    EXPECT_FALSE(buffer->Lock(6, 2, &other)); // one lock at a time
    EXPECT_FALSE(buffer->Unlock(r, 5, 0));    // more than the piece
    EXPECT_FALSE(buffer->Unlock(r, 4, 1));
    EXPECT_FALSE(buffer->Unlock(AudioLockedRegion{}, 0, 0)); // not the open lock
    // The refused Unlock calls left the lock open, so the right one still succeeds.
    EXPECT_TRUE(buffer->Unlock(r, 4, 0));
    EXPECT_FALSE(buffer->Unlock(r, 0, 0)); // already closed
    // A lock of no bytes is valid, but it is a lock all the same and has to be closed.
    ASSERT_TRUE(buffer->Lock(3, 0, &r));   // empty range
    EXPECT_EQ(r.firstBytes + r.secondBytes, 0u);
    EXPECT_TRUE(buffer->Unlock(r, 0, 0));
}

TEST(AudioBuffer, PositionAndVolumeBounds)
{
    NullAudioDevice device;
    auto buffer = device.CreateBuffer(MakePcmFormat(2, 8000, 16), 40); // 10 frames
    EXPECT_TRUE(buffer->SetPosition(13));
    // A frame is 4 bytes here, two channels of 2 bytes, so 13 becomes 12 and 39 becomes 36. The
    // capacity itself, 40, is already outside.
    EXPECT_EQ(buffer->GetPosition(), 12u); // rounded down to a frame
    EXPECT_TRUE(buffer->SetPosition(39));
    EXPECT_EQ(buffer->GetPosition(), 36u);
    EXPECT_FALSE(buffer->SetPosition(40));
    EXPECT_EQ(buffer->GetPosition(), 36u);

    EXPECT_TRUE(buffer->SetVolume(-2250));
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    // Volumes run from -10000 to 0; the two values just outside were refused and did not disturb
    // the one set before.
    EXPECT_EQ(buffer->GetVolume(), -2250);
    EXPECT_TRUE(buffer->SetVolume(platform::kVolumeSilent));
    EXPECT_EQ(buffer->GetVolume(), -10000);
}

TEST(AudioBuffer, OutlivesItsDevice)
{
    std::unique_ptr<AudioBuffer> buffer;
    {
        // The inner scope destroys the device while the buffer is still playing. Afterwards the
        // buffer must work without it.
        NullAudioDevice device;
        buffer = device.CreateBuffer(MakePcmFormat(1, 8000, 16), 20);
        device.StartOutput();
        buffer->Play(true);
    }
    EXPECT_TRUE(buffer->IsPlaying());
    // Six bytes from offset 16 in a ring of 20 wrap, so both pieces of a lock are used without the
    // device.
    EXPECT_TRUE(audio_test::Write16(*buffer, 16, {1, 2, 3}));
    buffer->Stop();
    EXPECT_FALSE(buffer->IsPlaying());
}

} // namespace
