#pragma once
// The engine's bitmap font file ("font"), little-endian:
//   u32 L, L bytes   resource name of the glyph texture (no terminator)
//   u32 N            glyph count
//   N × 26 bytes     u16 code (one UTF-16 unit), i32 x0, y0, x1, y1,
//                    bearing, spacing
//   u32              line advance: pixels from one line to the next
//   u32              word gap: pixels between two words
// The glyph rectangle runs from x0 to x1 (exclusive) and y0 to y1
// (inclusive) in the texture.

#include <cstdint>
#include <map>
#include <string>

class cDataStream;

struct cFontGlyph {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t bearing = 0; // pixels before the glyph
    int32_t spacing = 0; // pixels after it

    friend bool operator==(const cFontGlyph&, const cFontGlyph&) = default;
};

using cGlyphMap = std::map<char16_t, cFontGlyph>;

struct cFontFile {
    std::string textureName;
    cGlyphMap glyphs;
    uint32_t lineAdvance = 0;
    uint32_t wordGap = 0;
};

inline constexpr uint32_t kFontGlyphRecordSize = 26;

// Clears the map, then reads the count and the records; of records with
// equal codes the first stays. A count larger than the records the stream
// still holds is cut to those; false when it was.
bool ReadGlyphTable(cDataStream& in, cGlyphMap& glyphs);
// Reads the whole file; false when it is cut short, with what was read
// before the gap kept.
bool ReadFontFile(cDataStream& in, cFontFile& font);
// Reads the whole file as ReadFontFile does and says what is wrong with it,
// for the log and cftool: empty, cut short, no glyphs, a spacing or a glyph
// rectangle beyond any picture; "" when it is sound.
std::string ReadFontFileProblem(cDataStream& in, cFontFile& font);
// Glyphs in code order.
void WriteFontFile(cDataStream& out, const cFontFile& font);
