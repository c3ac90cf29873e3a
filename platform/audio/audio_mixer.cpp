#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_buffer.h"

namespace platform {

AudioMixer::AudioMixer(uint32_t rate, uint16_t channels)
    : rate_(rate == 0 ? 1 : rate), channels_(channels == 1 ? 1 : 2) {}

void AudioMixer::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  started_ = true;
}

bool AudioMixer::IsStarted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return started_;
}

void AudioMixer::Mix(int16_t* out, uint32_t frames) {
  const size_t samples = static_cast<size_t>(frames) * channels_;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!started_) {
    std::fill(out, out + samples, int16_t{0});
    return;
  }
  scratch_.assign(samples, 0.0f);
  for (AudioBuffer* buffer : buffers_) buffer->MixInto(scratch_.data(), frames, rate_, channels_);
  for (size_t i = 0; i < samples; ++i) {
    const float v = std::nearbyint(scratch_[i]);
    out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

void AudioMixer::Attach(AudioBuffer* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  buffers_.push_back(buffer);
}

void AudioMixer::Detach(AudioBuffer* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
}

}  // namespace platform
