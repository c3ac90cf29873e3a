/*
 * Holds PCM audio in a ring of bytes and mixes it into a float accumulator at the output rate.
 * Create attaches the buffer to its mixer; data then enters through Lock, which hands out a
 * staging copy, and Unlock, which writes that copy back to the ring. Play, Stop and the position
 * and volume calls change the state that MixInto reads and advances. The mixer's mutex guards this
 * shared state.
 */
#include "platform/audio/audio_buffer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_volume.h"

namespace platform {

std::unique_ptr<AudioBuffer> AudioBuffer::Create(std::shared_ptr<AudioMixer> mixer, const PcmFormat& format,
                                                 uint32_t bytes, std::string* error)
{
    auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return std::unique_ptr<AudioBuffer>();
    };
    if (!mixer)
        return fail("no mixer");
    if (!IsPlayablePcm(format))
        return fail("format is not 8/16-bit PCM with 1-2 channels");
    if (bytes > kMaxBytes)
        return fail("buffer too large");
    // Only whole frames are kept: with 4 bytes per frame, 1003 bytes become 1000. Sample relies on
    // this to stay inside the ring for every frame below mFrames.
    const uint32_t capacity = bytes - bytes % format.blockAlign;
    if (capacity == 0)
        return fail("buffer smaller than one frame");
    std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(std::move(mixer), format, capacity));
    buffer->mMixer->Attach(buffer.get());
    return buffer;
}

// A new ring is silent: 8-bit samples are unsigned with their middle at 0x80, while 16-bit samples
// are signed and silent at 0.
AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, const PcmFormat& format, uint32_t capacity)
    : mMixer(std::move(mixer)), mFormat(format), mCapacity(capacity), mFrames(capacity / format.blockAlign),
      mRing(capacity, format.bitsPerSample == 8 ? uint8_t{0x80} : uint8_t{0})
{}

AudioBuffer::~AudioBuffer()
{
    // The mixer was given a plain pointer, so it has to let go before the ring is destroyed. The
    // shared pointer keeps the mixer alive until then.
    mMixer->Detach(this);
}

bool AudioBuffer::Lock(uint32_t offset, uint32_t bytes, AudioLockedRegion* region)
{
    if (!region)
        return false;
    *region = AudioLockedRegion{};
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    if (mLocked || offset >= mCapacity || bytes > mCapacity)
        return false;
    // A region past the end wraps to the start: with capacity 1000, offset 900 and 300 bytes,
    // first is 100 and second is 200.
    const uint32_t first = std::min(bytes, mCapacity - offset);
    const uint32_t second = bytes - first;
    // At least one byte, so that even an empty lock has a non-null pointer for Unlock to
    // recognise.
    mStaging.resize(std::max<uint32_t>(bytes, 1));
    // Staging starts with the ring's present bytes, so whatever the caller leaves untouched is
    // written back unchanged.
    std::memcpy(mStaging.data(), mRing.data() + offset, first);
    std::memcpy(mStaging.data() + first, mRing.data(), second);
    mLocked = true;
    mLockOffset = offset;
    mLockFirst = first;
    mLockSecond = second;
    region->first = mStaging.data();
    region->firstBytes = first;
    region->second = second ? mStaging.data() + first : nullptr;
    region->secondBytes = second;
    return true;
}

bool AudioBuffer::Unlock(const AudioLockedRegion& region, uint32_t firstWritten, uint32_t secondWritten)
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    // The staging pointer identifies the lock. A refused call leaves the buffer locked, so Unlock
    // can be called again with proper values.
    if (!mLocked || region.first != mStaging.data() || firstWritten > mLockFirst || secondWritten > mLockSecond)
        return false;
    std::memcpy(mRing.data() + mLockOffset, mStaging.data(), firstWritten);
    std::memcpy(mRing.data(), mStaging.data() + mLockFirst, secondWritten);
    mLocked = false;
    return true;
}

void AudioBuffer::Play(bool looping)
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mPlaying = true;
    mLooping = looping;
}

void AudioBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mPlaying = false;
}

bool AudioBuffer::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mPlaying;
}

