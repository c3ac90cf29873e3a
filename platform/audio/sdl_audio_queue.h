#pragma once
// SDL's default output fed by the program rather than pulled by the sound
// card: for a program that keeps its own pace (a replay's clock) and still
// wants to be heard. Signed 16-bit interleaved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SdlAudioQueue {
public:
    // Null, with the reason in `error`, when SDL has no audio driver or device.
    static std::unique_ptr<SdlAudioQueue> Open(uint32_t rate, uint16_t channels, std::string* error);
    ~SdlAudioQueue();
    SdlAudioQueue(const SdlAudioQueue&) = delete;
    SdlAudioQueue& operator=(const SdlAudioQueue&) = delete;

    // Queues the samples behind what waits. When the program runs ahead of
    // the card by more than a second, they are dropped, so the queue stays
    // bounded.
    void Push(const std::vector<int16_t>& samples);

private:
    SdlAudioQueue(uint32_t device, uint32_t maxBytes) : mDevice(device), mMaxBytes(maxBytes) {}
    uint32_t mDevice;
    uint32_t mMaxBytes;
};

} // namespace platform
