// Legacy PVR files, built byte by byte, through the reader and into
// textures.

#include "tests/graphics/graphics_test_support.h"

#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/pvr_image.h"
#include "graphics/source/directx/pvrtc_decoder.h"

namespace {

constexpr uint32_t kMipMaps = 0x100;
constexpr uint32_t kTwiddled = 0x200;
constexpr uint32_t kCubeMap = 0x1000;

struct PvrHeader {
    uint32_t headerSize = 52;
    uint32_t width = 2;
    uint32_t height = 2;
    uint32_t mipMaps = 0;
    uint32_t flags = cPvrImage::kRgba8888;
    uint32_t dataSize = 16;
    uint32_t bitsPerPixel = 32;
    uint32_t surfaces = 0;
};

std::string Pvr(const PvrHeader& h, const std::string& data)
{
    ByteWriter w;
    w.U32(h.headerSize).U32(h.height).U32(h.width).U32(h.mipMaps).U32(h.flags).U32(h.dataSize).U32(h.bitsPerPixel);
    w.U32(0).U32(0).U32(0).U32(0); // masks
    if (h.headerSize == 52)
        w.U32(0x21525650).U32(h.surfaces);
    w.Bytes(data);
    return w.Str();
}

std::string Repeat(const std::string& unit, size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += unit;
    return s;
}

// A PVRTC block: 32 bits of modulation, then the colour word (B high, A low
// with the mode in bit 0).
std::string PvrtcBlock(uint32_t modulation, uint16_t colorA, uint16_t colorB)
{
    ByteWriter w;
    w.U32(modulation).U32(uint32_t(colorB) << 16 | colorA);
    return w.Str();
}

constexpr uint16_t kOpaqueRedA = 0x8000 | (31 << 10);  // colour A: r 31, g 0, b 0
constexpr uint16_t kOpaqueBlueB = 0x8000 | 31;         // colour B: b 31
constexpr uint16_t kOpaqueGreenA = 0x8000 | (31 << 5); // colour A: g 31

bool Parse(cPvrImage& image, const std::string& file)
{
    return image.Parse(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}

using PvrTextureTest = HeadlessGraphicsTest;

} // namespace

TEST(PvrImage, HeaderVersionsAndRefusals)
{
    const std::string pixels = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10";
    struct Case {
        const char* what;
        PvrHeader header;
        std::string data;
        bool accepted;
    } cases[] = {
        {"version 2, surface count 0: one surface", {}, pixels, true},
        {"version 1", {.headerSize = 44}, pixels, true},
        {"header size 40", {.headerSize = 40}, pixels, false},
        {"twiddled 8888", {.flags = cPvrImage::kRgba8888 | kTwiddled}, pixels, false},
        {"cube map", {.flags = cPvrImage::kRgba8888 | kCubeMap}, Repeat(pixels, 6), false},
        {"type 20", {.flags = 20, .bitsPerPixel = 16}, pixels, false},
        {"truncated", {}, pixels.substr(0, 15), false},
        {"width 0", {.width = 0}, pixels, false},
        {"width beyond the cap", {.width = 20000, .height = 1}, std::string(80000, '\0'), false},
        {"two surfaces", {.surfaces = 2}, Repeat(pixels, 2), true},
        {"two surfaces, the second truncated", {.surfaces = 2}, pixels + "abc", false},
        {"twiddled PVRTC",
         {.width = 4, .height = 4, .flags = cPvrImage::kPvrtc4 | kTwiddled, .dataSize = 32, .bitsPerPixel = 4},
         Repeat(PvrtcBlock(0, kOpaqueRedA, kOpaqueBlueB), 4),
         true},
        // A 4 x 4 level at 4 bpp occupies max(4, 8) x max(4, 8) x 4 bits.
        {"PVRTC 4x4 short of 32 bytes",
         {.width = 4, .height = 4, .flags = cPvrImage::kPvrtc4, .bitsPerPixel = 4},
         std::string(31, '\0'),
         false},
        // The header's bit count does not decide how much is read.
        {"bits per pixel misstated", {.bitsPerPixel = 8}, pixels.substr(0, 8), false},
    };
    for (const Case& c : cases) {
        cPvrImage image;
        EXPECT_EQ(Parse(image, Pvr(c.header, c.data)), c.accepted) << c.what;
    }
    cPvrImage image;
    EXPECT_FALSE(image.Parse(nullptr, 0));
    ASSERT_TRUE(Parse(image, Pvr({.surfaces = 2}, Repeat(pixels, 2))));
    EXPECT_EQ(image.GetLevelCount(), 2u);
}

TEST(PvrImage, LevelTableHoldsSixteen)
{
    // A 1 x 1 chain: every level is 4 bytes.
    PvrHeader h{.width = 1, .height = 1, .flags = cPvrImage::kRgba8888 | kMipMaps, .dataSize = 64};
    h.mipMaps = 15;
    cPvrImage image;
    ASSERT_TRUE(Parse(image, Pvr(h, std::string(64, 'x'))));
    EXPECT_EQ(image.GetLevelCount(), 16u);
    h.mipMaps = 16;
    EXPECT_FALSE(Parse(image, Pvr(h, std::string(68, 'x'))));
    // Levels of all surfaces count together.
    h.mipMaps = 7;
    h.surfaces = 3;
    EXPECT_FALSE(Parse(image, Pvr(h, std::string(96, 'x'))));
    EXPECT_EQ(image.GetLevelCount(), 0u);
}

TEST(Pvrtc, SolidBlocksDecodeToTheirColour)
{
    struct Case {
        const char* what;
        uint32_t modulation;
        uint16_t a, b;
        uint8_t rgba[4];
    } cases[] = {
        {"modulation 0: colour A", 0x00000000, kOpaqueRedA, kOpaqueBlueB, {255, 0, 0, 255}},
        {"modulation 3: colour B", 0xffffffff, kOpaqueRedA, kOpaqueBlueB, {0, 0, 255, 255}},
        // Translucent A: alpha 3 bits (7), r 4 bits (15), g 0, b 3 bits (7).
        {"translucent colour A", 0, uint16_t(7 << 12 | 15 << 8 | 7 << 1), kOpaqueBlueB, {255, 0, 255, 238}},
        // Punch-through mode (bit 0 of A): value 2 is half way and clear.
        {"punch-through", 0xaaaaaaaa, uint16_t(kOpaqueRedA | 1), kOpaqueBlueB, {127, 0, 127, 0}},
    };
    for (const Case& c : cases) {
        const std::string data = Repeat(PvrtcBlock(c.modulation, c.a, c.b), 4);
        std::vector<uint8_t> out(4 * 4 * 4);
        ASSERT_TRUE(
            DecompressPvrtc(reinterpret_cast<const uint8_t*>(data.data()), data.size(), 4, 4, false, out.data()))
            << c.what;
        for (size_t p = 0; p < 16; ++p)
            for (int ch = 0; ch < 4; ++ch)
                ASSERT_NEAR(out[p * 4 + ch], c.rgba[ch], 1) << c.what << " pixel " << p << " channel " << ch;
    }

    // 2 bpp: 8 x 4 blocks, one modulation bit a pixel.
    const std::string two = Repeat(PvrtcBlock(0xffffffff, kOpaqueRedA, uint16_t(0x8000 | 31 << 5)), 4);
    std::vector<uint8_t> out(16 * 8 * 4);
    ASSERT_EQ(PvrtcLevelBytes(16, 8, true), 32u);
    ASSERT_TRUE(DecompressPvrtc(reinterpret_cast<const uint8_t*>(two.data()), two.size(), 16, 8, true, out.data()));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 255);
    EXPECT_EQ(out[3], 255);

