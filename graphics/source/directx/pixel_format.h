#pragma once
// The engine's pixel-format numbers, as data files and callers give them,
// and their device formats.

#include <cstdint>

#include "platform/gpu/gpu_types.h"

enum PixelFormat : uint32_t {
    kPixelFormatNone = 0, // for image data: keep the file's own format
    kPixelFormatR8G8B8 = 1,
    kPixelFormatA8R8G8B8 = 2,
    kPixelFormatX8R8G8B8 = 3,
    kPixelFormatR5G6B5 = 4,
    kPixelFormatA1R5G5B5 = 5,
    kPixelFormatA4R4G4B4 = 6,
    kPixelFormatL8 = 7,
    kPixelFormatL16 = 8,
    kPixelFormatV8U8 = 9,
    kPixelFormatV16U16 = 10,
    kPixelFormatA16B16G16R16 = 11,
    kPixelFormatDXT1 = 12,
    kPixelFormatDXT3 = 13,
    kPixelFormatDXT5 = 14,
};

// 1..14 to their device formats; anything else unknown.
platform::Format ToD3DFormat(uint32_t format);
// Back only for R8G8B8, A8R8G8B8, X8R8G8B8, R5G6B5, A1R5G5B5, A4R4G4B4,
// V16U16 and the DXT formats; 0 for every other.
PixelFormat FromD3DFormat(platform::Format format);
// 24 for R8G8B8; 32 for A8R8G8B8, X8R8G8B8, V16U16; 16 for R5G6B5,
// A1R5G5B5, A4R4G4B4; 0 for every other format.
uint32_t FormatBits(platform::Format format);
