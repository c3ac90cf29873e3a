// The font file: what the writer writes, what the reader accepts, and how
// it refuses counts and lengths that the bytes do not hold.
#include "graphics/source/default/font_file.h"

#include <gtest/gtest.h>

#include "tests/resource_man/resource_test_support.h"

namespace {

// Checks font files byte by byte, in both directions. Expected or damaged files are put together
// by hand, one glyph record at a time, and then compared with the writer's output or given to the
// readers through a memory stream. A failed read is judged by what it leaves in the font as well
// as by its result. The last test checks the wording of the problem reported for each kind of
// damage.
ByteWriter& Glyph(ByteWriter& w, char16_t code, std::vector<int32_t> values)
{
    // The low byte goes first, so 'a' becomes 0x61 0x00. The braces build a two-character string,
    // which keeps the zero byte. With six values the record is 2 + 6 * 4 = 26 bytes.
    w.Bytes(std::string{char(code & 0xFF), char(code >> 8)});
    for (int32_t v : values)
        w.I32(v);
    return w;
}

TEST(FontFile, WritesTheLayoutAndReadsItBack)
{
    cFontFile font;
    font.textureName = "font_tex";
    // Inserted out of order on purpose: the expected bytes below have the records in ascending
    // code order, a, b, then U+00E9.
    font.glyphs[u'b'] = cFontGlyph{10, 0, 19, 23, 1, 2};
    font.glyphs[u'a'] = cFontGlyph{0, 0, 9, 23, -1, 1};
    font.glyphs[0x00E9] = cFontGlyph{20, 0, 29, 23, 0, 0};
    font.lineAdvance = 30;
    font.wordGap = 6;

    cMemoryStream out;
    WriteFontFile(out, font);
    ByteWriter expected;
    expected.Name("font_tex").U32(3);
    Glyph(expected, u'a', {0, 0, 9, 23, -1, 1});
    Glyph(expected, u'b', {10, 0, 19, 23, 1, 2});
    Glyph(expected, 0x00E9, {20, 0, 29, 23, 0, 0});
    expected.U32(30).U32(6);
    EXPECT_EQ(BytesOf(out), expected.Str());

    // Writing leaves the stream at its end, so it must go back to the start before the same bytes
    // can be read.
    out.Seek(0, cDataStream::kSeekBegin);
    cFontFile back;
    ASSERT_TRUE(ReadFontFile(out, back));
    EXPECT_EQ(back.textureName, "font_tex");
    EXPECT_EQ(back.glyphs, font.glyphs);
    EXPECT_EQ(back.lineAdvance, 30u);
    EXPECT_EQ(back.wordGap, 6u);
}

TEST(FontFile, FirstOfEqualCodesStays)
{
    ByteWriter w;
    // The table starts at its count, with no texture name before it. Both records are read, but
    // the second one does not overwrite the first.
    w.U32(2);
    Glyph(w, u'a', {1, 2, 3, 4, 5, 6});
    Glyph(w, u'a', {9, 9, 9, 9, 9, 9});
    cMemoryStream in = StreamOf(w.Str());
    cGlyphMap glyphs;
    EXPECT_TRUE(ReadGlyphTable(in, glyphs));
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[u'a'], (cFontGlyph{1, 2, 3, 4, 5, 6}));
}

TEST(FontFile, CountsAndLengthsPastTheEndAreRefused)
{
    const struct {
        const char* name;
        std::string bytes;
        // Glyphs that remain after the refusal. A count of 0x7FFFFFFF with one whole record behind
        // it still leaves that one glyph, and the texture name read before it.
        size_t glyphs;
        std::string texture;
    } cases[] = {
        {"name longer than the file", ByteWriter().U32(1000).Bytes("abc").Str(), 0, ""},
        {"glyph count past the records",
         [] {
             ByteWriter w;
             w.Name("t").U32(0x7FFFFFFF);
             Glyph(w, u'a', {0, 0, 9, 23, 0, 0});
             return w.Str();
         }(),
         1, "t"},
        {"no line advance",
         [] {
             ByteWriter w;
             w.Name("t").U32(1);
             Glyph(w, u'a', {0, 0, 9, 23, 0, 0});
             return w.Str();
         }(),
         1, "t"},
        {"empty", std::string(), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cMemoryStream in = StreamOf(c.bytes);
        cFontFile font;
        EXPECT_FALSE(ReadFontFile(in, font));
        EXPECT_EQ(font.glyphs.size(), c.glyphs);
        EXPECT_EQ(font.textureName, c.texture);
    }
}

// What the game's log and cftool say of a font file that is damaged.
TEST(FontFile, WhatIsWrongIsNamed)
{
    const auto font = [](uint32_t count, std::vector<int32_t> glyph, uint32_t lineAdvance) {
        ByteWriter w;
        w.Name("glyphs").U32(count);
        // An empty list writes no record, which lets a count of 0 be followed directly by the line
        // advance.
        if (!glyph.empty())
            Glyph(w, u'a', glyph);
        return w.U32(lineAdvance).U32(6).Str();
    };
    const struct {
        const char* name;
        // For the renamed script the first four characters, "-- T", are taken as the length of the
        // name, far more than the nine bytes left, so no glyph is reached.
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"whole", font(1, {0, 0, 9, 23, -1, 1}, 30), ""},
        {"empty", "", "the file is empty"},
        {"glyph count past the records", font(0x7FFFFFFF, {0, 0, 9, 23, 0, 0}, 30),
         "the file is cut short or claims more than it holds (1 glyph read)"},
        {"a script renamed", "-- The hall.\n", "the file is cut short or claims more than it holds (0 glyphs read)"},
        {"no glyphs", font(0, {}, 30), "it holds no glyphs"},
        {"line advance absurd", font(1, {0, 0, 9, 23, 0, 0}, 0xFFFFFFFF),
         "its line advance 4294967295 or word gap 6 is larger than any picture"},
        {"glyph outside any picture", font(1, {0, -5, 9, 100000, 0, 0}, 30),
         "the glyph U+0061 lies outside any picture (0, -5 to 9, 100000)"},
        {"glyph turned inside out", font(1, {9, 0, 0, 23, 0, 0}, 30),
         "the glyph U+0061 lies outside any picture (9, 0 to 0, 23)"},
    };
    for (const auto& c : cases) {
        cMemoryStream in = StreamOf(c.bytes);
        cFontFile read;
        // An empty problem means the file is accepted.
        EXPECT_EQ(ReadFontFileProblem(in, read), c.problem) << c.name;
    }
}

} // namespace
