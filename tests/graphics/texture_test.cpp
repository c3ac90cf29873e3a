// Textures from image files, empty textures, locks and the alpha mask.

#include "tests/graphics/graphics_test_support.h"

#include "graphics/source/directx/direct_graphics_texture.h"

using platform::Format;

namespace {

using TextureTest = HeadlessGraphicsTest;

// Gives neighbouring pixels different colours, so a wrong row pitch or swapped axes show up. Each
// channel keeps the low eight bits only: (999, 599) gives red 0xe7, green 0x57 and blue 0x3e, and
// the pattern repeats every 256 pixels.
uint32_t TexturePattern(uint32_t x, uint32_t y)
{
    return 0xff000000u | (x & 0xff) << 16 | (y & 0xff) << 8 | ((x + y) & 0xff);
}

} // namespace

TEST_F(TextureTest, ImageKeepsItsSizeAndLocksGiveBgra)
{
    ASSERT_TRUE(StartWindow());
    // The first pixel is made red because the pattern is black at (0, 0), where the blue, green
    // and red bytes are equal and their order could not be told.
    const std::string png = MakePng(
        1000, 600, [](uint32_t x, uint32_t y) { return x == 0 && y == 0 ? 0xffff0000u : TexturePattern(x, y); });
    cMemoryStream stream = StreamOf(png);
    cDirectGraphicsTexture texture(stream, kPixelFormatNone, platform::Pool::kManaged);
    ASSERT_TRUE(texture.IsValid());
    EXPECT_EQ(texture.GetImageWidth(), 1000u);
    EXPECT_EQ(texture.GetImageHeight(), 600u);
    // The texture has exactly the picture's size; 1000 x 600 is not rounded up to powers of two.
    EXPECT_EQ(texture.GetDesc().width, 1000u);
    EXPECT_EQ(texture.GetDesc().height, 600u);
    EXPECT_EQ(texture.GetDesc().format, Format::kA8R8G8B8);
    EXPECT_EQ(texture.GetMatrix(), cMatrix::Identity());

    cLockedLevel locked = texture.Lock(0, false);
    ASSERT_NE(locked.bits, nullptr);
    EXPECT_EQ(locked.rows, 600u);
    // Red in B, G, R, A order.
    EXPECT_EQ(locked.bits[0], 0);
    EXPECT_EQ(locked.bits[1], 0);
    EXPECT_EQ(locked.bits[2], 255);
    EXPECT_EQ(locked.bits[3], 255);
    // The last pixel is reached through the pitch, so this also checks that the pitch and the row
    // order hold over the whole picture.
    EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), 999, 599), TexturePattern(999, 599));
    texture.Unlock(0);
}

TEST_F(TextureTest, EveryImageFileKindLoads)
{
    ASSERT_TRUE(StartWindow());
    const std::vector<uint8_t> bgra = MakeBgra(5, 3, TexturePattern);
    for (auto format : {platform::ImageFileFormat::kPng, platform::ImageFileFormat::kBmp,
                        platform::ImageFileFormat::kTga, platform::ImageFileFormat::kJpg}) {
        const std::string file = EncodeImage(5, 3, bgra, format);
        cDirectGraphicsTexture texture(file.data(), file.size(), kPixelFormatNone);
        ASSERT_TRUE(texture.IsValid()) << int(format);
        EXPECT_EQ(texture.GetImageWidth(), 5u);
        EXPECT_EQ(texture.GetImageHeight(), 3u);
        // The size is still checked for JPEG, but its pixels need not come back exactly.
        if (format == platform::ImageFileFormat::kJpg)
            continue; // lossy
        cLockedLevel locked = texture.Lock(0, false);
        EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), 4, 2), TexturePattern(4, 2)) << int(format);
        texture.Unlock(0);
    }

    // A requested format converts.
    const std::string png = EncodeImage(5, 3, bgra);
    // The source picture has alpha, yet the requested format decides what is stored, not the
    // format of the file.
    cDirectGraphicsTexture opaque(png.data(), png.size(), kPixelFormatR5G6B5);
    ASSERT_TRUE(opaque.IsValid());
    EXPECT_EQ(opaque.GetDesc().format, Format::kR5G6B5);
}

TEST_F(TextureTest, UnreadableDataLeavesAnEmptyTexture)
{
    ASSERT_TRUE(StartWindow());
    LogCapture log;
    const std::string junk = "not an image at all";
    cDirectGraphicsTexture texture(junk.data(), junk.size(), kPixelFormatNone);
    EXPECT_FALSE(texture.IsValid());
    // The message quotes only the first 16 characters of the data, which is why the excerpt ends
    // after "at ".
    EXPECT_EQ(log.Count("Loading image failed: it is text, no picture (it starts \"not an image at \")"), 1u);
    // A failure of a resource's picture names where the bytes came from.
    const cDirectGraphicsTexture named(junk.data(), junk.size(), kPixelFormatNone, platform::Pool::kManaged,
                                       "game_pack/textures/hall_bg.png");
    EXPECT_EQ(log.Count("Loading image failed: game_pack/textures/hall_bg.png: it is text"), 1u);
    // The calls from here on must all be harmless on a texture with nothing behind it: Lock gives
    // null bits, and Unlock and Fill do nothing that fails.
    EXPECT_EQ(texture.Lock(0, false).bits, nullptr);
    texture.Unlock(0);
    texture.Fill(0xffffffff);
    texture.Bind(0); // leaves stage 0 without a texture
    EXPECT_EQ(Device().GetTexture(0), nullptr);
}

