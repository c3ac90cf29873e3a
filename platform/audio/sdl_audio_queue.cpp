/*
 * Plays samples that the program pushes through an SDL device opened without a callback. Open
 * takes the audio subsystem, then the device, and unpauses it at once; the destructor gives both
 * back in reverse order.
 */
#include "platform/audio/sdl_audio_queue.h"

#include <SDL.h>

#include "platform/window/sdl_lifetime.h"

namespace platform {

std::unique_ptr<SdlAudioQueue> SdlAudioQueue::Open(uint32_t rate, uint16_t channels, std::string* error)
{
    std::string why;
    if (!InitSdlSubsystems(SDL_INIT_AUDIO, &why)) {
        if (error)
            *error = "SDL audio: " + why;
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = nullptr; // pushed with SDL_QueueAudio
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error)
            *error = std::string("SDL audio device: ") + SDL_GetError();
        // No object exists yet whose destructor would give the subsystem back, so this path does
        // it, after the error text has been read.
        QuitSdlSubsystems(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    // One second in bytes: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    const uint32_t second = rate * channels * static_cast<uint32_t>(sizeof(int16_t));
    return std::unique_ptr<SdlAudioQueue>(new SdlAudioQueue(device, second));
}

SdlAudioQueue::~SdlAudioQueue()
{
    SDL_CloseAudioDevice(mDevice);
    QuitSdlSubsystems(SDL_INIT_AUDIO);
}

void SdlAudioQueue::Push(const std::vector<int16_t>& samples)
{
    // The check comes before the new samples are added, so the queue can pass the mark by one
    // push.
    if (samples.empty() || SDL_GetQueuedAudioSize(mDevice) > mMaxBytes)
        return;
    SDL_QueueAudio(mDevice, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

} // namespace platform
