#pragma once
// Lays a wide string out into glyph quads inside a width: explicit line
// feeds, word wrapping, left, right, centred or justified lines. Lines run
// downward from y = 0; y grows upward.

#include <cfloat>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/source/default/font_file.h"
#include "graphics/source/directx/matrix.h" // platform::Rect too
#include "graphics/source/directx/quad_vertex.h"

// Flags of a text mesh.
inline constexpr uint32_t kTextRight = 0x1;        // lines; block when placed
inline constexpr uint32_t kTextCentre = 0x2;       // lines; block horizontally when placed
inline constexpr uint32_t kTextBottom = 0x4;       // placement, see cTextMesh::GetTransform
inline constexpr uint32_t kTextMiddle = 0x8;       // placement, see cTextMesh::GetTransform
inline constexpr uint32_t kTextPointFilter = 0x40; // drawing
inline constexpr uint32_t kTextInvertRight = 0x80; // placement only
inline constexpr uint32_t kTextJustify = 0x200;    // lines

// What layout needs of a font and its glyph texture.
struct cTextLayoutFont {
    const cGlyphMap* glyphs = nullptr;
    uint32_t lineAdvance = 0;
    uint32_t lineHeight = 0;
    uint32_t wordGap = 0;
    uint32_t textureWidth = 0;
    uint32_t textureHeight = 0;
};

struct cTextLayout {
    // Four per laid-out glyph: top left, top right, bottom right, bottom left.
    std::vector<cQuadVertex> vertices;
    float minX = FLT_MAX;
    float maxX = 0.0f;
    float bottom = 0.0f; // the y below the last line
};

// Replaces `out`. Without glyphs, without a texture size or with an empty
// text it stays empty (min x the largest float, max x and bottom 0).
void LayoutText(const cTextLayoutFont& font, int32_t width, uint32_t flags, std::u16string_view text, cTextLayout& out);

// The world matrix that draws a laid-out block (min x, max x, bottom) inside
// the rectangle under `m`. Without any of the flags 0x1, 0x2, 0x4, 0x8 it
// is `m` moved up by the block's height h. Otherwise the offset (x, y, 0) is
// applied before `m`: x = right - max x when right-aligned (0x1; with 0x80
// right-aligned means 0x1 and 0x2 both clear), (width - w) / 2 - min x when
// centred (0x2), else 0; y = bottom for 0x4 alone, (height + h) / 2 for 0x4
// and 0x8 together, else h.
cMatrix TextBlockTransform(uint32_t flags, const platform::Rect& rect, float minX, float maxX, float bottom,
                           const cMatrix& m);
