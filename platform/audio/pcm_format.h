#pragma once
// The 18-byte PCM description that sound sources hand to the output layer,
// laid out byte for byte as sound files and the engine store it.

#include <cstddef>
#include <cstdint>

namespace platform {

#pragma pack(push, 1)
struct PcmFormat {
    uint16_t tag;           // 1 = integer PCM; the only kind the output plays
    uint16_t channels;      // 1 or 2 for playback
    uint32_t sampleRate;    // frames per second
    uint32_t byteRate;      // sampleRate * blockAlign
    uint16_t blockAlign;    // bytes per frame: channels * bitsPerSample / 8
    uint16_t bitsPerSample; // 8 (unsigned) or 16 (signed little-endian)
    uint16_t extraSize;     // size field of the record; ignored for PCM
};
#pragma pack(pop)

static_assert(sizeof(PcmFormat) == 18);
static_assert(offsetof(PcmFormat, tag) == 0);
static_assert(offsetof(PcmFormat, channels) == 2);
static_assert(offsetof(PcmFormat, sampleRate) == 4);
static_assert(offsetof(PcmFormat, byteRate) == 8);
static_assert(offsetof(PcmFormat, blockAlign) == 12);
static_assert(offsetof(PcmFormat, bitsPerSample) == 14);
static_assert(offsetof(PcmFormat, extraSize) == 16);

inline constexpr uint16_t kPcmTag = 1;
inline constexpr uint32_t kMinPlayRate = 100;
inline constexpr uint32_t kMaxPlayRate = 200000;

// A consistent integer PCM record (byte rate and block align derived).
constexpr PcmFormat MakePcmFormat(uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample)
{
    const uint16_t align = static_cast<uint16_t>(channels * (bitsPerSample / 8));
    return PcmFormat{kPcmTag, channels, sampleRate, sampleRate * align, align, bitsPerSample, 0};
}

// What a buffer accepts: PCM, 1-2 channels, 8 or 16 bits, a rate the mixer
// can resample, and a block align that matches the sample layout.
constexpr bool IsPlayablePcm(const PcmFormat& f)
{
    return f.tag == kPcmTag && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.sampleRate >= kMinPlayRate &&
           f.sampleRate <= kMaxPlayRate && f.blockAlign == f.channels * (f.bitsPerSample / 8);
}

} // namespace platform
