// Layout of text into glyph quads: line feeds, wrapping, alignment,
// justification, separators and the empty text.
#include "graphics/source/default/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every letter a-z is 10 wide with no bearing or spacing, 'W' is 40 wide
// with bearing 2 and spacing 3; the texture is 256 by 128.
cGlyphMap TestGlyphs()
{
    cGlyphMap glyphs;
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        const int32_t x0 = (c - u'a') * 10;
        glyphs[c] = cFontGlyph{x0, 0, x0 + 10, 23, 0, 0};
    }
    glyphs[u'W'] = cFontGlyph{0, 30, 40, 53, 2, 3};
    return glyphs;
}

struct Quad {
    float x, y;
    bool operator==(const Quad&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Quad& q)
{
    return os << "(" << q.x << ", " << q.y << ")";
}

// The top-left corner of every laid-out quad.
std::vector<Quad> Quads(const cTextLayout& layout)
{
    std::vector<Quad> quads;
    for (size_t i = 0; i + 3 < layout.vertices.size(); i += 4)
        quads.push_back({layout.vertices[i].x, layout.vertices[i].y});
    return quads;
}

struct Fixture {
    cGlyphMap glyphs = TestGlyphs();
    cTextLayoutFont font{&glyphs, 30, 24, 5, 256, 128};
    cTextLayout Layout(std::u16string_view text, int32_t width, uint32_t flags = 0)
    {
        cTextLayout out;
        LayoutText(font, width, flags, text, out);
        return out;
    }
};

TEST(TextLayout, LayoutTable)
{
    const struct {
        const char* name;
        std::u16string text;
        int32_t width;
        uint32_t flags;
        std::vector<Quad> quads;
        float minX, maxX, bottom;
    } cases[] = {
        // The first line feed is an empty glyph at the end of line one; the
        // second, at a line start, moves down by the line height only.
        {"two line feeds", u"a\n\nb", 200, 0, {{0, 0}, {10, 0}, {0, -54}}, 0, 10, -84},
        {"wrap after the word that fits",
         u"ab cd ef",
         50,
         0,
         {{0, 0}, {10, 0}, {25, 0}, {35, 0}, {0, -30}, {10, -30}},
         0,
         45,
         -60},
        // a b c fit in 35, d crosses it and stays; the rest goes on.
        {"word wider than the width",
         u"abcdefg",
         35,
         0,
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, -30}, {10, -30}, {20, -30}},
         0,
         40,
         -60},
        {"leading and repeated spaces", u"   ab    cd", 200, 0, {{0, 0}, {10, 0}, {25, 0}, {35, 0}}, 0, 45, -30},
        {"missing characters separate", u"a?b", 200, 0, {{0, 0}, {15, 0}}, 0, 25, -30},
        {"bearing and spacing", u"aWa", 200, 0, {{0, 0}, {12, 0}, {55, 0}}, 0, 65, -30},
        {"right", u"ab", 100, kTextRight, {{80, 0}, {90, 0}}, 80, 100, -30},
        {"centre", u"ab", 100, kTextCentre, {{40, 0}, {50, 0}}, 40, 60, -30},
        // Three words of 20 in 100: gaps of (100 - 60) / 2.
        {"justified",
         u"ab cd ef",
         100,
         kTextJustify,
         {{0, 0}, {10, 0}, {40, 0}, {50, 0}, {80, 0}, {90, 0}},
         0,
         100,
         -30},
        // The line after a line feed keeps the word gap.
        {"justified after a line feed",
         u"ab cd ef\nab cd ef",
         100,
         kTextJustify,
         {{0, 0},
          {10, 0},
          {40, 0},
          {50, 0},
          {80, 0},
          {90, 0},
          {100, 0},
          {0, -30},
          {10, -30},
          {25, -30},
          {35, -30},
          {50, -30},
          {60, -30}},
         0,
         100,
         -60},
        {"justified single word", u"ab", 100, kTextJustify, {{0, 0}, {10, 0}}, 0, 20, -30},
        {"only spaces", u"   ", 100, 0, {}, FLT_MAX, 0, 0},
        {"empty", u"", 100, 0, {}, FLT_MAX, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const cTextLayout layout = f.Layout(c.text, c.width, c.flags);
        EXPECT_EQ(Quads(layout), c.quads);
        EXPECT_FLOAT_EQ(layout.minX, c.minX);
        EXPECT_FLOAT_EQ(layout.maxX, c.maxX);
        EXPECT_FLOAT_EQ(layout.bottom, c.bottom);
    }
}