bool AudioBuffer::IsLooping() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mLooping;
}

uint32_t AudioBuffer::GetPosition() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mFrame * mFormat.blockAlign;
}

bool AudioBuffer::SetPosition(uint32_t offset)
{
    if (offset >= mCapacity)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    // An offset inside a frame rounds down: at 4 bytes per frame, 1002 becomes frame 250 and
    // GetPosition then reports 1000.
    mFrame = offset / mFormat.blockAlign;
    mFraction = 0;
    return true;
}

bool AudioBuffer::SetVolume(int32_t hundredthsDb)
{
    if (hundredthsDb < kVolumeSilent || hundredthsDb > kVolumeFull)
        return false;
    // The conversion is done once here, outside the mutex, so mixing only has to multiply.
    const float gain = VolumeToGain(hundredthsDb);
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mVolume = hundredthsDb;
    mGain = gain;
    return true;
}

int32_t AudioBuffer::GetVolume() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mVolume;
}

float AudioBuffer::Sample(uint32_t frame, uint16_t channel) const
{
    const uint8_t* p = mRing.data() + static_cast<size_t>(frame) * mFormat.blockAlign;
    // Both widths come out on the 16-bit scale: an 8-bit 0 gives -32768, 128 gives 0 and 255 gives
    // 32512. The 16-bit samples are put together low byte first.
    if (mFormat.bitsPerSample == 8)
        return (static_cast<float>(p[channel]) - 128.0f) * 256.0f;
    const uint8_t* s = p + channel * 2;
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(s[0] | (s[1] << 8))));
}

// Adds to acc rather than overwriting it, so several buffers can be summed. It takes no lock
// itself, so the caller must hold the mixer's mutex.
void AudioBuffer::MixInto(float* acc, uint32_t frames, uint32_t outRate, uint16_t outChannels)
{
    if (!mPlaying)
        return;
    // Source frames per output frame in 32.32 fixed point; linear interpolation
    // between neighbouring frames, exact when the rates match.
    const uint64_t step = (static_cast<uint64_t>(mFormat.sampleRate) << 32) / outRate;
    const bool stereo = mFormat.channels == 2;
    for (uint32_t i = 0; i < frames; ++i) {
        float left = Sample(mFrame, 0);
        float right = stereo ? Sample(mFrame, 1) : left;
        if (mFraction != 0) {
            // After the last frame a looping buffer blends towards frame 0; otherwise the last
            // frame blends with itself and holds its value.
            const uint32_t next = mFrame + 1 < mFrames ? mFrame + 1 : (mLooping ? 0 : mFrame);
            const float t = static_cast<float>(mFraction * (1.0 / 4294967296.0));
            const float nextLeft = Sample(next, 0);
            const float nextRight = stereo ? Sample(next, 1) : nextLeft;
            left += (nextLeft - left) * t;
            right += (nextRight - right) * t;
        }
        float* out = acc + static_cast<size_t>(i) * outChannels;
        if (outChannels == 2) {
            out[0] += left * mGain;
            out[1] += right * mGain;
        } else {
            out[0] += (left + right) * 0.5f * mGain;
        }
        // The upper 32 bits are whole frames to move, the lower 32 the new fraction. At 22050 Hz
        // into 44100 the step is half a frame, so two output frames use up one source frame.
        const uint64_t advanced = static_cast<uint64_t>(mFraction) + step;
        const uint64_t frame = mFrame + (advanced >> 32);
        mFraction = static_cast<uint32_t>(advanced);
        if (frame < mFrames) {
            mFrame = static_cast<uint32_t>(frame);
        } else if (mLooping) {
            // A large step can pass the end of a short buffer more than once, hence the remainder:
            // frame 7 of 3 becomes 1.
            mFrame = static_cast<uint32_t>(frame % mFrames);
        } else {
            // The end of a one-shot sound rewinds it, so the next Play starts at the beginning;
            // the rest of acc stays as it was.
            mPlaying = false;
            mFrame = 0;
            mFraction = 0;
            return;
        }
    }
}

} // namespace platform
