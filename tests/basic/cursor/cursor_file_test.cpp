/*
 * Feeds cursor files built in memory to the decoder and checks the frames, hot spots and timed
 * steps that come out, or that a refusal comes with an error text. Files for the good cases come
 * from the fixture's builders; the bad ones are mostly made by changing one field of such a file
 * or by declaring more data than is there. The last test cuts files at each length and looks only
 * at whether the frames that come out are complete.
 */
#include "basic/source/win32/cursor_file.h"
#include "tests/basic/cursor/cursor_fixture.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using namespace cursor_fixture;
using platform::CursorAnimation;
using platform::CursorImage;

CursorAnimation Decode(const Bytes& file)
{
    CursorAnimation out;
    std::string error;
    // Not a fatal check, as gtest's fatal ones need a function returning void. After a failure
    // there may be no frames, and callers that use at(0) then throw.
    EXPECT_TRUE(DecodeCursorFile(file.data(), file.size(), &out, &error)) << error;
    return out;
}

TEST(CursorFile, BitmapDepthsDecodeTopRowFirst)
{
    // 2 by 2: top row red, green; bottom row blue, white.
    struct Case {
        const char* label;
        Dib dib;
        std::vector<uint32_t> expected;
    };
    // In the first case some alpha bytes are set, so alpha is taken as it stands and the last
    // pixel keeps its colour at alpha 0. In the second all alpha bytes are 0 and the mask decides:
    // 0 gives alpha FF, 1 clears the whole pixel. In the palette cases index 1 stands for
    // 0xFF0000, red.
    const Case cases[] = {
        {"32 bits with alpha",
         {2, 2, 32, {}, {0x80FF0000, 0xFF00FF00, 0xFF0000FF, 0x00FFFFFF}, {}},
         {0x80FF0000, 0xFF00FF00, 0xFF0000FF, 0x00FFFFFF}},
        {"32 bits without alpha take the mask",
         {2, 2, 32, {}, {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00000000}, {0, 0, 0, 1}},
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000}},
        {"24 bits and mask",
         {2, 2, 24, {}, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000}, {0, 0, 0, 1}},
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000}},
        {"8 bits",
         {2, 2, 8, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {1, 2, 3, 0}, {0, 0, 0, 1}},
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000}},
        {"4 bits",
         {2, 2, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {1, 2, 3, 0}, {0, 0, 0, 1}},
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000}},
        // Black opaque, white opaque, clear, and "invert" shown as black.
        {"1 bit",
         {2, 2, 1, {0x000000, 0xFFFFFF}, {0, 1, 0, 1}, {0, 0, 1, 1}},
         {0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFF000000}},
    };
    for (const Case& c : cases) {
        const CursorAnimation a = Decode(MakeDirectory({{2, 2, 1, 0, MakeDib(c.dib)}}));
        ASSERT_EQ(a.frames.size(), 1u) << c.label;
        const CursorImage& image = a.frames[0];
        EXPECT_EQ(image.width, 2) << c.label;
        EXPECT_EQ(image.height, 2) << c.label;
        EXPECT_EQ(image.hotX, 1) << c.label;
        EXPECT_EQ(image.hotY, 0) << c.label;
        EXPECT_EQ(image.pixels, c.expected) << c.label;
        ASSERT_EQ(a.steps.size(), 1u);
    }
}

TEST(CursorFile, PicksThePictureNearestTo32AndPlacesTheHotSpot)
{
    auto solid = [](int32_t size, uint32_t argb) {
        Dib d;
        d.width = d.height = size;
        d.pixels.assign(static_cast<size_t>(size * size), argb);
        return MakeDib(d);
    };
    // Each picture has its own colour and hot spot, so pixels of one combined with the entry of
    // another would show.
    const Bytes file = MakeDirectory({{16, 16, 1, 1, solid(16, 0xFF111111)},
                                      {32, 32, 5, 7, solid(32, 0xFF222222)},
                                      {48, 48, 2, 2, solid(48, 0xFF333333)}});
    const CursorImage image = Decode(file).frames.at(0);
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.pixels.at(0), 0xFF222222u);
    EXPECT_EQ(image.hotX, 5);
    EXPECT_EQ(image.hotY, 7);

    // An icon points with its centre; a hot spot outside is kept inside.
    EXPECT_EQ(Decode(MakeDirectory({{32, 32, 0, 0, solid(32, 0xFF000000)}}, 1)).frames.at(0).hotX, 16);
    // Column 100 is outside a picture 8 wide, so it becomes the last column, 8 - 1 = 7.
    EXPECT_EQ(Decode(SolidCursor(8, 0xFF000000, 100, 3)).frames.at(0).hotX, 7);
}

