/*
 * Forwards the backend-independent calls to the mixer that a backend supplied, and answers false,
 * null or 0 while there is none. A missing mixer or a refused buffer leaves a text under
 * mErrorMutex, which a later success does not clear.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_mixer.h"

namespace platform {

AudioDevice::~AudioDevice() = default;

bool AudioDevice::StartOutput()
{
    if (!mMixer) {
        SetError("no audio output");
        return false;
    }
    // The mixer goes first, so the backend's first pull already finds it started and does not get
    // silence.
    mMixer->Start();
    return ResumeBackend();
}

bool AudioDevice::IsOutputStarted() const
{
    return mMixer && mMixer->IsStarted();
}

std::unique_ptr<AudioBuffer> AudioDevice::CreateBuffer(const PcmFormat& format, uint32_t bytes)
{
    if (!mMixer) {
        SetError("no audio output");
        return nullptr;
    }
    std::string why;
    auto buffer = AudioBuffer::Create(mMixer, format, bytes, &why);
    if (!buffer)
        SetError(std::move(why));
    return buffer;
}

uint32_t AudioDevice::OutputRate() const
{
    return mMixer ? mMixer->Rate() : 0;
}

uint16_t AudioDevice::OutputChannels() const
{
    return mMixer ? mMixer->Channels() : 0;
}

std::string AudioDevice::LastError() const
{
    std::lock_guard<std::mutex> lock(mErrorMutex);
    return mError;
}

void AudioDevice::SetError(std::string text)
{
    std::lock_guard<std::mutex> lock(mErrorMutex);
    mError = std::move(text);
}

} // namespace platform
