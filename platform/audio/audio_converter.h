#pragma once
// Converts decoded signed 16-bit PCM of any channel count and rate to the
// movie output format: signed 16-bit little-endian stereo at 44100 Hz.
// Conversion happens in place in the caller's buffer.

#include <cstdint>
#include <memory>

namespace platform {

class AudioConverter {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kOutputChannels = 2;

    AudioConverter();
    ~AudioConverter();
    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    // Sets up conversion from signed 16-bit little-endian PCM with `channels`
    // channels at `rate` Hz. False for a format that cannot be converted.
    bool Build(int channels, int rate);
    bool IsBuilt() const;
    // True when input already is the output format (Convert then copies nothing).
    bool IsPassThrough() const;

    // Buffer size factor: converting n bytes needs a buffer of n * this.
    int BufferFactor() const;
    // RequiredBytes(n) = n * BufferFactor().
    uint64_t RequiredBytes(uint32_t inBytes) const;

    // Converts the first inBytes of buffer in place and returns the size of
    // the result; -1 when not built or capacity < RequiredBytes(inBytes).
    // inBytes is cut down to whole input frames.
    int64_t Convert(uint8_t* buffer, uint32_t inBytes, uint64_t capacity);

private:
    struct State;
    std::unique_ptr<State> mState;
};

} // namespace platform
