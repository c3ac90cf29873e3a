/*
 * Loads image files from memory into textures on a headless GPU device and compares the stored
 * bytes. Fixtures are either built byte by byte, to control headers and damage, or made by
 * encoding a generated BGRA image. The fixture's Load sends a file through the loader and Level
 * copies a texture level back out through a read-only lock. The cases cover format choice,
 * decoding, alpha, colour keys, mip levels, padding, refusal of bad data and saving.
 */
#include "platform/d3dx/texture_loader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gpu/format_info.h"
#include "platform/gpu/headless_gpu.h"

namespace platform {
namespace {

// Little-endian fixture writer.
struct Bytes {
    std::vector<uint8_t> data;
    // Returns the object itself so that writes chain in file order.
    Bytes& u8(uint8_t v)
    {
        data.push_back(v);
        return *this;
    }
    // Low byte first: 0x1234 is stored as 34 12, and u32 builds on this for the same order.
    Bytes& u16(uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
    // Writes no terminating zero, so a four-letter tag takes exactly four bytes.
    Bytes& text(const char* s)
    {
        while (*s)
            u8(static_cast<uint8_t>(*s++));
        return *this;
    }
    Bytes& zeros(size_t n)
    {
        data.insert(data.end(), n, 0);
        return *this;
    }
};

// A DDS header: FourCC when `four_cc` is set, else the masks.
Bytes DdsHeader(uint32_t width, uint32_t height, uint32_t levels, uint32_t pf_flags, const char* four_cc, uint32_t bits,
                uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    // Comes to 128 bytes, the 4-byte tag plus a 124-byte header, with height stored before width.
    // Pixel data is appended straight after it.
    Bytes out;
    out.text("DDS ")
        .u32(124)
        .u32(0x1007 | (levels > 1 ? 0x20000 : 0))
        .u32(height)
        .u32(width)
        .u32(0)
        .u32(0)
        .u32(levels)
        .zeros(44)
        .u32(32)
        .u32(pf_flags);
    // Either branch must write four bytes, or the masks that follow would shift; four_cc therefore
    // has to be four characters long.
    if (four_cc)
        out.text(four_cc);
    else
        out.u32(0);
    out.u32(bits).u32(r).u32(g).u32(b).u32(a).u32(0x1000).zeros(16);
    return out;
}

// Builds a tightly packed image whose channels vary with position, so swapped rows, columns or
// channels show up in a byte comparison. Values wrap at 256 on wide images. Alpha is 255 - x, so
// lost alpha shows as well.
DecodedImage Bgra(uint32_t width, uint32_t height, uint32_t seed)
{
    DecodedImage image;
    image.format = Format::kA8R8G8B8;
    image.levels.assign(1, {width, height, width * 4, {}});
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t px[4] = {uint8_t(x * 7 + seed), uint8_t(y * 5), uint8_t(x + y), uint8_t(255 - x)};
            image.levels[0].bytes.insert(image.levels[0].bytes.end(), px, px + 4);
        }
    }
    return image;
}

class TextureLoaderTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so tests can use mDevice without
    // checking it.
    void SetUp() override
    {
        PresentParameters p;
        ASSERT_EQ(mSystem.CreateDevice(&p, kCreateHardwareVertexProcessing, &mDevice), GpuResult::kOk);
    }

    // The defaults ask for one level at the file's own size. One size value serves as both width
    // and height, and no filter is requested, so a larger texture is padded rather than stretched.
    // The result code is passed back for tests that expect a failure.
    GpuResult Load(const std::vector<uint8_t>& file, Format format, std::shared_ptr<GpuTexture>* out,
                   ImageInfo* info = nullptr, uint32_t levels = 1, uint32_t key = 0,
                   uint32_t size = kImageSizeDefaultNonPow2)
    {
        return CreateTextureFromFileInMemoryEx(*mDevice, file.data(), file.size(), size, size, levels, 0, format,
                                               Pool::kManaged, kImageFilterNone, kImageFilterNone, key, info, out);
    }

    std::vector<uint8_t> Level(GpuTexture& t, uint32_t level)
    {
        LockedRect r;
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(t.LockRect(level, &r, nullptr, kLockReadOnly), GpuResult::kOk);
        SurfaceDesc d;
        t.GetLevelDesc(level, &d);
        const auto* p = static_cast<const uint8_t*>(r.bits);
        // Copies while the lock is held. StoredRows counts rows as stored, which for block formats
        // means rows of blocks: an 8x4 DXT1 level is one row of two 8-byte blocks, 16 bytes. The
        // whole pitch is copied, so comparing with packed pixels relies on rows having no padding.
        std::vector<uint8_t> out(p, p + size_t(r.pitch) * StoredRows(d.format, d.height));
        t.UnlockRect(level);
        return out;
    }

