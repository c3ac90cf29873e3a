// The font file: what the writer writes, what the reader accepts, and how
// it refuses counts and lengths that the bytes do not hold.
#include "graphics/source/default/font_file.h"

#include <gtest/gtest.h>

#include "tests/resource_man/resource_test_support.h"

namespace {

ByteWriter& Glyph(ByteWriter& w, char16_t code, std::vector<int32_t> values)
{
    w.Bytes(std::string{char(code & 0xFF), char(code >> 8)});
    for (int32_t v : values)
        w.I32(v);
    return w;
}

TEST(FontFile, WritesTheLayoutAndReadsItBack)
{
    cFontFile font;
    font.textureName = "font_tex";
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

} // namespace
