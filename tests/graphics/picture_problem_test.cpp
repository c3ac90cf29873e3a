// What the game's log and cftool say of a picture file that does not
// decode: an empty file, one cut short, a damaged header or damaged pixel
// data, a text file under a picture's name.

#include "tests/graphics/graphics_test_support.h"
#include "tests/support/byte_writer.h"

#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/picture_problem.h"
#include "graphics/source/directx/texture_resource.h"
#include "resource_man/source/resource_handle.h"

namespace {

using PictureProblemTest = HeadlessGraphicsTest;

// The offset of a PNG's first chunk of that type.
size_t PngChunk(const std::string& png, const char* type)
{
    return png.find(type) - 4;
}

void PutBig32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(value >> (24 - 8 * i));
}

// A BMP whose last rows are cut off: the decoder still takes it.
std::string CutBmp()
{
    const std::string bmp = EncodeImage(8, 4, MakeBgra(8, 4, [](uint32_t, uint32_t) { return 0xff204080u; }),
                                        platform::ImageFileFormat::kBmp);
    return bmp.substr(0, bmp.size() - 40);
}

TEST(PictureProblem, SaysWhatKeepsThePictureFromDecoding)
{
    const std::string png = MakePng(8, 4, [](uint32_t x, uint32_t y) { return 0xff000000u | x << 16 | y; });
    const std::string held = std::to_string(png.size()) + " bytes";
    const size_t header = PngChunk(png, "IHDR");
    std::string huge = png;
    PutBig32(huge, header + 8, 65535);
    PutBig32(huge, header + 12, 65535);
    std::string larger = png; // a header that fits, with the data of a smaller picture
    PutBig32(larger, header + 8, 64);
    PutBig32(larger, header + 12, 64);
    std::string damagedData = png;
    damagedData[PngChunk(png, "IDAT") + 10] = char(0xff); // a deflate block of the reserved kind
    const std::string cut = png.substr(0, png.size() - 20);
    const std::string bmp = EncodeImage(8, 4, MakeBgra(8, 4, [](uint32_t, uint32_t) { return 0xff204080u; }),
                                        platform::ImageFileFormat::kBmp);
    // An uncompressed 32-bit TGA: no id, no colour map, 8 x 4, top first.
    ByteWriter tga;
    tga.U8(0).U8(0).U8(2).Zeros(9).U16(8).U16(4).U8(32).U8(0x28).Fill(8 * 4 * 4, 0x80);
    // Headers that declare more pixels than any file of their size holds: a
    // BMP of 40000 x 40000 rows stored top first, a TGA of 65535 x 65535.
    ByteWriter hugeBmp;
    hugeBmp.Bytes("BM").U32(154).U32(0).U32(54).U32(40).I32(40000).I32(-40000).U16(1).U16(24).Zeros(24).Fill(100, 0x80);
    ByteWriter hugeTga;
    hugeTga.U8(0).U8(0).U8(2).Zeros(9).U16(65535).U16(65535).U8(32).U8(0x28).Fill(100, 0x80);
    // A DDS header cut after its level count: 64 wide, 16 high, 7 levels.
    ByteWriter dds;
    dds.Tag("DDS ").U32(124).U32(0x1007).U32(16).U32(64).U32(0).U32(0).U32(7);
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    } const cases[] = {
        {"whole", png, ""},
        {"empty", "", "the file is empty"},
        {"cut inside its data", cut,
         "the PNG is cut short: its " + std::to_string(cut.size()) + " bytes end before its last chunk"},
        {"its header's size absurd", huge,
         "its PNG header is damaged (it declares 65535 x 65535 pixels in " + held + ")"},
        {"its header's size larger than its data", larger,
         "its 64 x 64 pixels do not decode from its " + held + ": the data is damaged or cut short"},
        {"its pixel data damaged", damagedData,
         "its 8 x 4 pixels do not decode from its " + held + ": the data is damaged or cut short"},
        {"a BMP whole", bmp, ""},
        {"a BMP cut in its rows", CutBmp(),
         "the BMP is cut short: its 8 x 4 pixels need " + std::to_string(bmp.size()) + " bytes, the file holds " +
             std::to_string(bmp.size() - 40) + "; the rows missing are drawn blank"},
        {"a TGA whole", tga.Str(), ""},
        {"a TGA cut in its rows", tga.Str().substr(0, 60),
         "the TGA is cut short: its 8 x 4 pixels need 146 bytes, the file holds 60; the rows missing are drawn blank"},
        {"a BMP's header size absurd", hugeBmp.Str(),
         "its BMP header is damaged (it declares 40000 x 40000 pixels in 154 bytes)"},
        {"a TGA's header size absurd", hugeTga.Str(),
         "its TGA header is damaged (it declares 65535 x 65535 pixels in 118 bytes)"},
        {"zero-filled", std::string(64, '\0'), "its 64 bytes are all zeros, no picture"},
        {"a DDS cut in its header", dds.Str(),
         "the DDS is damaged or cut short (it declares 64 x 16 pixels and 7 levels in 32 bytes)"},
        {"a DDS cut before its level count", dds.Str().substr(0, 31),
         "it is no PNG, JPEG, TGA, BMP, DDS or PVR picture, or its header is damaged"},
        {"a script renamed", "-- The hall.\nfunction onLoadLocation(loc)\nend\n",
         "it is text, no picture (it starts \"-- The hall. fun\")"},
        {"no picture", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10),
         "it is no PNG, JPEG, TGA, BMP, DDS or PVR picture, or its header is damaged"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureProblem(c.bytes.data(), c.bytes.size()), c.problem) << c.name;
}

// An empty picture file is named in the log as a damaged one is, instead
// of leaving the object blank without a word; so is one cut short that
// the decoder takes.
TEST_F(PictureProblemTest, AnEmptyOrDamagedPictureIsNamedInTheLog)
{
    ASSERT_TRUE(StartWindow());
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
    } const cases[] = {
        {"empty_picture", "",
         "Loading image failed: empty_picture: the file is empty; its objects are drawn without it\n"},
        {"cut_bmp", CutBmp(), "Image cut_bmp is damaged: the BMP is cut short: its 8 x 4 pixels need"},
        {"text_picture", "texts", "Loading image failed: text_picture: it is text, no picture (it starts \"texts\")"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<cResource> resource = cResourceManager::GetInstance()->CreateByExtension(
            "png", cNameId(c.name), std::make_unique<cMemoryDataAccessor>(c.bytes));
        LogCapture log;
        cResourceHandle<cTextureResource> handle(c.name);
        ASSERT_TRUE(handle) << c.name;
        EXPECT_EQ(log.Count(c.line), 1u) << c.name << ": " << log.All();
    }
}

} // namespace