// A 2 by 1 PNG: red, then blue at half alpha.
Bytes TwoPixelPng()
{
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 128};
    Bytes png;
    // The callback appends, so delivery in several pieces would work as well. The last argument is
    // the row length in bytes: 2 pixels of 4 bytes each.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<Bytes*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, 2, 1, 4, rgba, 8);
    return png;
}

TEST(CursorFile, PngPicture)
{
    const CursorImage image = Decode(MakeDirectory({{2, 1, 1, 0, TwoPixelPng()}})).frames.at(0);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFFFF0000, 0x800000FF}));
    EXPECT_EQ(image.hotX, 1);
}

TEST(CursorFile, PngChunksAreCheckedBeforeDecoding)
{
    // A chunk of the given type and declared length right after IHDR, with
    // `data` bytes of it present (the decoder skips the check value).
    auto withChunk = [](const char* type, uint32_t length, size_t data) {
        Bytes png = TwoPixelPng();
        // PNG stores lengths highest byte first. The declared length does not depend on the bytes
        // added below, which lets a case claim more than it holds.
        Bytes chunk = {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
        chunk.insert(chunk.end(), type, type + 4);
        chunk.resize(chunk.size() + data + 4);
        // 33 is the 8 byte signature plus the whole IHDR chunk: 4 for the length, 4 for the type,
        // 13 of data and 4 for the check value.
        png.insert(png.begin() + 33, chunk.begin(), chunk.end());
        return png;
    };
    // An empty first IDAT carries nothing: the picture reads as without it.
    const CursorImage image = Decode(MakeDirectory({{2, 1, 1, 0, withChunk("IDAT", 0, 0)}})).frames.at(0);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFFFF0000, 0x800000FF}));

    // The PNG is 2 by 1 throughout. An entry of 1 by 1 is too small for it, and 0 by 0 means 256
    // by 256, which is too large; both have to be refused.
    const struct {
        const char* label;
        Bytes file;
    } cases[] = {
        // The decoder would grow its buffer to the declared length first.
        {"data chunk longer than the file", MakeDirectory({{2, 1, 1, 0, withChunk("IDAT", 0x7FFFFFF0, 16)}})},
        {"other chunk longer than the file", MakeDirectory({{2, 1, 1, 0, withChunk("tEXt", 0x10000, 16)}})},
        {"picture larger than its entry", MakeDirectory({{1, 1, 0, 0, TwoPixelPng()}})},
        {"picture smaller than its entry", MakeDirectory({{0, 0, 0, 0, TwoPixelPng()}})},
    };
    for (const auto& c : cases) {
        CursorAnimation out;
        std::string error;
        EXPECT_FALSE(DecodeCursorFile(c.file.data(), c.file.size(), &out, &error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

TEST(CursorFile, AnimatedCursorStepsAndRates)
{
    Ani ani;
    // The sizes tell the frames apart. frames[1] stays 8 wide because the frames keep their file
    // order and only the steps follow the sequence.
    ani.frames = {SolidCursor(4, 0xFF000001), SolidCursor(8, 0xFF000002)};
    ani.steps = 3;
    ani.flags = 3;
    ani.sequence = {1, 0, 1};
    ani.rates = {6, 12}; // the third step takes the header's rate
    ani.displayRate = 3;
    const CursorAnimation a = Decode(MakeAni(ani));
    ASSERT_EQ(a.frames.size(), 2u);
    EXPECT_EQ(a.frames[1].width, 8);
    ASSERT_EQ(a.steps.size(), 3u);
    EXPECT_EQ(a.steps[0].frame, 1u);
    // Rates are sixtieths of a second: 6 gives 6 * 1000 / 60 = 100 ms, 12 gives 200, and the
    // header's 3 gives 50.
    EXPECT_EQ(a.steps[0].milliseconds, 100u);
    EXPECT_EQ(a.steps[1].frame, 0u);
    EXPECT_EQ(a.steps[1].milliseconds, 200u);
    EXPECT_EQ(a.steps[2].milliseconds, 50u);

    // Without a sequence the frames go in order, one step each.
    Ani plain;
    // The header says 0 steps and sets no sequence flag here; two frames still have to give two
    // steps, at the default rate of 6.
    plain.frames = {SolidCursor(4, 0xFF000001), SolidCursor(8, 0xFF000002)};
    const CursorAnimation p = Decode(MakeAni(plain));
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[1].frame, 1u);
    EXPECT_EQ(p.steps[1].milliseconds, 100u);
}

TEST(CursorFile, MalformedFilesAreRefused)
{
    Dib dib;
    dib.pixels.assign(4, 0xFF000000);
    const Bytes good = MakeDirectory({{2, 2, 0, 0, MakeDib(dib)}});
    // Overwrites bytes in a copy, lowest byte first as the format has them, so that each case
    // differs from the good file in a single field.
    auto patched = [&](size_t at, uint32_t value, int width = 4) {
        Bytes b = good;
        for (int i = 0; i < width; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return b;
    };
    // The bitmap follows the 6 byte directory header and one 16 byte entry. In it, width is at 4,
    // height at 8, depth at 14 and compression at 16; in the entry, which starts at 6, the data
    // size is at 8 and the data offset at 12.
    const size_t dibAt = 6 + 16;
    Ani badSequence;
    badSequence.frames = {good};
    badSequence.steps = 1;
    badSequence.flags = 3;
    badSequence.sequence = {5};
    Ani rawFrames;
    rawFrames.frames = {good};
    rawFrames.flags = 0;
    Ani oneFrame;
    oneFrame.frames = {good};
    Bytes chunkTooLong = MakeAni(oneFrame);
    // The lowest size byte comes after 12 bytes of RIFF, file size and ACON and the 4 byte tag. 36
    // becomes 255, more than the rest of the file holds.
    chunkTooLong[12 + 4] = 0xFF; // the "anih" size
    // A stated height of 600 counts colour and mask rows, so the picture is 300 high. 9 pictures
    // would need 6 + 9 * 16 = 150 bytes of directory, but the whole file has 78.
    const struct {
        const char* label;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"not a cursor", patched(2, 3, 2)},
        {"no pictures", patched(4, 0, 2)},
        {"directory past the end", patched(4, 9, 2)},
        {"picture past the end", patched(6 + 12, 0x10000)},
        {"picture size past the end", patched(6 + 8, 0x10000)},
        {"width 0", patched(dibAt + 4, 0)},
        {"height 300", patched(dibAt + 8, 600)},
        {"depth 16", patched(dibAt + 14, 16, 2)},
        {"compressed", patched(dibAt + 16, 1)},
        {"header size past the end", patched(dibAt, 0x7FFFFFFF)},
        {"animation step outside its frames", MakeAni(badSequence)},
        {"animation with raw frames", MakeAni(rawFrames)},
        {"animation chunk past the end", chunkTooLong},
        {"animation without frames", MakeAni(Ani{})},
    };
    for (const auto& c : cases) {
        CursorAnimation out;
        std::string error;
        EXPECT_FALSE(DecodeCursorFile(c.file.data(), c.file.size(), &out, &error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

TEST(CursorFile, EveryCutOfAFileIsReadSafely)
{
    Ani ani;
    ani.frames = {SolidCursor(4, 0xFF000001), SolidCursor(3, 0xFF000002)};
    ani.flags = 3;
    ani.steps = 2;
    ani.sequence = {1, 0};
    ani.rates = {1, 2};
    for (const Bytes& file : {SolidCursor(5, 0xFF123456), MakeAni(ani)}) {
        // Goes from 0 bytes to one short of the whole file. Whether a cut decodes does not matter;
        // a frame that does come out must have all its pixels. The null error pointer also checks
        // that the text is optional.
        for (size_t size = 0; size < file.size(); ++size) {
            // Exactly what the cut leaves, so that the sanitizers see any
            // read past it.
            const Bytes cut(file.begin(), file.begin() + static_cast<ptrdiff_t>(size));
            CursorAnimation out;
            DecodeCursorFile(cut.data(), cut.size(), &out, nullptr);
            for (const CursorImage& image : out.frames)
                EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width * image.height));
        }
    }
}

} // namespace
