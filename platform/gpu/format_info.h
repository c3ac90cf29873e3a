#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gpu/gpu_types.h"

namespace platform {

struct FormatInfo {
    uint32_t bitsPerPixel = 0; // 4 for DXT1, 8 for DXT3/5
    uint32_t blockBytes = 0;   // compressed formats: bytes per 4x4 block, else 0
    bool hasAlpha = false;
    bool isDepth = false;
    const char* name = "UNKNOWN";
};

FormatInfo GetFormatInfo(Format format);

inline bool IsCompressed(Format f)
{
    return GetFormatInfo(f).blockBytes != 0;
}
// Bytes per pixel of an uncompressed colour format, 0 otherwise.
uint32_t BytesPerPixel(Format format);
// Tightly packed bytes of one row (of blocks, for compressed formats).
uint32_t RowPitch(Format format, uint32_t width);
// Rows as stored: pixel rows, or block rows for compressed formats.
uint32_t StoredRows(Format format, uint32_t height);
size_t LevelSize(Format format, uint32_t width, uint32_t height);
// Mip level size, never below 1.
inline uint32_t MipExtent(uint32_t extent, uint32_t level)
{
    uint32_t e = level >= 32 ? 0 : extent >> level;
    return e ? e : 1;
}
// Levels of a full mip chain down to 1x1.
uint32_t FullMipCount(uint32_t width, uint32_t height);

} // namespace platform
