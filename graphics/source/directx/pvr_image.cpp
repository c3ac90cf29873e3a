/*
 * Reads a legacy PVR file into a list of levels and converts these into texture rows. Parse checks
 * the header, picks the engine format through SetPixelType and keeps each level as plain pixels.
 * CopyLevel later converts one level row by row, with ConvertRow choosing the layout by pixel
 * type. Both steps depend on mType, so a SetPixelType call with another type after Parse would
 * make CopyLevel misread the levels. Levels read before a failure stay in the list, so the result
 * of Parse has to be tested.
 */
#include "graphics/source/directx/pvr_image.h"

#include <algorithm>
#include <cstring>

#include "basic/source/byte_reader.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/pvrtc_decoder.h"

namespace {

constexpr uint32_t kHeaderV1 = 44;
constexpr uint32_t kHeaderV2 = 52;
constexpr uint32_t kFlagMipMaps = 0x100;
constexpr uint32_t kFlagTwiddled = 0x200;
constexpr uint32_t kFlagCubeMap = 0x1000;

// Bits per pixel of the types stored as plain pixels.
uint32_t PlainBits(uint32_t type)
{
    switch (type) {
    case cPvrImage::kRgba8888: return 32;
    case cPvrImage::kRgb888: return 24;
    case cPvrImage::kIntensity8: return 8;
    // The 16-bit types. PVRTC would land here too, but Parse and CopyLevel branch off for it
    // before they ask.
    default: return 16;
    }
}

// Bytes per texture pixel of the engine format a type becomes.
uint32_t TextureBytes(uint32_t type)
{
    switch (type) {
    case cPvrImage::kRgb888: return 3;
    case cPvrImage::kIntensity8: return 1;
    case cPvrImage::kRgba4444:
    case cPvrImage::kRgba5551:
    case cPvrImage::kRgb565: return 2;
    // The types that become A8R8G8B8; kAlphaIntensity88 thus grows from 2 bytes in the file to 4.
    default: return 4;
    }
}

void Store16(uint8_t* p, uint16_t v)
{
    // Low byte first, whatever the machine's own byte order.
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// One row from the file's layout into the engine format's.
void ConvertRow(uint32_t type, const uint8_t* src, uint8_t* dst, uint32_t width)
{
    switch (type) {
    case cPvrImage::kRgba4444: // R G B A nibbles, high first: alpha to the top
        for (uint32_t x = 0; x < width; ++x) {
            const uint16_t v = GetU16(src + x * 2);
            // A rotation by one nibble: 0x1234 becomes 0x4123.
            Store16(dst + x * 2, uint16_t(v >> 4 | v << 12));
        }
        break;
    case cPvrImage::kRgba5551: // alpha in bit 0: to bit 15
        for (uint32_t x = 0; x < width; ++x) {
            const uint16_t v = GetU16(src + x * 2);
            // A rotation by one bit: 0x8001, the top red bit and alpha, becomes 0xC000.
            Store16(dst + x * 2, uint16_t(v >> 1 | (v & 1) << 15));
        }
        break;
    case cPvrImage::kRgb565:
    case cPvrImage::kIntensity8: std::memcpy(dst, src, size_t(width) * TextureBytes(type)); break;
    case cPvrImage::kRgb888: // R G B bytes to B G R
        for (uint32_t x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3 + 0];
        }
        break;
    case cPvrImage::kAlphaIntensity88: // intensity, alpha to B G R A
        for (uint32_t x = 0; x < width; ++x) {
            dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = src[x * 2];
            dst[x * 4 + 3] = src[x * 2 + 1];
        }
        break;
    default: // R G B A bytes (8888 and decoded PVRTC) to B G R A
        for (uint32_t x = 0; x < width; ++x) {
            dst[x * 4 + 0] = src[x * 4 + 2];
            dst[x * 4 + 1] = src[x * 4 + 1];
            dst[x * 4 + 2] = src[x * 4 + 0];
            dst[x * 4 + 3] = src[x * 4 + 3];
        }
        break;
    }
}

} // namespace

bool cPvrImage::SetPixelType(uint32_t type)
{
    // Stored before the type is checked, so after a refusal GetPixelType gives the refused number
    // while the format is none.
    mType = type;
    switch (type) {
    case kRgba4444: mFormat = kPixelFormatA4R4G4B4; return true;
    case kRgba5551: mFormat = kPixelFormatA1R5G5B5; return true;
    case kRgba8888: mFormat = kPixelFormatA8R8G8B8; return true;
    case kRgb565: mFormat = kPixelFormatR5G6B5; return true;
    case kRgb888: mFormat = kPixelFormatR8G8B8; return true;
    case kIntensity8: mFormat = kPixelFormatL8; return true;
    // Expanded to grey with alpha: the engine has no two-channel colour format.
    case kAlphaIntensity88: mFormat = kPixelFormatA8R8G8B8; return true;
    case kPvrtc2:
    case kPvrtc4: mFormat = kPixelFormatA8R8G8B8; return true;
    default: mFormat = kPixelFormatNone; return false;
    }
}

