#pragma once
// Small helpers that fill playback buffers through their public lock.

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/audio_buffer.h"

namespace audio_test {

inline std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    for (int16_t s : samples) {
        const uint16_t u = static_cast<uint16_t>(s);
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

// Writes bytes at offset, wrapping round the ring; true when all went in.
inline bool Write(platform::AudioBuffer& buffer, uint32_t offset, const std::vector<uint8_t>& bytes)
{
    platform::AudioLockedRegion r;
    if (!buffer.Lock(offset, static_cast<uint32_t>(bytes.size()), &r))
        return false;
    if (r.firstBytes)
        std::memcpy(r.first, bytes.data(), r.firstBytes);
    if (r.secondBytes)
        std::memcpy(r.second, bytes.data() + r.firstBytes, r.secondBytes);
    return buffer.Unlock(r, r.firstBytes, r.secondBytes);
}

inline bool Write16(platform::AudioBuffer& buffer, uint32_t offset, const std::vector<int16_t>& samples)
{
    return Write(buffer, offset, Bytes16(samples));
}

// The whole ring as bytes, read through a lock that commits nothing.
inline std::vector<uint8_t> Contents(platform::AudioBuffer& buffer)
{
    platform::AudioLockedRegion r;
    std::vector<uint8_t> out;
    if (!buffer.Lock(0, buffer.Capacity(), &r))
        return out;
    out.assign(r.first, r.first + r.firstBytes);
    buffer.Unlock(r, 0, 0);
    return out;
}

} // namespace audio_test
