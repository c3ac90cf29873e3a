#pragma once
// A playback buffer: a byte ring in its source's PCM format that the mixer
// plays from a cursor, either looping round the ring or once to its end.
// Every operation is safe from any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/pcm_format.h"

namespace platform {

class AudioMixer;

// Up to two pieces of a locked range: the second is the part that wrapped
// round to the start of the ring (null and 0 bytes when nothing wrapped).
struct AudioLockedRegion {
    uint8_t* first = nullptr;
    uint32_t firstBytes = 0;
    uint8_t* second = nullptr;
    uint32_t secondBytes = 0;
};

class AudioBuffer {
public:
    // Largest ring accepted, in bytes.
    static constexpr uint32_t kMaxBytes = 0x0FFFFFFF;

    // A ring of `bytes` rounded down to whole frames, filled with silence and
    // stopped at position 0. Null (and *error set) for a format that is not
    // playable PCM or a size below one frame or above kMaxBytes.
    static std::unique_ptr<AudioBuffer> Create(std::shared_ptr<AudioMixer> mixer, const PcmFormat& format,
                                               uint32_t bytes, std::string* error = nullptr);

    // Release: the buffer leaves the mixer. Safe after the device has gone.
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    const PcmFormat& Format() const { return mFormat; }
    uint32_t Capacity() const { return mCapacity; }

    // Opens `bytes` from `offset` for writing. The pieces are a private copy
    // of the ring, so the mixer never sees a half-written range; Unlock
    // copies back what was written. One lock at a time. bytes may be 0.
    bool Lock(uint32_t offset, uint32_t bytes, AudioLockedRegion* region);
    // Commits firstWritten bytes of the first piece and secondWritten of the
    // second. Refused when region is not the open lock or a count is too big.
    bool Unlock(const AudioLockedRegion& region, uint32_t firstWritten, uint32_t secondWritten);

    // Plays from the current position. A looping buffer wraps round the ring;
    // one that does not loop stops after its last frame with the position
    // back at 0. Playing a playing buffer only changes the looping flag.
    void Play(bool looping);
    // Stops; the position stays where the mixer left it.
    void Stop();
    bool IsPlaying() const;
    bool IsLooping() const;

    // Play cursor in bytes, always at a frame boundary.
    uint32_t GetPosition() const;
    // Moves the cursor to offset (rounded down to a frame); false when
    // offset is not inside the ring.
    bool SetPosition(uint32_t offset);

    // Attenuation in hundredths of a decibel, kVolumeSilent..kVolumeFull;
    // values outside are refused and leave the volume unchanged.
    bool SetVolume(int32_t hundredthsDb);
    int32_t GetVolume() const;

private:
    friend class AudioMixer;
    AudioBuffer(std::shared_ptr<AudioMixer> mixer, const PcmFormat& format, uint32_t capacity);

    // Mixer thread, mixer lock held: adds frames of output at outRate with
    // outChannels interleaved to acc and advances the cursor.
    void MixInto(float* acc, uint32_t frames, uint32_t outRate, uint16_t outChannels);
    float Sample(uint32_t frame, uint16_t channel) const;

    const std::shared_ptr<AudioMixer> mMixer;
    const PcmFormat mFormat;
    const uint32_t mCapacity;
    const uint32_t mFrames;

    // Guarded by the mixer's lock.
    std::vector<uint8_t> mRing;
    uint32_t mFrame = 0;    // cursor: whole frames
    uint32_t mFraction = 0; // and the part of the next, in 1/2^32
    bool mPlaying = false;
    bool mLooping = false;
    int32_t mVolume = 0;
    float mGain = 1.0f;
    bool mLocked = false;
    uint32_t mLockOffset = 0;
    uint32_t mLockFirst = 0;
    uint32_t mLockSecond = 0;
    // Written by the locking thread between Lock and Unlock.
    std::vector<uint8_t> mStaging;
};

} // namespace platform
