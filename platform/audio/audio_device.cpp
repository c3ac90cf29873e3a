#include "platform/audio/audio_device.h"

#include "platform/audio/audio_mixer.h"

namespace platform {

AudioDevice::~AudioDevice() = default;

bool AudioDevice::StartOutput() {
  if (!mIxer) {
    SetError("no audio output");
    return false;
  }
  mIxer->Start();
  return ResumeBackend();
}

bool AudioDevice::IsOutputStarted() const { return mIxer && mIxer->IsStarted(); }

std::unique_ptr<AudioBuffer> AudioDevice::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
  if (!mIxer) {
    SetError("no audio output");
    return nullptr;
  }
  std::string why;
  auto buffer = AudioBuffer::Create(mIxer, format, bytes, &why);
  if (!buffer) SetError(std::move(why));
  return buffer;
}

uint32_t AudioDevice::OutputRate() const { return mIxer ? mIxer->Rate() : 0; }

uint16_t AudioDevice::OutputChannels() const { return mIxer ? mIxer->Channels() : 0; }

std::string AudioDevice::LastError() const {
  std::lock_guard<std::mutex> lock(mErrorMutex);
  return mError;
}

void AudioDevice::SetError(std::string text) {
  std::lock_guard<std::mutex> lock(mErrorMutex);
  mError = std::move(text);
}

}  // namespace platform
