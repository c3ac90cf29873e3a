// cftool image: texture files through the texture resources into PNG.

#include "tests/graphics/graphics_test_support.h"

#include "graphics/source/directx/direct_graphics_texture.h"

namespace {

using CftoolImageTest = HeadlessGraphicsTest;

// An opaque colour that tells its own position: red is x * 30, green y * 40, blue a constant 7.
// Pixel (6, 4) gives 0xffb4a007. Red stays within its byte up to x 8, green up to y 6.
uint32_t ImagePattern(uint32_t x, uint32_t y)
{
    return 0xff000000u | (x * 30) << 16 | (y * 40) << 8 | 7;
}

} // namespace

TEST_F(CftoolImageTest, WritesTextureFilesAsPng)
{
    TempFolder folder;
    const std::string png = MakePng(7, 5, ImagePattern);
    WriteWholeFile(folder.File("plain.PNG"), png);
    WriteWholeFile(folder.File("picture.bmp"),
                   EncodeImage(7, 5, MakeBgra(7, 5, ImagePattern), platform::ImageFileFormat::kBmp));
    // Two PNG files, each after its length: first the picture, then a grey mask. The mask's level
    // 0x40 is expected as the alpha of every pixel checked.
    ByteWriter ctex;
    ctex.U32(uint32_t(png.size())).Bytes(png);
    const std::string mask = MakePng(7, 5, [](uint32_t, uint32_t) { return 0xff404040u; });
    ctex.U32(uint32_t(mask.size())).Bytes(mask);
    WriteWholeFile(folder.File("masked.ctex"), ctex.Str());
    ByteWriter pvr;
    pvr.U32(44).U32(1).U32(2).U32(0).U32(18).U32(8).U32(32).U32(0).U32(0).U32(0).U32(0);
    // Two pixels with bytes in the order red, green, blue, alpha, so 00 ff 00 80 reads as ARGB
    // 0x8000ff00. The explicit length is needed because a zero byte would otherwise end the
    // string.
    pvr.Bytes(std::string("\xff\x00\x00\xff\x00\xff\x00\x80", 8));
    WriteWholeFile(folder.File("legacy.pvr"), pvr.Str());

    ASSERT_TRUE(StartWindow());
    struct Case {
        const char* file;
        uint32_t width, height;
        uint32_t first, last; // ARGB of the first and the last pixel
    } cases[] = {
        {"plain.PNG", 7, 5, ImagePattern(0, 0), ImagePattern(6, 4)},
        {"picture.bmp", 7, 5, ImagePattern(0, 0), ImagePattern(6, 4)},
        {"masked.ctex", 7, 5, (ImagePattern(0, 0) & 0xffffff) | 0x40000000u,
         (ImagePattern(6, 4) & 0xffffff) | 0x40000000u},
        {"legacy.pvr", 2, 1, 0xffff0000u, 0x8000ff00u},
    };
    for (const Case& c : cases) {
        std::string out, err;
        const int code = RunCftool(folder, std::string("image ") + c.file + " out.png", &out, &err);
        // Without the tool there is nothing to test, so the whole test is skipped, not failed.
        if (code == -1)
            GTEST_SKIP() << "cftool not built";
        ASSERT_EQ(code, 0) << c.file << ": " << err;
        const std::string written = ReadWholeFile(folder.File("out.png"));
        // Reads the PNG back through the texture class, so size and corner pixels are compared
        // after a full round trip.
        cDirectGraphicsTexture texture(written.data(), written.size(), kPixelFormatNone);
        ASSERT_TRUE(texture.IsValid()) << c.file;
        EXPECT_EQ(texture.GetImageWidth(), c.width) << c.file;
        EXPECT_EQ(texture.GetImageHeight(), c.height) << c.file;
        cLockedLevel locked = texture.Lock(0, false);
        // Rows are found by the pitch, which may be larger than width * 4.
        EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), 0, 0), c.first) << c.file;
        EXPECT_EQ(ArgbAt(locked.bits, size_t(locked.pitch), c.width - 1, c.height - 1), c.last) << c.file;
        texture.Unlock(0);
    }

    // The name passes as a texture file and the content fails; notes.txt is already refused as a
    // type. The messages differ, the exit code is 1 for both.
    WriteWholeFile(folder.File("broken.tga"), "not a picture");
    WriteWholeFile(folder.File("notes.txt"), "text");
    std::string err;
    EXPECT_EQ(RunCftool(folder, "image broken.tga out.png", nullptr, &err), 1);
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_EQ(RunCftool(folder, "image notes.txt out.png", nullptr, &err), 1);
    EXPECT_NE(err.find("not a texture file"), std::string::npos) << err;
    EXPECT_EQ(RunCftool(folder, "image missing.png out.png", nullptr, &err), 1);
    EXPECT_NE(err.find("cannot open"), std::string::npos) << err;
    // Missing arguments give 2, apart from the 1 for a file that fails.
    EXPECT_EQ(RunCftool(folder, "image", nullptr, &err), 2);
}
