#pragma once

// Conversions between the texture formats and 32-bit B, G, R, A pixels.

#include <cstdint>

#include "platform/gpu/gpu_types.h"

namespace platform {

// Whether a format can be decoded to / encoded from B, G, R, A bytes.
bool CanDecodeToBgra(Format format);
bool CanEncodeFromBgra(Format format);

// Decodes a level (rows of `pitch` bytes; compressed formats: block rows)
// into width * height * 4 bytes of B, G, R, A, row 0 the top.
bool DecodeToBgra(Format format, const uint8_t* src, uint32_t pitch, uint32_t width, uint32_t height, uint8_t* dst);
// Encodes one pixel given as B, G, R, A bytes; uncompressed formats only.
bool EncodePixel(Format format, const uint8_t bgra[4], uint8_t* dst);
// Encodes width * height B, G, R, A pixels into rows of `pitch` bytes.
bool EncodeFromBgra(Format format, const uint8_t* bgra, uint32_t width, uint32_t height, uint8_t* dst, uint32_t pitch);

// One 4x4 block of a DXT1/3/5 image decoded into 16 B, G, R, A pixels.
void DecodeDxtBlock(Format format, const uint8_t* block, uint8_t out[64]);

} // namespace platform
