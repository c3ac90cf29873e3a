/*
 * Describes each texel format in one table and derives byte sizes of pixels, rows and levels from
 * it. The size functions look the format up on each call and choose between pixels and 4x4 blocks
 * by whether its block size is zero. A format with no entry has zero bits, so its row pitch and
 * level size come out as 0.
 */
#include "platform/gpu/format_info.h"

namespace platform {

FormatInfo GetFormatInfo(Format format)
{
    switch (format) {
    case Format::kUnknown: return {};
    case Format::kR8G8B8: return {24, 0, false, false, "R8G8B8"};
    case Format::kA8R8G8B8: return {32, 0, true, false, "A8R8G8B8"};
    case Format::kX8R8G8B8: return {32, 0, false, false, "X8R8G8B8"};
    case Format::kA8B8G8R8: return {32, 0, true, false, "A8B8G8R8"};
    case Format::kX8B8G8R8: return {32, 0, false, false, "X8B8G8R8"};
    case Format::kR5G6B5: return {16, 0, false, false, "R5G6B5"};
    case Format::kX1R5G5B5: return {16, 0, false, false, "X1R5G5B5"};
    case Format::kA1R5G5B5: return {16, 0, true, false, "A1R5G5B5"};
    case Format::kA4R4G4B4: return {16, 0, true, false, "A4R4G4B4"};
    case Format::kX4R4G4B4: return {16, 0, false, false, "X4R4G4B4"};
    case Format::kA8: return {8, 0, true, false, "A8"};
    case Format::kL8: return {8, 0, false, false, "L8"};
    case Format::kA8L8: return {16, 0, true, false, "A8L8"};
    case Format::kL16: return {16, 0, false, false, "L16"};
    case Format::kV8U8: return {16, 0, false, false, "V8U8"};
    case Format::kV16U16: return {32, 0, false, false, "V16U16"};
    case Format::kA16B16G16R16: return {64, 0, true, false, "A16B16G16R16"};
    case Format::kDxt1: return {4, 8, true, false, "DXT1"};
    case Format::kDxt3: return {8, 16, true, false, "DXT3"};
    case Format::kDxt5: return {8, 16, true, false, "DXT5"};
    case Format::kD16: return {16, 0, false, true, "D16"};
    case Format::kD24S8: return {32, 0, false, true, "D24S8"};
    case Format::kD24X8: return {32, 0, false, true, "D24X8"};
    case Format::kD32: return {32, 0, false, true, "D32"};
    case Format::kIndex16: return {16, 0, false, false, "INDEX16"};
    case Format::kIndex32: return {32, 0, false, false, "INDEX32"};
    }
    // Values without a case get the same empty entry as kUnknown.
    return {};
}

uint32_t BytesPerPixel(Format format)
{
    FormatInfo info = GetFormatInfo(format);
    return info.blockBytes ? 0 : info.bitsPerPixel / 8;
}

uint32_t RowPitch(Format format, uint32_t width)
{
    FormatInfo info = GetFormatInfo(format);
    // Partial blocks count as whole ones: a width of 10 takes 3 blocks, 24 bytes in DXT1, against
    // 20 bytes in R5G6B5.
    if (info.blockBytes)
        return ((width + 3) / 4) * info.blockBytes;
    return width * (info.bitsPerPixel / 8);
}

uint32_t StoredRows(Format format, uint32_t height)
{
    return IsCompressed(format) ? (height + 3) / 4 : height;
}

size_t LevelSize(Format format, uint32_t width, uint32_t height)
{
    // Widened first so the product is not cut to 32 bits where size_t is larger. A 10x10 DXT5
    // level is 48 bytes times 3 block rows, 144.
    return size_t{RowPitch(format, width)} * StoredRows(format, height);
}

uint32_t FullMipCount(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    // Each side stops at 1 on its own, so the longer one sets the count: 256x64 gives 9. A 0x0
    // size skips the loop and gives 1.
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

} // namespace platform