    // Declared before the device, so it is destroyed after it.
    HeadlessGpuSystem mSystem;
    std::unique_ptr<GpuDevice> mDevice;
};

TEST_F(TextureLoaderTest, ImageFilesKeepTheirExactSizeAsBgra)
{
    // Neither side is a power of two, so rounding up would show in the sizes checked below.
    DecodedImage source = Bgra(1000, 600, 3);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageFile(source, ImageFileFormat::kPng, &png));
    std::shared_ptr<GpuTexture> t;
    ImageInfo info;
    ASSERT_EQ(Load(png, Format::kUnknown, &t, &info), GpuResult::kOk);
    EXPECT_EQ(info.width, 1000u);
    EXPECT_EQ(info.height, 600u);
    EXPECT_EQ(info.fileFormat, ImageFileFormat::kPng);
    SurfaceDesc desc;
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.width, 1000u);
    EXPECT_EQ(desc.height, 600u);
    EXPECT_EQ(desc.format, Format::kA8R8G8B8);
    EXPECT_EQ(Level(*t, 0), source.levels[0].bytes);
}

TEST_F(TextureLoaderTest, EveryImageKindDecodes)
{
    DecodedImage source = Bgra(5, 3, 9);
    for (ImageFileFormat kind : {ImageFileFormat::kBmp, ImageFileFormat::kTga, ImageFileFormat::kPng,
                                 ImageFileFormat::kDds, ImageFileFormat::kJpg}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<uint8_t> file;
        ASSERT_TRUE(EncodeImageFile(source, kind, &file));
        DecodedImage back;
        ASSERT_TRUE(DecodeImageFile(file.data(), file.size(), &back));
        EXPECT_EQ(back.fileFormat, kind);
        EXPECT_EQ(back.width(), 5u);
        EXPECT_EQ(back.height(), 3u);
        // JPEG is lossy, so its colours cannot be compared byte for byte. BMP gets only the kind
        // and size checks.
        if (kind == ImageFileFormat::kJpg) {
            EXPECT_EQ(back.levels[0].bytes[3], 255); // no alpha in the file: opaque
        } else if (kind != ImageFileFormat::kBmp) {
            EXPECT_EQ(back.levels[0].bytes, source.levels[0].bytes);
        }
    }
}

TEST_F(TextureLoaderTest, HeadersDeclaringMorePixelsThanTheFileCanHoldAreRefused)
{
    // A run-length TGA of a few hundred bytes declaring 11520 x 8201 pixels:
    // the decoder filled all of them (377 MB) before finding the data short.
    Bytes tga;
    // An 18-byte header, then 60 packets of 5 bytes. The byte 0xFF marks a run of 128 pixels, so
    // the data covers 60 * 128 = 7680 pixels where the header declares 94475520.
    tga.u8(0).u8(0).u8(10).zeros(9).u16(11520).u16(8201).u8(32).u8(8);
    for (int i = 0; i < 60; ++i)
        tga.u8(0xFF).u32(0x80402010);
    DecodedImage image;
    // Peeking must refuse as well, so that a caller sizing a texture from the header never gets
    // these dimensions.
    EXPECT_FALSE(PeekImageFile(tga.data.data(), tga.data.size(), &image));
    EXPECT_FALSE(DecodeImageFile(tga.data.data(), tga.data.size(), &image));
    // The densest real files still decode: one run covers a 128 x 1 TGA.
    Bytes run;
    // The limit must not be too strict: one 5-byte packet legitimately yields 128 pixels, or 512
    // decoded bytes.
    run.u8(0).u8(0).u8(10).zeros(9).u16(128).u16(1).u8(32).u8(8).u8(0xFF).u32(0x80402010);
    ASSERT_TRUE(DecodeImageFile(run.data.data(), run.data.size(), &image));
    EXPECT_EQ(image.width(), 128u);
    std::vector<uint8_t> png;
    // Compressed files can also be much smaller than their pixels, here 512 * 512 * 4 = 1048576
    // bytes, and must still pass.
    ASSERT_TRUE(EncodeImageFile(Bgra(512, 512, 0), ImageFileFormat::kPng, &png));
    EXPECT_TRUE(DecodeImageFile(png.data(), png.size(), &image));
}

TEST_F(TextureLoaderTest, OpaqueImagesGetFullAlpha)
{
    // A 2x1 24-bit BMP, bottom-up rows padded to 4 bytes.
    Bytes bmp;
    bmp.text("BM").u32(14 + 40 + 8).u32(0).u32(54);
    bmp.u32(40).u32(2).u32(1).u16(1).u16(24).u32(0).u32(8).u32(0).u32(0).u32(0).u32(0);
    bmp.u8(0x10).u8(0x20).u8(0x30).u8(0x40).u8(0x50).u8(0x60).u16(0); // B, G, R pixels
    std::shared_ptr<GpuTexture> t;
    ASSERT_EQ(Load(bmp.data, Format::kUnknown, &t), GpuResult::kOk);
    std::vector<uint8_t> px = Level(*t, 0);
    // The file's B, G, R order already matches the texture's byte order, so only the missing alpha
    // is added, as 255.
    EXPECT_EQ(px, (std::vector<uint8_t>{0x10, 0x20, 0x30, 255, 0x40, 0x50, 0x60, 255}));
}

