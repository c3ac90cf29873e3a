// The real output: SDL's audio thread pulls mixed frames from the mixer.

#include <SDL.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/window/sdl_lifetime.h"

namespace platform {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kCallbackFrames = 1024; // about 23 ms per pull

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice()
    {
        std::string error;
        if (!InitSdlSubsystems(SDL_INIT_AUDIO, &error)) {
            SetError("SDL audio: " + error);
            return;
        }
        mSubsystem = true;
        auto mixer = std::make_shared<AudioMixer>(kOutputRate, kOutputChannels);
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_S16SYS;
        want.channels = kOutputChannels;
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioDevice::Pull;
        want.userdata = mixer.get();
        SDL_AudioSpec have{};
        // No format changes allowed: SDL converts to the hardware for us, so
        // the mixer always produces exactly the format above.
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (mDevice == 0) {
            SetError(std::string("SDL audio device: ") + SDL_GetError());
            return;
        }
        SetMixer(std::move(mixer));
    }

    ~SdlAudioDevice() override
    {
        // Closing waits for a running callback, so the mixer is idle before the
        // base releases its share of it.
        if (mDevice != 0)
            SDL_CloseAudioDevice(mDevice);
        if (mSubsystem)
            QuitSdlSubsystems(SDL_INIT_AUDIO);
    }

protected:
    bool ResumeBackend() override
    {
        SDL_PauseAudioDevice(mDevice, 0);
        return true;
    }

private:
    // SDL's audio thread.
    static void SDLCALL Pull(void* userdata, Uint8* stream, int len)
    {
        auto* mixer = static_cast<AudioMixer*>(userdata);
        const int frameBytes = static_cast<int>(sizeof(int16_t)) * mixer->Channels();
        mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len / frameBytes));
    }

    bool mSubsystem = false;
    SDL_AudioDeviceID mDevice = 0;
};

} // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice()
{
    return std::make_unique<SdlAudioDevice>();
}

} // namespace platform