bool cPvrImage::Parse(const cMemoryStream& stream)
{
    return Parse(reinterpret_cast<const uint8_t*>(stream.GetData()), stream.GetSize());
}

bool cPvrImage::Parse(const uint8_t* data, size_t size)
{
    mLevels.clear();
    mFormat = kPixelFormatNone;
    if (!data || size < kHeaderV1)
        return false;
    const uint32_t headerSize = GetU32(data);
    // The size is tested again because a 52-byte header passes the first test with only 44 bytes,
    // and the read at offset 48 would then leave the data.
    if ((headerSize != kHeaderV1 && headerSize != kHeaderV2) || size < headerSize)
        return false;
    const uint32_t height = GetU32(data + 4);
    const uint32_t width = GetU32(data + 8);
    const uint32_t mipMaps = GetU32(data + 12);
    const uint32_t flags = GetU32(data + 16);
    const uint32_t dataSize = GetU32(data + 20);
    uint32_t surfaces = flags & kFlagCubeMap ? 6 : 1;
    // A surface count in the longer header, when not 0, replaces the one taken from the flags.
    if (headerSize == kHeaderV2 && GetU32(data + 48) != 0)
        surfaces = GetU32(data + 48);

    const uint32_t type = flags & 0xff;
    const bool pvrtc = type == kPvrtc2 || type == kPvrtc4;
    // CopyLevel takes plain rows in the order they are stored, so twiddled ones would come out
    // scrambled; the PVRTC decoder undoes the order itself.
    if ((flags & kFlagTwiddled) && !pvrtc)
        return false;
    if (!SetPixelType(type) || (flags & kFlagCubeMap))
        return false;
    if (width == 0 || height == 0 || width > kMaxExtent || height > kMaxExtent)
        return false;
    // The field counts the levels below the largest, hence the added 1. The sum is made in 64 bits
    // so that 0xffffffff does not wrap to 0 levels.
    const uint64_t levelsPerSurface = (flags & kFlagMipMaps) ? uint64_t(mipMaps) + 1 : 1;
    if (levelsPerSurface * surfaces > kMaxLevels)
        return false;

    for (uint32_t s = 0; s < surfaces; ++s) {
        // Surfaces start dataSize bytes apart, and the levels of each are packed from there. In
        // mLevels they follow surface by surface, so level l of surface s has index s *
        // levelsPerSurface + l.
        uint64_t at = headerSize + uint64_t(s) * dataSize;
        uint32_t w = width, h = height;
        for (uint64_t l = 0; l < levelsPerSurface; ++l) {
            // Sizes follow the pixel type, whatever the header's bit count says.
            const uint64_t bytes =
                pvrtc ? PvrtcLevelBytes(w, h, type == kPvrtc2) : (uint64_t(h) * w * PlainBits(type) + 7) / 8;
            // The order matters: once `at` is known to be within the data, size - at cannot wrap,
            // and no sum is made that could overflow.
            if (at > size || bytes > size - at)
                return false;
            cPvrLevel level;
            level.width = w;
            level.height = h;
            if (pvrtc) {
                level.pixels.resize(size_t(w) * h * 4);
                // Sides that are not powers of two are refused in there, which fails the whole
                // file.
                if (!DecompressPvrtc(data + at, size_t(bytes), w, h, type == kPvrtc2, level.pixels.data()))
                    return false;
            } else {
                level.pixels.assign(data + at, data + at + bytes);
            }
            mLevels.push_back(std::move(level));
            at += bytes;
            // Each side halves but stops at 1: 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
            w = std::max(w / 2, 1u);
            h = std::max(h / 2, 1u);
        }
    }
    return !mLevels.empty();
}

bool cPvrImage::CopyLevel(uint32_t index, uint8_t* bits, int32_t pitch, uint32_t rows) const
{
    if (index >= mLevels.size() || !bits)
        return false;
    const cPvrLevel& level = mLevels[index];
    const uint32_t dstRow = level.width * TextureBytes(mType);
    const bool pvrtc = mType == kPvrtc2 || mType == kPvrtc4;
    // Source rows have no padding between them; only the target rows are `pitch` bytes apart.
    const uint32_t srcRow = pvrtc ? level.width * 4 : (level.width * PlainBits(mType) + 7) / 8;
    // The comparison is signed, so a negative pitch is refused as well. Nothing has been written
    // at this point.
    if (pitch < int32_t(dstRow) || rows < level.height)
        return false;
    for (uint32_t y = 0; y < level.height; ++y)
        ConvertRow(mType, level.pixels.data() + size_t(y) * srcRow, bits + size_t(y) * pitch, level.width);
    return true;
}
