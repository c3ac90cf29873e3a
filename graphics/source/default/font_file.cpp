/*
 * Reads, checks and writes the bitmap font file. ReadFontFile takes the texture name, the glyph
 * table and the two distances in file order and stops at the first failure; ReadFontFileProblem
 * runs it and turns a failure or an implausible value into a message. WriteFontFile puts out the
 * same layout, so the two sides have to change together.
 */
#include "graphics/source/default/font_file.h"

#include <cstdio>

#include "basic/source/win32/data_stream.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"

namespace {

int32_t GetI32(const unsigned char* b)
{
    return static_cast<int32_t>(GetU32(b));
}

} // namespace

bool ReadGlyphTable(cDataStream& in, cGlyphMap& glyphs)
{
    glyphs.clear();
    uint32_t count = 0;
    if (!ReadU32(in, count))
        return false;
    // The count is held against the bytes left, so a false one can't drive the loop past the data.
    // With 60 bytes left there are 60 / 26 = 2 records; a count of 5 is cut to 2, both are read,
    // and the result is false.
    const uint64_t present = BytesLeft(in) / kFontGlyphRecordSize;
    const bool whole = count <= present;
    if (!whole)
        count = static_cast<uint32_t>(present);
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char r[kFontGlyphRecordSize];
        if (in.Read(r, kFontGlyphRecordSize) != kFontGlyphRecordSize)
            return false;
        const char16_t code = static_cast<char16_t>(GetU16(r));
        // The offsets step over the 2-byte code and then by 4 for each value, ending at 2 + 6 * 4
        // = 26, the record size.
        const cFontGlyph glyph{GetI32(r + 2),  GetI32(r + 6),  GetI32(r + 10),
                               GetI32(r + 14), GetI32(r + 18), GetI32(r + 22)};
        glyphs.emplace(code, glyph); // an equal code keeps the first record
    }
    return whole;
}

bool ReadFontFile(cDataStream& in, cFontFile& font)
{
    font = cFontFile{};
    uint32_t length = 0;
    // The length is checked before the resize, or a damaged file could ask for a string of up to 4
    // GB.
    if (!ReadU32(in, length) || length > BytesLeft(in))
        return false;
    font.textureName.resize(length);
    if (length && in.Read(font.textureName.data(), length) != length)
        return false;
    // After a cut table the distances are not read and stay 0, while the name and the glyphs read
    // so far are kept.
    if (!ReadGlyphTable(in, font.glyphs))
        return false;
    return ReadU32(in, font.lineAdvance) && ReadU32(in, font.wordGap);
}

std::string ReadFontFileProblem(cDataStream& in, cFontFile& font)
{
    if (BytesLeft(in) == 0) {
        font = cFontFile{};
        return "the file is empty";
    }
    if (!ReadFontFile(in, font))
        return "the file is cut short or claims more than it holds (" + std::to_string(font.glyphs.size()) +
               (font.glyphs.size() == 1 ? " glyph read)" : " glyphs read)");
    if (font.glyphs.empty())
        return "it holds no glyphs";
    // No glyph picture is larger than the largest texture.
    constexpr int64_t kMaxSide = 16384;
    if (font.lineAdvance > kMaxSide || font.wordGap > kMaxSide)
        return "its line advance " + std::to_string(font.lineAdvance) + " or word gap " + std::to_string(font.wordGap) +
               " is larger than any picture";
    // An x1 equal to x0 passes, so a glyph may have no width. Only the first bad glyph in code
    // order is reported.
    for (const auto& [code, g] : font.glyphs)
        if (g.x0 < 0 || g.y0 < 0 || g.x1 < g.x0 || g.y1 < g.y0 || g.x1 > kMaxSide || g.y1 > kMaxSide) {
            char text[128];
            std::snprintf(text, sizeof text, "the glyph U+%04X lies outside any picture (%d, %d to %d, %d)",
                          unsigned(code), g.x0, g.y0, g.x1, g.y1);
            return text;
        }
    return std::string();
}

void WriteFontFile(cDataStream& out, const cFontFile& font)
{
    WriteU32(out, static_cast<uint32_t>(font.textureName.size()));
    out.Write(font.textureName.data(), static_cast<uint32_t>(font.textureName.size()));
    WriteU32(out, static_cast<uint32_t>(font.glyphs.size()));
    for (const auto& [code, g] : font.glyphs) {
        unsigned char r[kFontGlyphRecordSize];
        // Low byte first: the code U+0416 is written as 16 04.
        r[0] = static_cast<unsigned char>(code);
        r[1] = static_cast<unsigned char>(code >> 8);
        const int32_t values[6] = {g.x0, g.y0, g.x1, g.y1, g.bearing, g.spacing};
        for (int i = 0; i < 6; ++i)
            PutU32(r + 2 + 4 * i, static_cast<uint32_t>(values[i]));
        out.Write(r, kFontGlyphRecordSize);
    }
    WriteU32(out, font.lineAdvance);
    WriteU32(out, font.wordGap);
}