    // Non-power-of-two sizes and short data are refused.
    EXPECT_FALSE(DecompressPvrtc(reinterpret_cast<const uint8_t*>(two.data()), two.size(), 12, 8, true, out.data()));
    EXPECT_FALSE(DecompressPvrtc(reinterpret_cast<const uint8_t*>(two.data()), 31, 16, 8, true, out.data()));
}

TEST(Pvrtc, BlocksLieInTwiddledOrder)
{
    // 16 x 16 pixels at 4 bpp: 4 x 4 blocks. Block i of the file is opaque
    // colour A with red 2i and green 31 - i.
    std::string data;
    for (uint16_t i = 0; i < 16; ++i)
        data += PvrtcBlock(0, uint16_t(0x8000 | (2 * i) << 10 | (31 - i) << 5), kOpaqueBlueB);
    std::vector<uint8_t> out(16 * 16 * 4);
    ASSERT_TRUE(DecompressPvrtc(reinterpret_cast<const uint8_t*>(data.data()), data.size(), 16, 16, false, out.data()));
    auto expand = [](int v) { return (v << 3) | (v >> 2); };
    // At a block's centre pixel the block's own colour holds alone.
    struct Case {
        uint32_t bx, by, index;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}, {2, 0, 8}, {2, 3, 13}, {3, 3, 15}};
    for (const Case& c : cases) {
        const uint8_t* p = &out[((c.by * 4 + 2) * 16 + c.bx * 4 + 2) * 4];
        EXPECT_EQ(p[0], expand(int(2 * c.index))) << c.bx << "," << c.by;
        EXPECT_EQ(p[1], expand(int(31 - c.index))) << c.bx << "," << c.by;
    }
    // Between two centres the colours blend.
    const uint8_t* between = &out[((0 * 4 + 2) * 16 + 4) * 4];
    EXPECT_EQ(between[0], (expand(0) + expand(4) + 1) / 2);
}

