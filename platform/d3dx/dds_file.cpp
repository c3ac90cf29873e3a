// DDS files: the legacy header with a FourCC or bit masks, 2-D textures
// with optional mip levels. Cube maps, volumes and the extended header are
// refused.

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/d3dx/image_file.h"
#include "platform/gpu/format_info.h"

namespace platform {

namespace {

constexpr uint32_t kMagic = 0x20534444; // "DDS "
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;
// The magic and the header make 128 bytes; pixel data starts right behind them.
constexpr uint32_t kFileHeaderBytes = 4 + kHeaderSize;

// Header flags.
constexpr uint32_t kFlagCaps = 0x1, kFlagHeight = 0x2, kFlagWidth = 0x4, kFlagPitch = 0x8;
constexpr uint32_t kFlagPixelFormat = 0x1000, kFlagMipCount = 0x20000, kFlagLinearSize = 0x80000;
// Pixel-format flags.
constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCc = 0x4, kPfRgb = 0x40;
constexpr uint32_t kPfLuminance = 0x20000, kPfBumpDuDv = 0x80000;
// Caps.
constexpr uint32_t kCapsTexture = 0x1000, kCapsMipmap = 0x400000, kCapsComplex = 0x8;
constexpr uint32_t kCaps2Cubemap = 0x200, kCaps2Volume = 0x200000;

// Puts the first character in the lowest byte, the order in which Read32 sees it in the file.
// Being constexpr, it can serve as a case label.
constexpr uint32_t FourCc(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The pixel-format fields that describe an uncompressed layout: kind flags, bits per pixel and one
// mask per channel. Luminance is kept in r.
struct Masks {
    uint32_t flags, bits, r, g, b, a;
};

// Formats with an exact mask layout.
struct MaskFormat {
    Format format;
    Masks masks;
};
// Used in both directions: FormatFromMasks searches it by layout when reading, EncodeDds by format
// when writing. A format added here can therefore be read and written.
constexpr MaskFormat kMaskFormats[] = {
    {Format::kA8R8G8B8, {kPfRgb | kPfAlphaPixels, 32, 0xff0000, 0xff00, 0xff, 0xff000000}},
    {Format::kX8R8G8B8, {kPfRgb, 32, 0xff0000, 0xff00, 0xff, 0}},
    {Format::kA8B8G8R8, {kPfRgb | kPfAlphaPixels, 32, 0xff, 0xff00, 0xff0000, 0xff000000}},
    {Format::kX8B8G8R8, {kPfRgb, 32, 0xff, 0xff00, 0xff0000, 0}},
    {Format::kR8G8B8, {kPfRgb, 24, 0xff0000, 0xff00, 0xff, 0}},
    {Format::kR5G6B5, {kPfRgb, 16, 0xf800, 0x7e0, 0x1f, 0}},
    {Format::kA1R5G5B5, {kPfRgb | kPfAlphaPixels, 16, 0x7c00, 0x3e0, 0x1f, 0x8000}},
    {Format::kX1R5G5B5, {kPfRgb, 16, 0x7c00, 0x3e0, 0x1f, 0}},
    {Format::kA4R4G4B4, {kPfRgb | kPfAlphaPixels, 16, 0xf00, 0xf0, 0xf, 0xf000}},
    {Format::kX4R4G4B4, {kPfRgb, 16, 0xf00, 0xf0, 0xf, 0}},
    {Format::kA8L8, {kPfLuminance | kPfAlphaPixels, 16, 0xff, 0, 0, 0xff00}},
    {Format::kL16, {kPfLuminance, 16, 0xffff, 0, 0, 0}},
    {Format::kL8, {kPfLuminance, 8, 0xff, 0, 0, 0}},
    {Format::kA8, {kPfAlpha, 8, 0, 0, 0, 0xff}},
    {Format::kV8U8, {kPfBumpDuDv, 16, 0xff, 0xff00, 0, 0}},
    {Format::kV16U16, {kPfBumpDuDv, 32, 0xffff, 0xffff0000, 0, 0}},
};

Format FormatFromMasks(const Masks& m)
{
    const uint32_t kind = kPfRgb | kPfLuminance | kPfAlpha | kPfBumpDuDv;
    for (const MaskFormat& f : kMaskFormats) {
        // The alpha mask counts only if a flag announces it. A 32-bit RGB file with a leftover
        // alpha mask but no alpha flag thus matches kX8R8G8B8 rather than nothing.
        uint32_t a = (m.flags & (kPfAlphaPixels | kPfAlpha)) ? m.a : 0;
        if ((f.masks.flags & kind) == (m.flags & kind) && f.masks.bits == m.bits && f.masks.r == m.r &&
            f.masks.g == m.g && f.masks.b == m.b && f.masks.a == a) {
            return f.format;
        }
    }
    return Format::kUnknown;
}

// Any other mask layout of 8 to 32 bits, decoded channel by channel.
uint8_t Channel(uint32_t value, uint32_t mask)
{
    // An absent channel gives 0, which also keeps max below from being 0 in the division.
    if (!mask)
        return 0;
    int shift = std::countr_zero(mask);
    uint32_t max = mask >> shift;
    // Scales to 0..255 with rounding. For mask 0x7c00 the shift is 10 and max is 31, so a field of
    // 16 becomes (16 * 255 + 15) / 31 = 132. The 64-bit product is needed for wide masks.
    return static_cast<uint8_t>((uint64_t((value & mask) >> shift) * 255 + max / 2) / max);
}

// Expands one level to 4 bytes per pixel in the order B, G, R, A. The width and height must be set
// already, and the caller has checked that src holds all rows, which follow each other without
// padding.
void DecodeMaskedLevel(const Masks& m, const uint8_t* src, ImageLevel* level)
{
    uint32_t bytes_per_pixel = m.bits / 8;
    uint32_t src_pitch = level->width * bytes_per_pixel;
    level->pitch = level->width * 4;
    level->bytes.resize(size_t{level->pitch} * level->height);
    bool luminance = m.flags & kPfLuminance;
    // Without a usable alpha mask the pixels become opaque; Channel alone would return 0 and make
    // them transparent.
    bool alpha = (m.flags & (kPfAlphaPixels | kPfAlpha)) && m.a;
    for (uint32_t y = 0; y < level->height; ++y) {
        for (uint32_t x = 0; x < level->width; ++x) {
            const uint8_t* s = src + size_t{y} * src_pitch + x * bytes_per_pixel;
            uint32_t v = 0;
            // Assembles the pixel low byte first, so that 1 to 4 bytes can be tested against the
            // same 32-bit masks.
            for (uint32_t i = 0; i < bytes_per_pixel; ++i)
                v |= uint32_t(s[i]) << (8 * i);
            uint8_t* d = &level->bytes[size_t{y} * level->pitch + x * 4];
            uint8_t r = Channel(v, m.r);
            d[0] = luminance ? r : Channel(v, m.b);
            d[1] = luminance ? r : Channel(v, m.g);
            d[2] = r;
            d[3] = alpha ? Channel(v, m.a) : 255;
        }
    }
}

} // namespace

// Checks the header, settles the format and then cuts the data into levels, largest first. With
// pixels false the levels get only their width and height, though the data must still be long
// enough. Header failures return before out is touched.
bool DecodeDds(const uint8_t* data, size_t size, bool pixels, DecodedImage* out)
{
    if (size < kFileHeaderBytes || Read32(data) != kMagic)
        return false;
    // The offsets below count from behind the magic; the pixel format starts at 72.
    const uint8_t* h = data + 4;
    if (Read32(h) != kHeaderSize || Read32(h + 72) != kPixelFormatSize)
        return false;
    uint32_t flags = Read32(h + 4);
    uint32_t height = Read32(h + 8);
    uint32_t width = Read32(h + 12);
    uint32_t mip_count = Read32(h + 24);
    Masks m{Read32(h + 76), Read32(h + 84), Read32(h + 88), Read32(h + 92), Read32(h + 96), Read32(h + 100)};
    uint32_t four_cc = Read32(h + 80);
    uint32_t caps2 = Read32(h + 108);
    if (caps2 & (kCaps2Cubemap | kCaps2Volume))
        return false;
    if (width == 0 || height == 0 || width > kMaxImageExtent || height > kMaxImageExtent)
        return false;

    Format format = Format::kUnknown;
    bool masked = false; // decoded through the masks into A8R8G8B8
    if (m.flags & kPfFourCc) {
        switch (four_cc) {
        case FourCc('D', 'X', 'T', '1'): format = Format::kDxt1; break;
        // DXT2 and DXT4 differ from DXT3 and DXT5 only in colours being premultiplied by alpha.
        // The blocks are laid out alike, so they load as those formats and the distinction is
        // dropped.
        case FourCc('D', 'X', 'T', '2'):
        case FourCc('D', 'X', 'T', '3'): format = Format::kDxt3; break;
        case FourCc('D', 'X', 'T', '4'):
        case FourCc('D', 'X', 'T', '5'): format = Format::kDxt5; break;
        default: return false;
        }
    } else {
        format = FormatFromMasks(m);
        if (format == Format::kUnknown) {
            // Layouts missing from the table are still decoded if a pixel is 1 to 4 whole bytes.
            // Bump formats have to match the table exactly, as their flag alone does not pass
            // here.
            if (m.bits % 8 || m.bits < 8 || m.bits > 32 || !(m.flags & (kPfRgb | kPfLuminance | kPfAlpha))) {
                return false;
            }
            masked = true;
        }
    }

    uint32_t levels = (flags & kFlagMipCount) && mip_count > 0 ? mip_count : 1;
    // The count comes from the file, so it is held to the full chain for this size and to the
    // overall limit.
    levels = std::min({levels, FullMipCount(width, height), kMaxImageLevels});

    out->format = masked ? Format::kA8R8G8B8 : format;
    out->fileFormat = ImageFileFormat::kDds;
    out->levels.clear();
    size_t offset = kFileHeaderBytes;
    for (uint32_t i = 0; i < levels; ++i) {
        ImageLevel level;
        level.width = MipExtent(width, i);
        level.height = MipExtent(height, i);
        // A masked level is measured by its size in the file, not by the 4 bytes per pixel it
        // grows to.
        size_t bytes =
            masked ? size_t{level.width} * (m.bits / 8) * level.height : LevelSize(format, level.width, level.height);
        // The offset starts within size and grows only by amounts that passed this test, so the
        // subtraction cannot wrap.
        if (bytes > size - offset) {
            if (i == 0)
                return false; // truncated image
            break;            // keep the complete levels
        }
        if (pixels) {
            if (masked) {
                DecodeMaskedLevel(m, data + offset, &level);
            } else {
                level.pitch = RowPitch(format, level.width);
                level.bytes.assign(data + offset, data + offset + bytes);
            }
        }
        offset += bytes;
        out->levels.push_back(std::move(level));
    }
    return true;
}

// Writes the 128-byte header and then the levels in order. It fails for an image without levels or
// with a format that is neither DXT1, DXT3, DXT5 nor in the mask table, and leaves out unchanged
// then.
bool EncodeDds(const DecodedImage& image, std::vector<uint8_t>* out)
{
    if (image.levels.empty())
        return false;
    // Stays all zero for block-compressed formats, whose four-character code describes them
    // instead.
    Masks masks{};
    uint32_t four_cc = 0;
    switch (image.format) {
    case Format::kDxt1: four_cc = FourCc('D', 'X', 'T', '1'); break;
    case Format::kDxt3: four_cc = FourCc('D', 'X', 'T', '3'); break;
    case Format::kDxt5: four_cc = FourCc('D', 'X', 'T', '5'); break;
    default: {
        auto it = std::find_if(std::begin(kMaskFormats), std::end(kMaskFormats),
                               [&](const MaskFormat& f) { return f.format == image.format; });
        if (it == std::end(kMaskFormats))
            return false;
        masks = it->masks;
    }
    }
    const uint32_t width = image.width(), height = image.height();
    const uint32_t levels = static_cast<uint32_t>(image.levels.size());
    out->clear();
    Put32(*out, kMagic);
    Put32(*out, kHeaderSize);
    uint32_t flags = kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat;
    // The flag tells what the size field means: the bytes of the whole top level for compressed
    // formats, the bytes of one row otherwise. It must agree with the value written after the
    // width.
    flags |= four_cc ? kFlagLinearSize : kFlagPitch;
    if (levels > 1)
        flags |= kFlagMipCount;
    Put32(*out, flags);
    Put32(*out, height);
    Put32(*out, width);
    Put32(*out,
          four_cc ? static_cast<uint32_t>(LevelSize(image.format, width, height)) : RowPitch(image.format, width));
    Put32(*out, 0); // depth
    // Written even for a single level, where the flag is not set; DecodeDds arrives at 1 either
    // way.
    Put32(*out, levels);
    for (int i = 0; i < 11; ++i)
        Put32(*out, 0);
    Put32(*out, kPixelFormatSize);
    Put32(*out, four_cc ? kPfFourCc : masks.flags);
    Put32(*out, four_cc);
    Put32(*out, masks.bits);
    Put32(*out, masks.r);
    Put32(*out, masks.g);
    Put32(*out, masks.b);
    Put32(*out, masks.a);
    Put32(*out, kCapsTexture | (levels > 1 ? kCapsMipmap | kCapsComplex : 0));
    // These four words complete the header: 8 up to the mip count, 11 reserved, 8 of pixel format,
    // 1 of caps and 4 here make 32 words, or 128 bytes with the magic.
    for (int i = 0; i < 4; ++i)
        Put32(*out, 0); // caps 2-4, reserved
    for (const ImageLevel& level : image.levels) {
        uint32_t row = RowPitch(image.format, level.width);
        uint32_t rows = StoredRows(image.format, level.height);
        for (uint32_t y = 0; y < rows; ++y) {
            // Steps by the level's own pitch but copies only the row's bytes, so any padding in
            // memory stays out of the file. DecodeDds expects the rows packed like this.
            const uint8_t* src = level.bytes.data() + size_t{y} * level.pitch;
            out->insert(out->end(), src, src + row);
        }
    }
    return true;
}

} // namespace platform
