// cftool font: renders a TrueType font at one pixel size into an engine
// font file and its glyph texture.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/win32/text_helpers.h"
#include "graphics/source/default/font_file.h"
#include "platform/d3dx/image_file.h"
#include "tools/cftool/command.h"
#include "tools/cftool/output_file.h"

namespace {

// The Latin-1 printable characters and what Windows-1252 adds to them:
// typographic quotes, dashes, the ellipsis, the euro and the like.
std::set<char16_t> DefaultCharacters()
{
    // The set drops duplicates and iterates in ascending code order, so glyphs are packed and
    // missing characters reported in that order. Callers may add to it, as RunFont does with the
    // characters of CHARS.
    std::set<char16_t> set;
    // The space, 0x20, stays out: RunFont turns its advance into the font's word gap instead of
    // storing a glyph.
    for (char16_t c = 0x21; c <= 0x7E; ++c)
        set.insert(c);
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        set.insert(c);
    // The range covers the whole literal array, including its terminating zero, which the test in
    // the loop keeps out of the set.
    for (char16_t c : u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
                      u"\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178")
        if (c)
            set.insert(c);
    return set;
}

// The unit that carries the line height: the engine takes it from the
// glyph of the lowest code, and this empty glyph is one row taller than the
// cells, so every quad is exactly as tall as its cell.
constexpr char16_t kLineHeightCode = 0x0001;

// One glyph copied out of FreeType, so that packing can run after the face is closed. left runs
// from the pen to the ink, top from the baseline up to the first row. A width of 0 marks a glyph
// that has an advance but no pixels.
struct Rendered {
    char16_t code = 0;
    int width = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    // One byte per pixel, top row first, without the row padding FreeType may have: pixel (x, y)
    // is at y * width + x.
    std::vector<uint8_t> coverage; // width × rows
    int rows = 0;
};

// The texture as a single alpha channel. The width is fixed; the height is known only once all
// cells are placed.
struct Atlas {
    static constexpr int kWidth = 512;
    // The clear pixel between cells and along the edges keeps texture filtering from pulling in a
    // neighbour's ink.
    static constexpr int kPadding = 1;
    int height = 0;
    std::vector<uint8_t> alpha; // kWidth × height
};

// FreeType metrics are 26.6 fixed point, 64 units to the pixel. Adding 63 before the shift rounds
// up: 640 gives 10, 641 gives 11. Negative values also round towards positive infinity, so -100
// gives -1.
int RoundUp26(long v)
{
    return static_cast<int>((v + 63) >> 6);
}

// The output helper takes a stream, so the bytes are copied into one first. The stream counts in
// 32 bits, so size must fit a uint32_t.
bool WriteBytes(const std::string& path, const void* data, size_t size)
{
    cMemoryStream stream;
    stream.Write(data, static_cast<uint32_t>(size));
    return cftool::WriteOutputFile(path, stream);
}

// Cuts at the last slash of either kind and leaves any extension in place: "Art/Fonts/Menu"
// becomes "menu". The font file stores this as its texture name, without a folder.
std::string LowerBaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The step through unsigned char is needed because tolower is undefined for negative char
    // values.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Arguments start at TTF in argv[0]. Glyphs are rendered first, then placed on shelves, then
// copied into the atlas, because the atlas height depends on the placement. Returns 2 for bad
// arguments and 1 for a failed read or write; characters the font lacks are listed but still give
// 0.
int RunFont(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: cftool font TTF PIXELS OUT [CHARS]\n");
        return 2;
    }
    const std::string ttf = argv[0];
    long pixelsGiven = 0;
    const std::string out = argv[2];
    const bool sized = cftool::ParseInteger(argv[1], 4, 256, pixelsGiven);
    const int pixels = int(pixelsGiven);
    if (!sized) {
        std::fprintf(stderr, "cftool font: PIXELS must lie between 4 and 256\n");
        return 2;
    }
    std::set<char16_t> wanted = DefaultCharacters();
    if (argc == 4) {
        cMemoryStream text;
        if (!ReadFileToStream(argv[3], nullptr, text)) {
            std::fprintf(stderr, "cftool font: cannot read %s\n", argv[3]);
            return 1;
        }
        // CHARS adds to the default set and does not replace it. Spaces, control codes up to 0x20,
        // the replacement character and surrogate halves are skipped; since a glyph is keyed by
        // one UTF-16 unit, characters above U+FFFF cannot be stored.
        for (char16_t c : Utf8ToWide(std::string(text.GetData() ? text.GetData() : "", text.GetSize())))
            if (c > 0x20 && c != 0xFFFD && (c < 0xD800 || c > 0xDFFF))
                wanted.insert(c);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "cftool font: FreeType does not start\n");
        return 1;
    }
    // The size is set only if the face opened. A width of 0 tells FreeType to use the height for
    // both.
    if (FT_New_Face(library, ttf.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) {
        // A missing file apart from one FreeType cannot read (cut, empty, of another kind).
        std::error_code error;
        if (!std::filesystem::is_regular_file(ttf, error))
            std::fprintf(stderr, "cftool font: cannot open %s\n", ttf.c_str());
        else
            std::fprintf(
                stderr,
                "cftool font: %s is no font FreeType reads at %d pixels (damaged, cut short or of another kind)\n",
                ttf.c_str(), pixels);
        // This also releases a face that opened but refused the size, as a library owns its faces.
        FT_Done_FreeType(library);
        return 1;
    }
    // The descender is negative below the baseline, hence the minus sign further down. With 950
    // and -250 the ascent is 15, the descent 4 and the cell 19 rows.
    const int ascent = RoundUp26(face->size->metrics.ascender);
    const int descent = RoundUp26(-face->size->metrics.descender);
    const int cell = std::max(1, ascent + descent);
    const int lineAdvance = RoundUp26(face->size->metrics.height);
    // Stands in when the space cannot be loaded: 32 pixels give a gap of 10.
    int wordGap = pixels / 3;
    if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT) == 0)
        wordGap = RoundUp26(face->glyph->advance.x);

    std::vector<Rendered> glyphs;
    std::vector<char16_t> missing;
    for (char16_t code : wanted) {
        // Index 0 means the font has no such character. Without this test FreeType would render
        // its missing-glyph shape and the character would seem present.
        if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
            missing.push_back(code);
            continue;
        }
        // The slot is overwritten by the next load, so everything needed is copied within this
        // pass.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Rendered r;
        r.code = code;
        r.advance = RoundUp26(slot->advance.x);
        // The no-break space is a blank glyph that keeps words together.
        if (code == 0x00A0 || bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            // Width and rows stay 0, so the glyph keeps its advance but gets no cell.
            glyphs.push_back(r);
            continue;
        }
        r.width = static_cast<int>(bitmap.width);
        r.rows = static_cast<int>(bitmap.rows);
        r.left = slot->bitmap_left;
        r.top = slot->bitmap_top;
        r.coverage.resize(size_t(r.width) * r.rows);
        // Rows are addressed through the pitch, which can be larger than the width.
        for (int y = 0; y < r.rows; ++y)
            for (int x = 0; x < r.width; ++x)
                r.coverage[size_t(y) * r.width + x] = bitmap.buffer[y * bitmap.pitch + x];
        glyphs.push_back(std::move(r));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // Shelves of cells, left to right; a blank glyph takes no room.
    cFontFile font;
    font.textureName = LowerBaseName(out);
    font.lineAdvance = static_cast<uint32_t>(lineAdvance);
    font.wordGap = static_cast<uint32_t>(wordGap);
    // Wanted codes start at 0x21, so code 1 stays the lowest. For a cell of 19 this quad ends at
    // row 19, the others 18 rows below their top.
    font.glyphs[kLineHeightCode] = cFontGlyph{0, 0, 0, cell, 0, 0};
    Atlas atlas;
    int penX = Atlas::kPadding, penY = Atlas::kPadding;
    for (const Rendered& r : glyphs) {
        // Wider than 510 pixels fits on no shelf. The glyph gets no entry in font.glyphs, which is
        // how the copying loop knows to pass over it.
        if (r.width > Atlas::kWidth - 2 * Atlas::kPadding) {
            missing.push_back(r.code);
            continue;
        }
        // The right padding counts too: at penX 500 a width of 11 still fits, while 12 would reach
        // 513 and starts a new shelf.
        if (penX + r.width + Atlas::kPadding > Atlas::kWidth) {
            penX = Atlas::kPadding;
            penY += cell + Atlas::kPadding;
        }
        // The last two values are the space before and after the ink, so that left, width and
        // right add up to the advance: left 1, width 8 and advance 10 leave 1. Either can be
        // negative when ink overhangs.
        cFontGlyph g{penX, penY, penX + r.width, penY + cell - 1, r.left, r.advance - r.left - r.width};
        if (!r.width)
            g = cFontGlyph{0, 0, 0, cell - 1, 0, r.advance};
        font.glyphs[r.code] = g;
        if (r.width)
            penX += r.width + Atlas::kPadding;
    }
    // The smallest power of two that holds the last shelf and its padding: penY 21 with a cell of
    // 19 needs 41 rows and gets 64.
    int height = 1;
    while (height < penY + cell + Atlas::kPadding)
        height *= 2;
    atlas.height = height;
    atlas.alpha.assign(size_t(Atlas::kWidth) * height, 0);
    for (const Rendered& r : glyphs) {
        auto it = font.glyphs.find(r.code);
        if (!r.width || it == font.glyphs.end())
            continue;
        const cFontGlyph& g = it->second;
        // The baseline lies `ascent` rows below the cell's top.
        const int firstRow = ascent - r.top;
        for (int y = 0; y < r.rows; ++y) {
            const int row = firstRow + y;
            if (row < 0 || row >= cell)
                continue; // ink beyond the font's ascent or descent
            for (int x = 0; x < r.width; ++x)
                atlas.alpha[size_t(g.y0 + row) * Atlas::kWidth + g.x0 + x] = r.coverage[size_t(y) * r.width + x];
        }
    }

    // White, with the coverage as alpha; bytes B, G, R, A.
    platform::DecodedImage image;
    image.format = platform::Format::kA8R8G8B8;
    platform::ImageLevel level;
    level.width = Atlas::kWidth;
    level.height = static_cast<uint32_t>(height);
    level.pitch = Atlas::kWidth * 4;
    level.bytes.resize(size_t(level.pitch) * height);
    // Clear pixels are white as well, so filtering at a glyph's edge blends only alpha and does
    // not darken the colour.
    for (size_t i = 0; i < atlas.alpha.size(); ++i) {
        level.bytes[4 * i + 0] = level.bytes[4 * i + 1] = level.bytes[4 * i + 2] = 255;
        level.bytes[4 * i + 3] = atlas.alpha[i];
    }
    image.levels.push_back(std::move(level));
    std::vector<uint8_t> png;
    if (!platform::EncodeImageFile(image, platform::ImageFileFormat::kPng, &png) ||
        !WriteBytes(out + ".png", png.data(), png.size())) {
        std::fprintf(stderr, "cftool font: cannot write %s.png\n", out.c_str());
        return 1;
    }
    cMemoryStream file;
    WriteFontFile(file, font);
    if (!cftool::WriteOutputFile(out + ".font", file)) {
        std::fprintf(stderr, "cftool font: cannot write %s.font\n", out.c_str());
        return 1;
    }
    // The count leaves out the line-height unit, which is no character.
    std::printf("%s.font: %u glyphs, line advance %d, line height %d, word gap %d; %s.png: %d x %d\n", out.c_str(),
                unsigned(font.glyphs.size() - 1), lineAdvance, cell, wordGap, out.c_str(), Atlas::kWidth, height);
    if (!missing.empty()) {
        std::printf("not in the font:");
        for (char16_t c : missing)
            std::printf(" U+%04X", unsigned(c));
        std::printf("\n");
    }
    return 0;
}

cftool::Registrar gFont{{"font", "TTF PIXELS OUT [CHARS]",
                         "writes OUT.font and OUT.png from a TrueType font (Latin-1, Windows-1252 and the characters "
                         "of the UTF-8 file CHARS)",
                         &RunFont}};

} // namespace
