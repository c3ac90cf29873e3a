/*
 * Turns a UTF-16 string into textured quads with lines wrapped to a width. LayoutText maps the
 * code units to glyph pointers, null separators or the shared line break glyph, then works line by
 * line: it skips to the first glyph, adds words measured by MeasureWord until the width is used
 * up, picks the start x and the gap from the flags, and writes the quads. The extents it gathers
 * on the way are what TextBlockTransform takes to place the block in a rectangle.
 */
#include "graphics/source/default/text_layout.h"

#include <algorithm>

namespace {

// A line feed is laid out as this empty glyph; null entries are separators
// (spaces and every character the font lacks).
const cFontGlyph kLineBreakGlyph{};

using Entries = std::vector<const cFontGlyph*>;

bool IsBreak(const cFontGlyph* g)
{
    // Compared by address and not by content, so a font glyph whose fields are all zero is not
    // taken for a line feed.
    return g == &kLineBreakGlyph;
}

bool IsGlyph(const cFontGlyph* g)
{
    return g && !IsBreak(g);
}

int32_t Advance(const cFontGlyph& g)
{
    // Bearing 1, x0 = 10, x1 = 18 and spacing 2 give 1 + 8 + 2 = 11, the same sum by which the
    // quad loop moves its pen.
    return g.bearing + (g.x1 - g.x0) + g.spacing;
}

// What MeasureWord found from a position; at most one of atBreak and broken is set.
struct Word {
    size_t end = 0; // the entry after the word
    int32_t width = 0;
    bool empty = true; // only separators before the end
    bool atBreak = false;
    bool broken = false; // stopped before the glyph that would pass the width
};

// The run of glyphs after any separators from `pos`.
Word MeasureWord(const Entries& entries, size_t pos, int32_t width)
{
    size_t j = pos;
    while (j < entries.size() && !entries[j])
        ++j;
    Word word;
    const size_t start = j;
    while (j < entries.size() && IsGlyph(entries[j])) {
        const int32_t advance = Advance(*entries[j]);
        // The test on word.width lets the first glyph in even when it is wider than the line, so a
        // word that has glyphs is never returned empty. With width 20 and glyphs of advance 8, the
        // third would reach 24, so the word stops at 16 and end names the third glyph.
        if (word.width + advance > width && word.width > 0) {
            word.broken = true;
            break;
        }
        word.width += advance;
        ++j;
    }
    word.end = j;
    word.empty = j == start;
    word.atBreak = !word.broken && j < entries.size() && IsBreak(entries[j]);
    return word;
}

} // namespace

