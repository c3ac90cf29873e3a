#pragma once
// The sound output. A device is either ready (it has a mixer and makes
// buffers) or not (no output could be opened: it makes nothing and the
// program runs on silently). Buffers play once the primary output starts.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/audio_buffer.h"
#include "platform/audio/pcm_format.h"

namespace platform {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsReady() const { return mMixer != nullptr; }

    // Starts the primary output, and with it the mixer. False when not ready.
    bool StartOutput();
    bool IsOutputStarted() const;

    // A stopped buffer of `bytes` in `format`, or null (see LastError) when
    // the device is not ready or the buffer is refused. The buffer may
    // outlive the device; it then keeps its state but no longer sounds.
    std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes);

    // Output format: signed 16-bit interleaved; 0 when not ready.
    uint32_t OutputRate() const;
    uint16_t OutputChannels() const;

    // Why the last failing call failed.
    std::string LastError() const;

protected:
    AudioDevice() = default;
    // Backends: make the device ready with this mixer, or record why not.
    void SetMixer(std::shared_ptr<AudioMixer> mixer) { mMixer = std::move(mixer); }
    void SetError(std::string text);
    AudioMixer* Mixer() const { return mMixer.get(); }
    // Called by StartOutput after the mixer has started, outside its lock.
    virtual bool ResumeBackend() { return true; }

private:
    std::shared_ptr<AudioMixer> mMixer;
    mutable std::mutex mErrorMutex; // guards mError
    std::string mError;
};

// The real output through SDL audio (its default device, 44100 Hz stereo).
// Never null; not ready when no audio driver or device can be opened.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

} // namespace platform
