#pragma once
// Software mixer behind every audio output: resamples each playing buffer to
// the output format, applies its volume, sums, clips and advances the play
// cursors. The output format is signed 16-bit interleaved at a fixed rate.

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class AudioBuffer;

class AudioMixer {
public:
    AudioMixer(uint32_t rate, uint16_t channels);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    uint32_t Rate() const { return mRate; }
    uint16_t Channels() const { return mChannels; }

    // Lets Mix advance buffers. Until then it writes silence and moves nothing.
    void Start();
    bool IsStarted() const;

    // Writes frames * Channels() samples to out. Runs on the output's thread.
    void Mix(int16_t* out, uint32_t frames);

private:
    friend class AudioBuffer;
    void Attach(AudioBuffer* buffer);
    void Detach(AudioBuffer* buffer);

    const uint32_t mRate;
    const uint16_t mChannels;

    // Guards mStarted, mBuffers, mScratch and the mutable state of every
    // attached buffer (ring bytes, cursor, play flags, volume).
    mutable std::mutex mMutex;
    bool mStarted = false;
    std::vector<AudioBuffer*> mBuffers;
    std::vector<float> mScratch;
};

} // namespace platform