TEST(TextLayout, QuadsSpanTheGlyphRectangleAndTheLineHeight)
{
    Fixture f;
    const cTextLayout layout = f.Layout(u"W", 200);
    ASSERT_EQ(layout.vertices.size(), 4u);
    const cQuadVertex* v = layout.vertices.data();
    // Bearing 2, width 40; rows 30 to 53 inclusive, so v runs to 54 / 128.
    EXPECT_FLOAT_EQ(v[0].x, 2);
    EXPECT_FLOAT_EQ(v[1].x, 42);
    EXPECT_FLOAT_EQ(v[2].y, -24);
    EXPECT_FLOAT_EQ(v[3].y, -24);
    EXPECT_FLOAT_EQ(v[0].u, 0);
    EXPECT_FLOAT_EQ(v[1].u, 40.0f / 256);
    EXPECT_FLOAT_EQ(v[0].v, 30.0f / 128);
    EXPECT_FLOAT_EQ(v[2].v, 54.0f / 128);
    EXPECT_FLOAT_EQ(layout.maxX, 45);
}

TEST(TextLayout, NothingWithoutGlyphsOrTexture)
{
    Fixture f;
    cTextLayoutFont noTexture = f.font;
    noTexture.textureWidth = 0;
    cTextLayout out;
    LayoutText(noTexture, 100, 0, u"ab", out);
    EXPECT_TRUE(out.vertices.empty());
    cTextLayoutFont noGlyphs = f.font;
    noGlyphs.glyphs = nullptr;
    LayoutText(noGlyphs, 100, 0, u"ab", out);
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_FLOAT_EQ(out.minX, FLT_MAX);
}

} // namespace

namespace {

// A block from x 5 to 85 and 60 high in the rectangle (10, 20)-(210, 120),
// under a matrix that doubles and then moves by (100, 200): an offset taken
// before the matrix shows doubled in the translation.
TEST(TextLayout, BlockTransformForEveryFlagCombination)
{
    const platform::Rect rect{10, 20, 210, 120};
    const cMatrix m = MatrixScaling(2, 2, 2) * MatrixTranslation(100, 200, 0);
    constexpr float kRight = 210 - 85, kCentre = (200 - 80) * 0.5f - 5, kBottom = 120, kMiddle = (100 + 60) * 0.5f,
                    kH = 60;
    const struct {
        uint32_t flags;
        float x, y; // the offset before m
    } cases[] = {
        {0x0, 0, 0}, // special: m itself, moved up by h after it
        {0x1, kRight, kH},
        {0x2, kCentre, kH},
        {0x3, kRight, kH},
        {0x4, 0, kBottom},
        {0x5, kRight, kBottom},
        {0x6, kCentre, kBottom},
        {0x7, kRight, kBottom},
        {0x8, 0, kH},
        {0x9, kRight, kH},
        {0xA, kCentre, kH},
        {0xB, kRight, kH},
        {0xC, 0, kMiddle},
        {0xD, kRight, kMiddle},
        {0xE, kCentre, kMiddle},
        {0xF, kRight, kMiddle},
        {0x80, 0, 0}, // special, as 0
        // 0x80: 0x1 set means left, 0x1 and 0x2 clear mean right.
        {0x81, 0, kH},
        {0x82, kCentre, kH},
        {0x83, kCentre, kH},
        {0x84, kRight, kBottom},
        {0x85, 0, kBottom},
        {0x86, kCentre, kBottom},
        {0x87, kCentre, kBottom},
        {0x88, kRight, kH},
        {0x89, 0, kH},
        {0x8A, kCentre, kH},
        {0x8B, kCentre, kH},
        {0x8C, kRight, kMiddle},
        {0x8D, 0, kMiddle},
        {0x8E, kCentre, kMiddle},
        {0x8F, kCentre, kMiddle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const cMatrix world = TextBlockTransform(c.flags, rect, 5, 85, -60, m);
        EXPECT_FLOAT_EQ(world(0, 0), 2);
        if ((c.flags & 0xF) == 0) {
            EXPECT_FLOAT_EQ(world(3, 0), 100);
            EXPECT_FLOAT_EQ(world(3, 1), 200 + kH);
        } else {
            EXPECT_FLOAT_EQ(world(3, 0), 100 + 2 * c.x);
            EXPECT_FLOAT_EQ(world(3, 1), 200 + 2 * c.y);
        }
        EXPECT_FLOAT_EQ(world(3, 2), 0);
    }
}

} // namespace
