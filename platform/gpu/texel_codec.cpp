/*
 * Converts texels between GPU formats and four bytes in the order blue, green, red, alpha.
 * DecodeToBgra takes plain formats pixel by pixel and DXT formats in 4 x 4 blocks; EncodeFromBgra
 * writes plain formats only. Both ask the matching Can function once before touching a row, so
 * those lists and the per-pixel switches have to agree. The GPU side is stepped by its pitch,
 * while the BGRA side has no gap between rows. All memory belongs to the caller.
 */
#include "platform/gpu/texel_codec.h"

#include <cstring>

#include "platform/gpu/format_info.h"

namespace platform {

namespace {

uint16_t Read16(const uint8_t* p)
{
    // Built from single bytes, low one first, so the pointer needs no alignment and the host's
    // byte order does not matter.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Write16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
// Expands an n-bit channel to 8 bits by bit replication.
uint8_t Expand(uint32_t v, int bits)
{
    // The top bits are repeated below, so the full range is reached: 5-bit 31 becomes 248 | 7 =
    // 255, and 16 becomes 128 | 4 = 132. For 4 bits, times 17 does the same: 10 becomes 170.
    switch (bits) {
    case 1: return v ? 255 : 0;
    case 4: return static_cast<uint8_t>(v * 17);
    case 5: return static_cast<uint8_t>((v << 3) | (v >> 2));
    case 6: return static_cast<uint8_t>((v << 2) | (v >> 4));
    default: return static_cast<uint8_t>(v);
    }
}
// Scales to the n-bit range and rounds to nearest, 127 being half the divisor. For 5 bits, 128
// gives 4095 / 255 = 16. A value widened by Expand comes back unchanged.
uint32_t Reduce(uint8_t v, int bits)
{
    return (v * ((1u << bits) - 1) + 127) / 255;
}

// Formats without alpha decode as opaque. An unlisted format yields four zero bytes and no error,
// which is why DecodeToBgra checks the format first.
void DecodePixel(Format format, const uint8_t* s, uint8_t* d)
{
    switch (format) {
    case Format::kA8R8G8B8: memcpy(d, s, 4); break;
    case Format::kX8R8G8B8:
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
        break;
    case Format::kA8B8G8R8:
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = s[3];
        break;
    case Format::kX8B8G8R8:
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = 255;
        break;
    case Format::kR8G8B8:
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
        break;
    case Format::kR5G6B5: {
        uint16_t v = Read16(s);
        // Blue sits in the lowest bits and red in the highest: 0xF800 gives blue 0, green 0, red
        // 255.
        d[0] = Expand(v & 31, 5);
        d[1] = Expand((v >> 5) & 63, 6);
        d[2] = Expand(v >> 11, 5);
        d[3] = 255;
        break;
    }
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5: {
        uint16_t v = Read16(s);
        d[0] = Expand(v & 31, 5);
        d[1] = Expand((v >> 5) & 31, 5);
        d[2] = Expand((v >> 10) & 31, 5);
        // The two formats differ only here: the top bit is alpha in one and ignored in the other.
        d[3] = format == Format::kA1R5G5B5 ? Expand(v >> 15, 1) : 255;
        break;
    }
    case Format::kX4R4G4B4:
    case Format::kA4R4G4B4: {
        uint16_t v = Read16(s);
        d[0] = Expand(v & 15, 4);
        d[1] = Expand((v >> 4) & 15, 4);
        d[2] = Expand((v >> 8) & 15, 4);
        d[3] = format == Format::kA4R4G4B4 ? Expand(v >> 12, 4) : 255;
        break;
    }
    case Format::kA8:
        d[0] = d[1] = d[2] = 0;
        d[3] = s[0];
        break;
    case Format::kL8:
        d[0] = d[1] = d[2] = s[0];
        d[3] = 255;
        break;
    case Format::kA8L8:
        d[0] = d[1] = d[2] = s[0];
        d[3] = s[1];
        break;
    case Format::kL16:
        // The second byte is the high half of the 16-bit value; the low half is dropped, so 0x80FF
        // becomes 128.
        d[0] = d[1] = d[2] = s[1];
        d[3] = 255;
        break;
    case Format::kA16B16G16R16:
        // The 16-bit channels lie in the order red, green, blue, alpha, low byte first, so the odd
        // bytes are the high halves and blue's is byte 5.
        d[0] = s[5];
        d[1] = s[3];
        d[2] = s[1];
        d[3] = s[7];
        break;
    default: memset(d, 0, 4); break;
    }
}

void Color565(uint16_t v, uint8_t* bgr)
{
    bgr[0] = Expand(v & 31, 5);
    bgr[1] = Expand((v >> 5) & 63, 6);
    bgr[2] = Expand(v >> 11, 5);
}

} // namespace

// A plain format added here also needs a case in DecodePixel, or it would decode to zeros and
// still report success.
bool CanDecodeToBgra(Format format)
{
    switch (format) {
    case Format::kA8R8G8B8:
    case Format::kX8R8G8B8:
    case Format::kA8B8G8R8:
    case Format::kX8B8G8R8:
    case Format::kR8G8B8:
    case Format::kR5G6B5:
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5:
    case Format::kX4R4G4B4:
    case Format::kA4R4G4B4:
    case Format::kA8:
    case Format::kL8:
    case Format::kA8L8:
    case Format::kL16:
    case Format::kA16B16G16R16:
    case Format::kDxt1:
    case Format::kDxt3:
    case Format::kDxt5: return true;
    default: return false;
    }
}

// Narrower than the decoding list: the 16-bit-per-channel and DXT formats can be read but not
// written.
bool CanEncodeFromBgra(Format format)
{
    switch (format) {
    case Format::kA8R8G8B8:
    case Format::kX8R8G8B8:
    case Format::kA8B8G8R8:
    case Format::kX8B8G8R8:
    case Format::kR8G8B8:
    case Format::kR5G6B5:
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5:
    case Format::kX4R4G4B4:
    case Format::kA4R4G4B4:
    case Format::kA8:
    case Format::kL8:
    case Format::kA8L8: return true;
    default: return false;
    }
}

void DecodeDxtBlock(Format format, const uint8_t* block, uint8_t out[64])
{
    // DXT3 and DXT5 blocks begin with 8 bytes of alpha, and the colour part follows.
    const uint8_t* colour = format == Format::kDxt1 ? block : block + 8;
    uint16_t c0 = Read16(colour), c1 = Read16(colour + 2);
    uint8_t palette[4][4];
    Color565(c0, palette[0]);
    Color565(c1, palette[1]);
    palette[0][3] = palette[1][3] = 255;
    // In DXT1 the order of the two packed endpoints selects the mode: c0 above c1 gives four
    // colours, otherwise three and a transparent black. The other formats use four whatever the
    // order.
    bool four_colour = format != Format::kDxt1 || c0 > c1;
    for (int c = 0; c < 3; ++c) {
        if (four_colour) {
            // Adding 1 before dividing rounds to nearest: endpoints 255 and 0 give 170 and 85.
            palette[2][c] = static_cast<uint8_t>((2 * palette[0][c] + palette[1][c] + 1) / 3);
            palette[3][c] = static_cast<uint8_t>((palette[0][c] + 2 * palette[1][c] + 1) / 3);
        } else {
            palette[2][c] = static_cast<uint8_t>((palette[0][c] + palette[1][c]) / 2);
            palette[3][c] = 0;
        }
    }
    palette[2][3] = 255;
    palette[3][3] = four_colour ? 255 : 0;
    // Two bits per texel, the first texel lowest. The last byte is widened to unsigned first, so
    // that its shift cannot run into the sign bit of an int.
    uint32_t indices = colour[4] | (colour[5] << 8) | (colour[6] << 16) | (uint32_t{colour[7]} << 24);
    for (int i = 0; i < 16; ++i)
        memcpy(out + i * 4, palette[(indices >> (2 * i)) & 3], 4);

    if (format == Format::kDxt3) {
        for (int i = 0; i < 16; ++i) {
            // Two texels share a byte, the even one in the low half: texel 3 reads the high half
            // of byte 1.
            uint8_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 15;
            out[i * 4 + 3] = Expand(nibble, 4);
        }
    } else if (format == Format::kDxt5) {
        uint8_t a[8];
        a[0] = block[0];
        a[1] = block[1];
        // Here too the endpoint order selects the mode: six steps between the endpoints, or four
        // steps plus fixed 0 and 255. With 255 and 0, the first step is (6 * 255 + 3) / 7 = 219.
        if (a[0] > a[1]) {
            for (int i = 1; i < 7; ++i)
                a[i + 1] = static_cast<uint8_t>(((7 - i) * a[0] + i * a[1] + 3) / 7);
        } else {
            for (int i = 1; i < 5; ++i)
                a[i + 1] = static_cast<uint8_t>(((5 - i) * a[0] + i * a[1] + 2) / 5);
            a[6] = 0;
            a[7] = 255;
        }
        // The 3-bit indices cross byte borders (texel 5 uses bits 15 to 17), so all six bytes are
        // joined before any is read.
        uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= uint64_t{block[2 + i]} << (8 * i);
        for (int i = 0; i < 16; ++i)
            out[i * 4 + 3] = a[(bits >> (3 * i)) & 7];
    }
}

bool DecodeToBgra(Format format, const uint8_t* src, uint32_t pitch, uint32_t width, uint32_t height, uint8_t* dst)
{
    if (!CanDecodeToBgra(format))
        return false;
    if (IsCompressed(format)) {
        uint32_t block_bytes = GetFormatInfo(format).blockBytes;
        uint8_t pixels[64];
        // Sizes round up to whole blocks, and pitch is the distance between block rows: a 5 x 10
        // image has 2 blocks across and 3 down.
        for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
            for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
                // Decoded into a scratch block first, because at the right and bottom edges only
                // the texels inside the image may be written to dst.
                DecodeDxtBlock(format, src + by * pitch + bx * block_bytes, pixels);
                for (uint32_t y = 0; y < 4 && by * 4 + y < height; ++y) {
                    for (uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x) {
                        memcpy(dst + ((by * 4 + y) * size_t{width} + bx * 4 + x) * 4, pixels + (y * 4 + x) * 4, 4);
                    }
                }
            }
        }
        return true;
    }
    uint32_t bpp = BytesPerPixel(format);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = src + size_t{y} * pitch;
        for (uint32_t x = 0; x < width; ++x)
            DecodePixel(format, row + x * bpp, dst + (size_t{y} * width + x) * 4);
    }
    return true;
}

