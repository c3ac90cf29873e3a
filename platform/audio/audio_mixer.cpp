/*
 * Sums the attached buffers in floating point and writes the result as 16-bit samples. Mixing,
 * attaching and detaching take the same mutex, so the list cannot change under a running Mix, and
 * Detach waits until that Mix is over.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_buffer.h"

namespace platform {

// Rate 0 becomes 1, and a channel count other than 1 becomes 2: asking for 6 gives stereo.
AudioMixer::AudioMixer(uint32_t rate, uint16_t channels) : mRate(rate == 0 ? 1 : rate), mChannels(channels == 1 ? 1 : 2)
{}

void AudioMixer::Start()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStarted = true;
}

bool AudioMixer::IsStarted() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mStarted;
}

void AudioMixer::Mix(int16_t* out, uint32_t frames)
{
    const size_t samples = static_cast<size_t>(frames) * mChannels;
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mStarted) {
        std::fill(out, out + samples, int16_t{0});
        return;
    }
    // Zeroed on each call because MixInto adds to what is there.
    mScratch.assign(samples, 0.0f);
    for (AudioBuffer* buffer : mBuffers)
        buffer->MixInto(mScratch.data(), frames, mRate, mChannels);
    for (size_t i = 0; i < samples; ++i) {
        // Clipped while still float: a sum of 40000 becomes 32767, where a direct cast would be
        // undefined.
        const float v = std::nearbyint(mScratch[i]);
        out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
}

void AudioMixer::Attach(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBuffers.push_back(buffer);
}

void AudioMixer::Detach(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBuffers.erase(std::remove(mBuffers.begin(), mBuffers.end(), buffer), mBuffers.end());
}

} // namespace platform