void LayoutText(const cTextLayoutFont& font, int32_t width, uint32_t flags, std::u16string_view text, cTextLayout& out)
{
    out = cTextLayout{};
    if (!font.glyphs || !font.textureWidth || !font.textureHeight || text.empty())
        return;

    Entries entries;
    entries.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n') {
            entries.push_back(&kLineBreakGlyph);
            continue;
        }
        auto it = font.glyphs->find(c);
        entries.push_back(it == font.glyphs->end() ? nullptr : &it->second);
    }

    const int32_t W = width;
    const float tw = static_cast<float>(font.textureWidth);
    const float th = static_cast<float>(font.textureHeight);
    const float lineHeight = static_cast<float>(font.lineHeight);
    const int32_t wordGap = static_cast<int32_t>(font.wordGap);
    // An upper bound, since separators write no vertices; the vector need not grow while the quads
    // are added.
    out.vertices.reserve(4 * entries.size());

    float y = 0.0f;
    bool previousEndedByBreak = false;
    size_t i = 0;
    while (i < entries.size()) {
        // Line feeds at the start of a line each move down by the line
        // height; separators there are skipped.
        while (i < entries.size() && !IsGlyph(entries[i])) {
            // A line feed that ends a line is consumed with that line, so only further ones arrive
            // here: "a\n\nb" moves down once by lineAdvance and once by lineHeight.
            if (IsBreak(entries[i]))
                y -= lineHeight;
            ++i;
        }
        if (i >= entries.size())
            break;

        // Fit words. The first word of a line always starts with a glyph.
        int32_t gap = wordGap;
        int32_t count = 0;
        int32_t total = 0;
        bool endedByBreak = false;
        size_t lineEnd = entries.size();
        for (size_t pos = i;;) {
            const Word word = MeasureWord(entries, pos, W);
            if (word.empty && !word.atBreak) {
                lineEnd = word.end; // trailing separators
                break;
            }
            // The comparison is strict, so a further word that would fill the width exactly is
            // refused. With width 100, gap 5 and words of 40, 30 and 20, the third gives 5 * 2 +
            // 20 + 70 = 100 and moves to the next line.
            if (gap * count + word.width + total < W) {
                total += word.width;
                if (!word.empty)
                    ++count;
                if (word.atBreak || word.broken) {
                    // The line feed, or the glyph the word broke at, still
                    // belongs to this line.
                    lineEnd = word.end + 1;
                    endedByBreak = true;
                    break;
                }
                pos = word.end;
                if (pos >= entries.size()) {
                    lineEnd = pos;
                    break;
                }
            } else {
                // A word that does not fit starts the next line at pos. When it is the first of
                // its line, its end is taken instead, so that i always moves on; with pos the
                // outer loop would never finish.
                lineEnd = count >= 1 ? pos : word.end;
                break;
            }
        }

        float x = 0.0f;
        if (flags & kTextJustify) {
            // The divisor is count - 1, so a single word cannot be spread. Three words totalling
            // 70 in a width of 100 get a gap of 30 / 2 = 15; integer division drops any remainder.
            if (count > 1 && !previousEndedByBreak)
                gap = (W - total) / (count - 1);
        } else if (flags & kTextRight) {
            x = static_cast<float>(W - total);
        } else if (flags & kTextCentre) {
            x = static_cast<float>(W - total) * 0.5f;
        }
        out.minX = std::min(out.minX, x);

        float pen = x;
        bool placed = false;
        bool inSeparators = false;
        for (size_t k = i; k < lineEnd; ++k) {
            const cFontGlyph* g = entries[k];
            if (!g) {
                // A run of separators is one gap, and none at the line start.
                if (placed && !inSeparators)
                    pen += static_cast<float>(gap);
                inSeparators = true;
                continue;
            }
            inSeparators = false;
            pen += static_cast<float>(g->bearing);
            const float w = static_cast<float>(g->x1 - g->x0);
            const float u0 = static_cast<float>(g->x0) / tw, u1 = static_cast<float>(g->x1) / tw;
            // The 1 added to y1 takes in the row y1 itself: y0 = 0 and y1 = 15 in a texture 64
            // high give v from 0 to 0.25.
            const float v0 = static_cast<float>(g->y0) / th, v1 = static_cast<float>(g->y1 + 1) / th;
            // The line feed that ends a line also passes here, as its entry is not null, and adds
            // a quad without width.
            out.vertices.push_back({pen, y, 0.0f, u0, v0});
            out.vertices.push_back({pen + w, y, 0.0f, u1, v0});
            out.vertices.push_back({pen + w, y - lineHeight, 0.0f, u1, v1});
            out.vertices.push_back({pen, y - lineHeight, 0.0f, u0, v1});
            pen += w + static_cast<float>(g->spacing);
            placed = true;
        }
        out.maxX = std::max(out.maxX, pen);
        y -= static_cast<float>(font.lineAdvance);
        previousEndedByBreak = endedByBreak;
        i = lineEnd;
    }
    // Includes the step below the last line and any line feeds after it; two plain lines with an
    // advance of 20 end at -40.
    out.bottom = y;
}

cMatrix TextBlockTransform(uint32_t flags, const platform::Rect& rect, float minX, float maxX, float bottom,
                           const cMatrix& m)
{
    const float w = maxX - minX;
    const float h = 0.0f - bottom;
    constexpr uint32_t kPlacement = kTextRight | kTextCentre | kTextBottom | kTextMiddle;
    if (!(flags & kPlacement)) {
        cMatrix world = m;
        // The step is added to the finished translation row, so m does not scale or turn it. The
        // placed case below multiplies its offset in ahead of m, which does.
        world(3, 1) += h;
        return world;
    }
    // With kTextInvertRight a block is right-aligned when neither horizontal flag is set, so it
    // gets this far only through kTextBottom or kTextMiddle.
    const bool right = (flags & kTextInvertRight) ? !(flags & (kTextRight | kTextCentre)) : (flags & kTextRight) != 0;
    float x = 0.0f;
    if (right)
        x = static_cast<float>(rect.right) - maxX;
    else if (flags & kTextCentre)
        x = (static_cast<float>(rect.right - rect.left) - w) * 0.5f - minX;
    float y = h;
    // In a rectangle from 0 to 100 a block with h = 40 and both flags gets y = 70 and spans 70
    // down to 30, leaving 30 on either side.
    const uint32_t vertical = flags & (kTextBottom | kTextMiddle);
    if (vertical == kTextBottom)
        y = static_cast<float>(rect.bottom);
    else if (vertical == (kTextBottom | kTextMiddle))
        y = (static_cast<float>(rect.bottom - rect.top) + h) * 0.5f;
    return MatrixTranslation(x, y, 0.0f) * m;
}