// Returns false and leaves `d` untouched for a format it cannot write. EncodeFromBgra has already
// checked the format, so it ignores the result.
bool EncodePixel(Format format, const uint8_t bgra[4], uint8_t* d)
{
    const uint8_t b = bgra[0], g = bgra[1], r = bgra[2], a = bgra[3];
    switch (format) {
    case Format::kA8R8G8B8: memcpy(d, bgra, 4); return true;
    case Format::kX8R8G8B8:
        d[0] = b;
        d[1] = g;
        d[2] = r;
        d[3] = 255;
        return true;
    case Format::kA8B8G8R8:
        d[0] = r;
        d[1] = g;
        d[2] = b;
        d[3] = a;
        return true;
    case Format::kX8B8G8R8:
        d[0] = r;
        d[1] = g;
        d[2] = b;
        d[3] = 255;
        return true;
    case Format::kR8G8B8:
        d[0] = b;
        d[1] = g;
        d[2] = r;
        return true;
    case Format::kR5G6B5: Write16(d, (Reduce(r, 5) << 11) | (Reduce(g, 6) << 5) | Reduce(b, 5)); return true;
    case Format::kX1R5G5B5:
    case Format::kA1R5G5B5: {
        // Alpha is cut at the middle, 127 giving 0 and 128 giving 1. The format without alpha gets
        // its spare bit set.
        uint32_t top = format == Format::kX1R5G5B5 ? 1 : (a >= 128 ? 1 : 0);
        Write16(d, (top << 15) | (Reduce(r, 5) << 10) | (Reduce(g, 5) << 5) | Reduce(b, 5));
        return true;
    }
    case Format::kX4R4G4B4:
    case Format::kA4R4G4B4: {
        uint32_t top = format == Format::kX4R4G4B4 ? 15 : Reduce(a, 4);
        Write16(d, (top << 12) | (Reduce(r, 4) << 8) | (Reduce(g, 4) << 4) | Reduce(b, 4));
        return true;
    }
    case Format::kA8: d[0] = a; return true;
    // Luminance by the usual weights, rounded.
    case Format::kL8: d[0] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29 + 128) >> 8); return true;
    case Format::kA8L8:
        // The weights add up to 256, so white stays 255 after the shift.
        d[0] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29 + 128) >> 8);
        d[1] = a;
        return true;
    default: return false;
    }
}

bool EncodeFromBgra(Format format, const uint8_t* bgra, uint32_t width, uint32_t height, uint8_t* dst, uint32_t pitch)
{
    if (!CanEncodeFromBgra(format))
        return false;
    uint32_t bpp = BytesPerPixel(format);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Only the pixels are written; bytes between the end of a row and the next pitch step
            // keep what they held.
            EncodePixel(format, bgra + (size_t{y} * width + x) * 4, dst + size_t{y} * pitch + x * bpp);
        }
    }
    return true;
}

} // namespace platform
