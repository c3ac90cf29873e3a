#include "platform/audio/audio_device.h"

#include "platform/audio/audio_mixer.h"

namespace platform {

AudioDevice::~AudioDevice() = default;

bool AudioDevice::StartOutput() {
  if (!mixer_) {
    SetError("no audio output");
    return false;
  }
  mixer_->Start();
  return ResumeBackend();
}

bool AudioDevice::IsOutputStarted() const { return mixer_ && mixer_->IsStarted(); }

std::unique_ptr<AudioBuffer> AudioDevice::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
  if (!mixer_) {
    SetError("no audio output");
    return nullptr;
  }
  std::string why;
  auto buffer = AudioBuffer::Create(mixer_, format, bytes, &why);
  if (!buffer) SetError(std::move(why));
  return buffer;
}

uint32_t AudioDevice::OutputRate() const { return mixer_ ? mixer_->Rate() : 0; }

uint16_t AudioDevice::OutputChannels() const { return mixer_ ? mixer_->Channels() : 0; }

std::string AudioDevice::LastError() const {
  std::lock_guard<std::mutex> lock(errorMutex_);
  return error_;
}

void AudioDevice::SetError(std::string text) {
  std::lock_guard<std::mutex> lock(errorMutex_);
  error_ = std::move(text);
}

}  // namespace platform