TEST_F(TextureLoaderTest, UnknownAndBrokenDataFailSoOtherReadersCanRun)
{
    std::shared_ptr<GpuTexture> t;
    // A PVR version 2 header (52 bytes): no reader here accepts it.
    Bytes pvr;
    pvr.u32(52).u32(8).u32(8).u32(0).u32(0x18).u32(32).u32(2).zeros(16).text("PVR!").u32(1).zeros(32);
    EXPECT_EQ(Load(pvr.data, Format::kUnknown, &t), GpuResult::kInvalidData);
    EXPECT_EQ(Load({}, Format::kUnknown, &t), GpuResult::kInvalidData);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageFile(Bgra(16, 16, 1), ImageFileFormat::kPng, &png));
    // The start of the file is still a PNG, so this fails on missing data rather than on an
    // unknown type.
    png.resize(png.size() / 2);
    EXPECT_EQ(Load(png, Format::kUnknown, &t), GpuResult::kInvalidData);
    // No load here succeeded, and a failed one must not hand out a texture.
    EXPECT_EQ(t, nullptr);
    ImageInfo info;
    EXPECT_EQ(GetImageInfoFromFileInMemory(pvr.data.data(), pvr.data.size(), &info), GpuResult::kInvalidData);
}

TEST_F(TextureLoaderTest, DdsCompressedLevelsStayCompressed)
{
    // 8x4 DXT1 with two levels: 2 blocks, then 1 block. A block of colour 0
    // pure red (0xf800) with every index 0 is solid red.
    Bytes dds = DdsHeader(8, 4, 2, 0x4, "DXT1", 0, 0, 0, 0, 0);
    // Each block is 8 bytes: two 16-bit colours and 32 bits of indices. The second level is 4x2
    // but still takes a whole block, making three in total.
    for (int i = 0; i < 3; ++i)
        dds.u16(0xf800).u16(0x001f).u32(0);
    std::shared_ptr<GpuTexture> t;
    ImageInfo info;
    ASSERT_EQ(Load(dds.data, Format::kUnknown, &t, &info, kImageLevelsDefault), GpuResult::kOk);
    EXPECT_EQ(info.format, Format::kDxt1);
    EXPECT_EQ(info.mipLevels, 2u);
    EXPECT_EQ(t->format(), Format::kDxt1);
    EXPECT_EQ(t->GetLevelCount(), 2u);
    EXPECT_EQ(Level(*t, 0).size(), 16u);
    // Asked for A8R8G8B8, the blocks are decoded.
    ASSERT_EQ(Load(dds.data, Format::kA8R8G8B8, &t), GpuResult::kOk);
    // Bytes are in B, G, R, A order, so solid red has 0 first and 255 in the third and fourth
    // places.
    std::vector<uint8_t> px = Level(*t, 0);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[3], 255);
    // Truncated: the first level is incomplete.
    dds.data.resize(dds.data.size() - 20);
    // The file was 128 + 24 = 152 bytes; 20 fewer leaves 4 bytes of the 16 that the first level
    // needs.
    EXPECT_EQ(Load(dds.data, Format::kUnknown, &t), GpuResult::kInvalidData);
}