TEST_F(TextureTest, EmptyTexturesFillAndLock)
{
    ASSERT_TRUE(StartWindow());
    LogCapture log;
    cDirectGraphicsTexture texture;
    EXPECT_FALSE(texture.IsValid());
    // A zero dimension is refused and logged once. The object stays usable, and the next
    // CreateEmpty on it succeeds.
    EXPECT_FALSE(texture.CreateEmpty(0, 4, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false));
    EXPECT_EQ(log.Count("Create texture failed( "), 1u);

    ASSERT_TRUE(texture.CreateEmpty(8, 4, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false));
    EXPECT_EQ(texture.GetImageWidth(), 8u);
    texture.Fill(0x80112233);
    cLockedLevel locked = texture.Lock(0, true);
    EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), 7, 3), 0x80112233u);
    texture.Unlock(0);

    // A level's lock gives that level's rows.
    cDirectGraphicsTexture chain;
    // Three levels are asked for; level 1 of 128 x 64 is 64 x 32.
    ASSERT_TRUE(chain.CreateWithUsage(128, 64, kPixelFormatA8R8G8B8, 3, 0, platform::Pool::kManaged));
    cLockedLevel level1 = chain.Lock(1, false);
    EXPECT_EQ(level1.rows, 32u);
    // The pitch is only bounded from below, since a row may be padded beyond its 64 pixels of four
    // bytes.
    EXPECT_GE(level1.pitch, 64 * 4);
    chain.Unlock(1);
    cDirectGraphicsTexture dxt;
    ASSERT_TRUE(dxt.CreateWithUsage(16, 16, kPixelFormatDXT1, 1, 0, platform::Pool::kManaged));
    // DXT1 stores blocks of 4 x 4 pixels, so 16 pixel rows are 4 rows of blocks. A loop over a
    // locked level must count these rows and not the height.
    EXPECT_EQ(dxt.Lock(0, false).rows, 4u); // block rows
    dxt.Unlock(0);

    // Swap exchanges everything.
    texture.Swap(chain);
    // The recorded image size and the GPU texture behind it have to change hands together,
    // otherwise the size would describe the wrong texture.
    EXPECT_EQ(texture.GetImageWidth(), 128u);
    EXPECT_EQ(chain.GetImageWidth(), 8u);
    EXPECT_EQ(texture.GetTexture()->GetLevelCount(), 3u);

    // Binding sets the texture and its matrix on the stage.
    texture.Bind(2);
    EXPECT_EQ(Device().GetTexture(2), texture.GetTexture());
    cDirectGraphicsTexture::Unbind(2);
    EXPECT_EQ(Device().GetTexture(2), nullptr);
}

// The mask's grey level, the mean of its three colour bytes, replaces the alpha of the colour
// texture. Only pixels covered by both pictures change, and their colour bytes stay as they were.
TEST_F(TextureTest, AlphaFromMaskCoversTheOverlapOnly)
{
    ASSERT_TRUE(StartWindow());
    cDirectGraphicsTexture color, mask;
    ASSERT_TRUE(color.CreateEmpty(4, 4, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false));
    ASSERT_TRUE(mask.CreateEmpty(2, 3, kPixelFormatX8R8G8B8, platform::Pool::kManaged, false));
    color.Fill(0xff112233);
    mask.Fill(0x00305a78); // bytes 120, 90, 48: mean 86 (0x56)
    // The sizes follow the textures: 4 x 4 for the colour and 2 x 3 for the mask. Six of the
    // sixteen pixels therefore get alpha 0x56, and the rest keep 0xff.
    ASSERT_TRUE(AlphaFromMask(*color.GetTexture(), *mask.GetTexture(), 4, 4, 2, 3));
    cLockedLevel locked = color.Lock(0, false);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), x, y), (x < 2 && y < 3) ? 0x56112233u : 0xff112233u)
                << x << "," << y;
    color.Unlock(0);

    // Alpha needs an alpha byte; the grey level needs three colour bytes.
    cDirectGraphicsTexture opaque, small;
    ASSERT_TRUE(opaque.CreateEmpty(4, 4, kPixelFormatX8R8G8B8, platform::Pool::kManaged, false));
    ASSERT_TRUE(small.CreateEmpty(4, 4, kPixelFormatR5G6B5, platform::Pool::kManaged, false));
    // X8R8G8B8 is refused as the target but accepted as the mask above, because the two roles need
    // different bytes. R5G6B5 fails as a mask, having no whole byte per colour.
    EXPECT_FALSE(AlphaFromMask(*opaque.GetTexture(), *mask.GetTexture(), 4, 4, 2, 3));
    EXPECT_FALSE(AlphaFromMask(*color.GetTexture(), *small.GetTexture(), 4, 4, 4, 4));
}

TEST_F(TextureTest, SavedTextureReadsBack)
{
    ASSERT_TRUE(StartWindow());
    const std::string png = MakePng(6, 4, TexturePattern);
    cDirectGraphicsTexture texture(png.data(), png.size(), kPixelFormatNone);
    cMemoryStream out;
    ASSERT_TRUE(SaveTextureToStream(texture, platform::ImageFileFormat::kPng, out));
    // The saved bytes are decoded by the ordinary loading path. PNG is lossless, so the pixel must
    // match exactly.
    cDirectGraphicsTexture again(out.GetData(), out.GetSize(), kPixelFormatNone);
    cLockedLevel locked = again.Lock(0, false);
    EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), 5, 3), TexturePattern(5, 3));
    again.Unlock(0);
    // A texture without content cannot be saved, and the call reports that by returning false.
    EXPECT_FALSE(SaveTextureToStream(cDirectGraphicsTexture(), platform::ImageFileFormat::kPng, out));
}
