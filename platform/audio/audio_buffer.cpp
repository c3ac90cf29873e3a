#include "platform/audio/audio_buffer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_volume.h"

namespace platform {

std::unique_ptr<AudioBuffer> AudioBuffer::Create(std::shared_ptr<AudioMixer> mixer, const PcmFormat& format,
                                                 uint32_t bytes, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return std::unique_ptr<AudioBuffer>();
  };
  if (!mixer) return fail("no mixer");
  if (!IsPlayablePcm(format)) return fail("format is not 8/16-bit PCM with 1-2 channels");
  if (bytes > kMaxBytes) return fail("buffer too large");
  const uint32_t capacity = bytes - bytes % format.blockAlign;
  if (capacity == 0) return fail("buffer smaller than one frame");
  std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(std::move(mixer), format, capacity));
  buffer->mixer_->Attach(buffer.get());
  return buffer;
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, const PcmFormat& format, uint32_t capacity)
    : mixer_(std::move(mixer)),
      format_(format),
      capacity_(capacity),
      frames_(capacity / format.blockAlign),
      ring_(capacity, format.bitsPerSample == 8 ? uint8_t{0x80} : uint8_t{0}) {}

AudioBuffer::~AudioBuffer() { mixer_->Detach(this); }

bool AudioBuffer::Lock(uint32_t offset, uint32_t bytes, AudioLockedRegion* region) {
  if (!region) return false;
  *region = AudioLockedRegion{};
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  if (locked_ || offset >= capacity_ || bytes > capacity_) return false;
  const uint32_t first = std::min(bytes, capacity_ - offset);
  const uint32_t second = bytes - first;
  staging_.resize(std::max<uint32_t>(bytes, 1));
  std::memcpy(staging_.data(), ring_.data() + offset, first);
  std::memcpy(staging_.data() + first, ring_.data(), second);
  locked_ = true;
  lockOffset_ = offset;
  lockFirst_ = first;
  lockSecond_ = second;
  region->first = staging_.data();
  region->firstBytes = first;
  region->second = second ? staging_.data() + first : nullptr;
  region->secondBytes = second;
  return true;
}

bool AudioBuffer::Unlock(const AudioLockedRegion& region, uint32_t firstWritten, uint32_t secondWritten) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  if (!locked_ || region.first != staging_.data() || firstWritten > lockFirst_ || secondWritten > lockSecond_)
    return false;
  std::memcpy(ring_.data() + lockOffset_, staging_.data(), firstWritten);
  std::memcpy(ring_.data(), staging_.data() + lockFirst_, secondWritten);
  locked_ = false;
  return true;
}

void AudioBuffer::Play(bool looping) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  playing_ = true;
  looping_ = looping;
}

void AudioBuffer::Stop() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  playing_ = false;
}

bool AudioBuffer::IsPlaying() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return playing_;
}

bool AudioBuffer::IsLooping() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return looping_;
}

uint32_t AudioBuffer::GetPosition() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return frame_ * format_.blockAlign;
}

bool AudioBuffer::SetPosition(uint32_t offset) {
  if (offset >= capacity_) return false;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  frame_ = offset / format_.blockAlign;
  fraction_ = 0;
  return true;
}

bool AudioBuffer::SetVolume(int32_t hundredthsDb) {
  if (hundredthsDb < kVolumeSilent || hundredthsDb > kVolumeFull) return false;
  const float gain = VolumeToGain(hundredthsDb);
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  volume_ = hundredthsDb;
  gain_ = gain;
  return true;
}

int32_t AudioBuffer::GetVolume() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return volume_;
}

float AudioBuffer::Sample(uint32_t frame, uint16_t channel) const {
  const uint8_t* p = ring_.data() + static_cast<size_t>(frame) * format_.blockAlign;
  if (format_.bitsPerSample == 8) return (static_cast<float>(p[channel]) - 128.0f) * 256.0f;
  const uint8_t* s = p + channel * 2;
  return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(s[0] | (s[1] << 8))));
}

void AudioBuffer::MixInto(float* acc, uint32_t frames, uint32_t outRate, uint16_t outChannels) {
  if (!playing_) return;
  // Source frames per output frame in 32.32 fixed point; linear interpolation
  // between neighbouring frames, exact when the rates match.
  const uint64_t step = (static_cast<uint64_t>(format_.sampleRate) << 32) / outRate;
  const bool stereo = format_.channels == 2;
  for (uint32_t i = 0; i < frames; ++i) {
    float left = Sample(frame_, 0);
    float right = stereo ? Sample(frame_, 1) : left;
    if (fraction_ != 0) {
      const uint32_t next = frame_ + 1 < frames_ ? frame_ + 1 : (looping_ ? 0 : frame_);
      const float t = static_cast<float>(fraction_ * (1.0 / 4294967296.0));
      const float nextLeft = Sample(next, 0);
      const float nextRight = stereo ? Sample(next, 1) : nextLeft;
      left += (nextLeft - left) * t;
      right += (nextRight - right) * t;
    }
    float* out = acc + static_cast<size_t>(i) * outChannels;
    if (outChannels == 2) {
      out[0] += left * gain_;
      out[1] += right * gain_;
    } else {
      out[0] += (left + right) * 0.5f * gain_;
    }
    const uint64_t advanced = static_cast<uint64_t>(fraction_) + step;
    const uint64_t frame = frame_ + (advanced >> 32);
    fraction_ = static_cast<uint32_t>(advanced);
    if (frame < frames_) {
      frame_ = static_cast<uint32_t>(frame);
    } else if (looping_) {
      frame_ = static_cast<uint32_t>(frame % frames_);
    } else {
      playing_ = false;
      frame_ = 0;
      fraction_ = 0;
      return;
    }
  }
}

}  // namespace platform
