#pragma once
// PVRTC (2 and 4 bits per pixel) decompression.

#include <cstddef>
#include <cstdint>

// Bytes of one PVRTC level: 8 x 4 pixel blocks at 2 bits per pixel, 4 x 4
// at 4, over at least 2 x 2 blocks.
size_t PvrtcLevelBytes(uint32_t width, uint32_t height, bool twoBitsPerPixel);

// Decodes a level into width * height * 4 bytes in R, G, B, A order. Each
// 64-bit block holds 32 bits of modulation and two colours (opaque 5-5-5 or
// translucent 4-4-4-3 forms); the colours of neighbouring blocks are
// blended bilinearly, the modulation picks the mix per pixel, and blocks lie
// in twiddled (Morton) order. Width and height must be powers of two and
// `size` at least PvrtcLevelBytes; false otherwise.
bool DecompressPvrtc(const uint8_t* data, size_t size, uint32_t width, uint32_t height, bool twoBitsPerPixel,
                     uint8_t* rgba);