TEST_F(TextureLoaderTest, DdsMasksNameTheirFormatOrDecode)
{
    struct Case {
        const char* what;
        uint32_t flags, bits, r, g, b, a;
        std::vector<uint8_t> pixel; // one pixel as stored
        Format format;              // as loaded
        std::vector<uint8_t> bgra;  // the pixel decoded
    };
    // Pixels are stored low byte first. For R5G6B5, 1f f8 is 0xf81f: red and blue are at their
    // maximum of 31 and widen to 255, while green is 0. For A2R10G10B10 the value is 0xc00003ff:
    // blue is 1023 and alpha 3, both scaled to 255. Formats without an alpha mask decode as
    // opaque.
    const Case cases[] = {
        {"A8R8G8B8", 0x41, 32, 0xff0000, 0xff00, 0xff, 0xff000000, {1, 2, 3, 4}, Format::kA8R8G8B8, {1, 2, 3, 4}},
        {"R5G6B5", 0x40, 16, 0xf800, 0x7e0, 0x1f, 0, {0x1f, 0xf8}, Format::kR5G6B5, {0xff, 0, 0xff, 255}},
        {"L8", 0x20000, 8, 0xff, 0, 0, 0, {0x80}, Format::kL8, {0x80, 0x80, 0x80, 255}},
        // Ten bits a channel has no format of its own: decoded.
        {"A2R10G10B10",
         0x41,
         32,
         0x3ff00000,
         0xffc00,
         0x3ff,
         0xc0000000,
         {0xff, 0x03, 0x00, 0xc0},
         Format::kA8R8G8B8,
         {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes dds = DdsHeader(1, 1, 1, c.flags, nullptr, c.bits, c.r, c.g, c.b, c.a);
        dds.data.insert(dds.data.end(), c.pixel.begin(), c.pixel.end());
        std::shared_ptr<GpuTexture> t;
        // The first load keeps the format the masks describe; the second forces a conversion, so
        // the decoded channels can be compared.
        ASSERT_EQ(Load(dds.data, Format::kUnknown, &t), GpuResult::kOk);
        EXPECT_EQ(t->format(), c.format);
        ASSERT_EQ(Load(dds.data, Format::kA8R8G8B8, &t), GpuResult::kOk);
        EXPECT_EQ(Level(*t, 0), c.bgra);
    }
    // Cube maps are refused.
    Bytes cube = DdsHeader(1, 1, 1, 0x41, nullptr, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    // Skips the tag and 108 header bytes to reach the second byte of that field, which sets the
    // value 0x200.
    cube.data[4 + 108 + 1] = 0x02; // caps2 cube map
    // Supplies the one pixel the header promises, so the refusal cannot be put down to short data.
    cube.u32(0);
    std::shared_ptr<GpuTexture> t;
    EXPECT_EQ(Load(cube.data, Format::kUnknown, &t), GpuResult::kInvalidData);
}

TEST_F(TextureLoaderTest, ConversionsColourKeyLevelsAndPadding)
{
    DecodedImage source = Bgra(4, 4, 0);
    uint8_t* first = source.levels[0].bytes.data();
    first[0] = 0x00;
    first[1] = 0x00;
    first[2] = 0xff;
    first[3] = 0xff; // opaque red
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageFile(source, ImageFileFormat::kPng, &png));
    std::shared_ptr<GpuTexture> t;
    ASSERT_EQ(Load(png, Format::kR5G6B5, &t), GpuResult::kOk);
    // Pure red is 0xf800, stored low byte first, so the red bits are in byte 1.
    EXPECT_EQ(Level(*t, 0)[1], 0xf8); // red in the top bits
    // The key is written as ARGB, so 0xffff0000 matches the opaque red pixel set above.
    ASSERT_EQ(Load(png, Format::kUnknown, &t, nullptr, 1, 0xffff0000), GpuResult::kOk);
    EXPECT_EQ(Level(*t, 0)[3], 0); // keyed out
    // Asking for 0 levels builds the full chain down to 1x1.
    ASSERT_EQ(Load(png, Format::kUnknown, &t, nullptr, 0), GpuResult::kOk);
    EXPECT_EQ(t->GetLevelCount(), 3u); // 4, 2, 1
    // A larger texture keeps the image at its top-left.
    ASSERT_EQ(Load(png, Format::kUnknown, &t, nullptr, 1, 0, 8), GpuResult::kOk);
    std::vector<uint8_t> px = Level(*t, 0);
    EXPECT_EQ(px[2], 0xff);
    // The texture is 8 pixels wide, so a row is 32 bytes. These are the alpha bytes of pixels (4,
    // 0) and (0, 5), both outside the 4x4 image, whose own alpha is never below 252.
    EXPECT_EQ(px[4 * 4 + 3], 0);                                      // right of the image
    EXPECT_EQ(px[5 * 32 + 3], 0);                                     // below it
    EXPECT_EQ(Load(png, Format::kDxt5, &t), GpuResult::kInvalidCall); // no block encoder
}

TEST_F(TextureLoaderTest, SavedTexturesReadBackTheSame)
{
    std::vector<uint8_t> png;
    // Odd sizes and varying alpha make row-length or alpha mistakes visible. PNG is lossless, so
    // the bytes must survive encoding, loading, saving and decoding unchanged.
    DecodedImage source = Bgra(7, 5, 2);
    ASSERT_TRUE(EncodeImageFile(source, ImageFileFormat::kPng, &png));
    std::shared_ptr<GpuTexture> t;
    ASSERT_EQ(Load(png, Format::kUnknown, &t), GpuResult::kOk);
    std::vector<uint8_t> saved;
    ASSERT_EQ(SaveTextureToFileInMemory(ImageFileFormat::kPng, *t, &saved), GpuResult::kOk);
    DecodedImage back;
    ASSERT_TRUE(DecodeImageFile(saved.data(), saved.size(), &back));
    EXPECT_EQ(back.levels[0].bytes, source.levels[0].bytes);
}

} // namespace
} // namespace platform