TEST_F(PvrTextureTest, LevelsConvertIntoTheirFormats)
{
    ASSERT_TRUE(StartWindow());
    struct Case {
        const char* what;
        uint32_t type, bits;
        std::string pixel; // one pixel as stored in the file
        platform::Format format;
        std::string texel; // the same pixel in the texture
    } cases[] = {
        {"8888: R G B A to B G R A", cPvrImage::kRgba8888, 32, "\x10\x20\x30\x40", platform::Format::kA8R8G8B8,
         "\x30\x20\x10\x40"},
        {"4444: alpha to the top", cPvrImage::kRgba4444, 16, std::string("\x0f\xf0", 2), platform::Format::kA4R4G4B4,
         std::string("\x00\xff", 2)},
        {"5551: alpha bit to the top", cPvrImage::kRgba5551, 16, std::string("\x01\xf8", 2),
         platform::Format::kA1R5G5B5, std::string("\x00\xfc", 2)},
        {"565 as it is", cPvrImage::kRgb565, 16, "\x1f\xf8", platform::Format::kR5G6B5, "\x1f\xf8"},
        {"888: R G B to B G R", cPvrImage::kRgb888, 24, "\x01\x02\x03", platform::Format::kR8G8B8, "\x03\x02\x01"},
        {"intensity", cPvrImage::kIntensity8, 8, "\x7f", platform::Format::kL8, "\x7f"},
        {"intensity and alpha to grey", cPvrImage::kAlphaIntensity88, 16, "\x32\xc8", platform::Format::kA8R8G8B8,
         "\x32\x32\x32\xc8"},
    };
    for (const Case& c : cases) {
        // 3 x 2 pixels: rows whose width is not a multiple of four bytes.
        const std::string data = Repeat(c.pixel, 6);
        const std::string file =
            Pvr({.width = 3, .height = 2, .flags = c.type, .dataSize = uint32_t(data.size()), .bitsPerPixel = c.bits},
                data);
        cDirectGraphicsTexture texture;
        ASSERT_TRUE(texture.LoadPvr(file.data(), file.size())) << c.what;
        EXPECT_EQ(texture.GetDesc().format, c.format) << c.what;
        EXPECT_EQ(texture.GetImageWidth(), 3u);
        EXPECT_EQ(texture.GetMatrix(), cMatrix::Identity());
        cLockedLevel locked = texture.Lock(0, false);
        ASSERT_NE(locked.bits, nullptr);
        EXPECT_EQ(locked.rows, 2u);
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 3; ++x)
                EXPECT_EQ(std::string(reinterpret_cast<char*>(locked.bits) + y * locked.pitch + x * c.texel.size(),
                                      c.texel.size()),
                          c.texel)
                    << c.what << " at " << x << "," << y;
        texture.Unlock(0);
    }
}

TEST_F(PvrTextureTest, MipChainAndThePvrFallbackOfImageData)
{
    ASSERT_TRUE(StartWindow());
    // 4 x 4, 2 x 2, 1 x 1 of 8888: level n filled with byte n + 1.
    const std::string data = std::string(64, '\x01') + std::string(16, '\x02') + std::string(4, '\x03');
    const std::string file =
        Pvr({.width = 4, .height = 4, .mipMaps = 2, .flags = cPvrImage::kRgba8888 | kMipMaps, .dataSize = 84}, data);
    // Image data that the image readers refuse falls back to the PVR reader.
    cDirectGraphicsTexture texture(file.data(), file.size(), kPixelFormatNone);
    ASSERT_TRUE(texture.IsValid());
    EXPECT_EQ(texture.GetTexture()->GetLevelCount(), 3u);
    cLockedLevel level1 = texture.Lock(1, false);
    EXPECT_EQ(level1.rows, 2u);
    EXPECT_EQ(level1.bits[0], 2);
    texture.Unlock(1);
    cLockedLevel level2 = texture.Lock(2, false);
    EXPECT_EQ(level2.rows, 1u);
    EXPECT_EQ(level2.bits[3], 3);
    texture.Unlock(2);

    // A solid PVRTC file becomes an A8R8G8B8 texture of its colour.
    const std::string pvrtc =
        Pvr({.width = 8, .height = 8, .flags = cPvrImage::kPvrtc4 | kTwiddled, .dataSize = 32, .bitsPerPixel = 4},
            Repeat(PvrtcBlock(0, kOpaqueGreenA, kOpaqueBlueB), 4));
    cDirectGraphicsTexture green(pvrtc.data(), pvrtc.size(), kPixelFormatNone);
    ASSERT_TRUE(green.IsValid());
    EXPECT_EQ(green.GetDesc().format, platform::Format::kA8R8G8B8);
    cLockedLevel locked = green.Lock(0, false);
    EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), 5, 7), 0xff00ff00u);
    green.Unlock(0);

    // Two surfaces do not make a mip chain: no texture.
    cDirectGraphicsTexture two;
    const std::string surfaces = Pvr({.surfaces = 2}, std::string(32, '\x05'));
    EXPECT_FALSE(two.LoadPvr(surfaces.data(), surfaces.size()));
    EXPECT_FALSE(two.IsValid());
}
