// cftool art DESC.xml OUTDIR: draws the placeholder art of the sample
// content: flat shapes and text into PNG textures, cursor files, button
// sprite sheets, and short generated sounds. `cftool art --help` prints the
// description format.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "graphics/source/directx/content_description.h"
#include "platform/d3dx/image_file.h"
#include "sound/source/dsound/wav_writer.h"
#include "tools/cftool/command.h"
#include "tools/cftool/output_file.h"
#include "tools/cftool/xml_parse.h"

namespace {

using namespace content;

// Turns an XML description into picture, cursor and sound files. RunArt reads and checks the
// description and hands its root to cArtWriter, whose Run takes the elements in document order, so
// a font must stand before the text that uses it. Pictures are drawn shape by shape into a
// cCanvas, encoded as PNG and written; sounds are computed sample by sample. Failures are gathered
// in one shared mDiag, and the loops over elements and shapes stop once it has failed. Files
// written before that stay on disk.
constexpr const char* kArtHelp = R"(usage: cftool art DESC.xml OUTDIR

Writes every picture and sound of the description below OUTDIR:

<art>
  <font name="sans" file="/path/font.ttf"/>      fonts for <text>, by name
  <image name="n" width height [dir="sub/folder"]>  -> dir/n.png
    shapes, drawn in order
  </image>
  <cursor name="n" width height hotspot="x y" [dir]> shapes </cursor>
                                                 -> dir/n.cur (a PNG cursor)
                                                    and dir/n.png
  <button name="n" width height text="Label" [kind="push|check"] [dir]
          [font] [size] [colors="normal over pushed disabled"]
          [check_mark="#color"]/>
      a sprite sheet of the button states: push buttons 2 by 2 cells
      (normal, pushed / over, disabled), check buttons 4 by 2
  <sound name="n" seconds [frequency="440"] [to="frequency at the end"]
         [wave="sine|square|noise"] [volume="0.5"] [dir]/>  -> dir/n.wav
</art>

Shapes (pixels, origin at the top left; colours #rrggbb or #rrggbbaa):
  <fill color/>
  <rect x y width height [color] [border="pixels"] [border_color]/>
  <ellipse x y width height color/>
  <gradient x y width height top bottom/>        vertical
  <polygon points="x y x y ..." color/>          even-odd fill
  <text x y size color [font] [align="left|center|right"]>UTF-8 text</text>
                                                 y is the top of the line
  <cell x y width height> shapes </cell>         a clipped sub-canvas
)";

// Components run from 0 to 1 and colour is not multiplied by alpha. The default is fully
// transparent, which makes a new canvas empty.
struct cRgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Sets out only on success, so a caller's default survives a bad text. "#ff800080" gives red 1,
// green 0.502, blue 0 and alpha 0.502.
bool ParseColor(const std::string& text, cRgba& out)
{
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    // Alpha starts at 255, so the short form #rrggbb is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // Runs three times for 7 characters and four times for 9, one pair of digits each time.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        char* end = nullptr;
        const std::string part = text.substr(1 + i * 2, 2);
        v[i] = unsigned(std::strtoul(part.c_str(), &end, 16));
        // The number must use up the whole pair: "1g" stops at the g and is refused.
        if (!end || *end)
            return false;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Straight-alpha RGBA pixels, rows top first.
class cCanvas {
public:
    // The width is widened to size_t before the product is taken. The pixels start out
    // transparent.
    cCanvas(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width) * height) {}

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Source-over blending of one pixel with coverage 0..1.
    void Blend(int x, int y, const cRgba& c, float coverage)
    {
        // Takes canvas coordinates, with the cell's origin already added by the caller. This test
        // also guards the index below: the clip starts as the whole canvas and EnterCell can only
        // narrow it.
        if (x < mClipX0 || y < mClipY0 || x >= mClipX1 || y >= mClipY1)
            return;
        const float sa = c.a * coverage;
        if (sa <= 0)
            return;
        cRgba& d = mPixels[size_t(y) * mWidth + x];
        // The alpha of both layers together. Half-transparent red over opaque blue gives 0.5 + 1 *
        // 0.5 = 1 and the colour (0.5, 0, 0.5); over an empty pixel the red stays pure with alpha
        // 0.5.
        const float oa = sa + d.a * (1 - sa);
        if (oa <= 0)
            return;
        // Dividing by the joint alpha brings the colour back to its straight form, which the next
        // blend and the PNG expect.
        d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
        d.a = oa;
    }

    // Shapes inside a cell are placed from its corner and kept inside it.
    struct cState {
        int originX, originY, clipX0, clipY0, clipX1, clipY1;
    };
    // Pair each EnterCell with a Save before it and a Restore after it; there is no other way back
    // to the outer cell.
    cState Save() const { return {mOriginX, mOriginY, mClipX0, mClipY0, mClipX1, mClipY1}; }
    void Restore(const cState& s)
    {
        mOriginX = s.originX;
        mOriginY = s.originY;
        mClipX0 = s.clipX0;
        mClipY0 = s.clipY0;
        mClipX1 = s.clipX1;
        mClipY1 = s.clipY1;
    }
    // Origins add up and clips intersect. A cell at x 10, 50 wide, inside one at x 20, 40 wide,
    // starts at 30 and is clipped at min(60, 80) = 60. A cell that lies outside its parent gets an
    // empty clip, and nothing in it is drawn.
    void EnterCell(int x, int y, int width, int height)
    {
        mOriginX += x;
        mOriginY += y;
        // Uses the origin already moved above, so the order of these lines matters.
        mClipX0 = std::max(mClipX0, mOriginX);
        mClipY0 = std::max(mClipY0, mOriginY);
        mClipX1 = std::min(mClipX1, mOriginX + width);
        mClipY1 = std::min(mClipY1, mOriginY + height);
    }
    int OriginX() const { return mOriginX; }
    int OriginY() const { return mOriginY; }

    // A8R8G8B8 as the image writer takes it: bytes B, G, R, A.
    platform::DecodedImage ToImage() const
    {
        platform::DecodedImage image;
        image.format = platform::Format::kA8R8G8B8;
        platform::ImageLevel level;
        level.width = uint32_t(mWidth);
        level.height = uint32_t(mHeight);
        // Rows follow each other without padding, so pixel i sits at byte 4 * i in the loop below.
        level.pitch = uint32_t(mWidth) * 4;
        level.bytes.resize(size_t(level.pitch) * mHeight);
        for (size_t i = 0; i < mPixels.size(); ++i) {
            const cRgba& p = mPixels[i];
            // Rounds to the nearest step, with halves going up: 0.5 becomes 127.5 and then 128.
            level.bytes[4 * i + 0] = uint8_t(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
            level.bytes[4 * i + 1] = uint8_t(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
            level.bytes[4 * i + 2] = uint8_t(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
            level.bytes[4 * i + 3] = uint8_t(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
        }
        image.levels.push_back(std::move(level));
        return image;
    }

private:
    int mWidth, mHeight;
    std::vector<cRgba> mPixels;
    int mOriginX = 0, mOriginY = 0;
    // The right and bottom limits copy mWidth and mHeight, which works because those are declared,
    // and so initialised, first.
    int mClipX0 = 0, mClipY0 = 0, mClipX1 = mWidth, mClipY1 = mHeight;
};

// Holds what the elements of one description share: the output folder, the first failures, the
// open fonts and the count of files. It owns the FreeType library and the faces and frees them
// when it goes.
class cArtWriter {
public:
    explicit cArtWriter(std::string outDir) : mOutDir(std::move(outDir)) {}
    ~cArtWriter()
    {
        // Faces go before the library, because closing the library also destroys the faces that
        // still belong to it.
        for (auto& [name, face] : mFaces)
            FT_Done_Face(face);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
    }

    bool Run(const cXmlNode& root);
    const std::string& Error() const { return mDiag.Error(); }
    int Written() const { return mWritten; }

private:
    void Font(const cXmlNode& node);
    // Returns false if anything has failed so far, even before the first shape, so callers can use
    // it as the go-ahead for writing.
    bool Shapes(const cXmlNode& parent, cCanvas& canvas, const std::string& where);
    void Shape(const cXmlNode& node, cCanvas& canvas, const std::string& where);
    void Text(cCanvas& canvas, int x, int y, int size, const cRgba& color, const std::string& fontName,
              const std::string& align, const std::string& text, const std::string& where);
    void Image(const cXmlNode& node);
    void Cursor(const cXmlNode& node);
    void Button(const cXmlNode& node);
    void Sound(const cXmlNode& node);

    cRgba Color(const cXmlNode& node, const char* name, const std::string& fallback, const std::string& where);
    // Reads the attribute as a float and rounds it, so 2.5 becomes 3.
    int Int(const cXmlNode& node, const char* name, int fallback, const std::string& where)
    {
        return int(std::lround(FloatAttr(mDiag, node, name, float(fallback), where)));
    }
    // Pictures stay within what a texture may be.
    bool SizeOk(int width, int height, const std::string& where)
    {
        if (width < 1 || height < 1 || width > 4096 || height > 4096) {
            mDiag.Fail(where, "width and height must lie in 1 to 4096");
            return false;
        }
        return true;
    }
    // With OUTDIR "out" and dir "ui/menu", "ok.png" becomes "out/ui/menu/ok.png"; without a dir it
    // is "out/ok.png".
    std::string PathOf(const cXmlNode& node, const std::string& fileName) const
    {
        const std::string dir = Attr(node, "dir");
        return mOutDir + "/" + (dir.empty() ? "" : dir + "/") + fileName;
    }
    bool WriteFile(const std::string& path, const void* data, size_t size);
    bool WritePng(const std::string& path, const cCanvas& canvas, std::vector<uint8_t>* png = nullptr);

    std::string mOutDir;
    cDiag mDiag;
    // Stays null until the first font element, so a description without text never starts
    // FreeType.
    FT_Library mLibrary = nullptr;
    // Sorted by name, which decides the font of a text that names none.
    std::map<std::string, FT_Face> mFaces;
    int mWritten = 0;
};

// The fallback goes through the same parser as a given value. A bad colour is recorded as a
// failure and comes back transparent, so callers need not stop at once.
cRgba cArtWriter::Color(const cXmlNode& node, const char* name, const std::string& fallback, const std::string& where)
{
    const std::string text = Attr(node, name, fallback);
    cRgba c;
    if (!ParseColor(text, c))
        mDiag.Fail(where, std::string(name) + " '" + text + "' is not #rrggbb or #rrggbbaa");
    return c;
}

bool cArtWriter::WriteFile(const std::string& path, const void* data, size_t size)
{
    cMemoryStream stream;
    stream.Write(data, uint32_t(size));
    if (!cftool::WriteOutputFile(path, stream)) {
        mDiag.Fail(path, "cannot be written");
        return false;
    }
    // Counts files that were really written, for the closing message of the command.
    ++mWritten;
    return true;
}

bool cArtWriter::WritePng(const std::string& path, const cCanvas& canvas, std::vector<uint8_t>* pngOut)
{
    std::vector<uint8_t> png;
    if (!platform::EncodeImageFile(canvas.ToImage(), platform::ImageFileFormat::kPng, &png)) {
        mDiag.Fail(path, "PNG encoding failed");
        return false;
    }
    if (!WriteFile(path, png.data(), png.size()))
        return false;
    // Handed out after the write, since moving the bytes empties the local vector.
    if (pngOut)
        *pngOut = std::move(png);
    return true;
}

void cArtWriter::Font(const cXmlNode& node)
{
    const std::string name = Attr(node, "name"), file = Attr(node, "file");
    // FreeType calls return 0 for success, so a nonzero result is the error case here and below.
    if (!mLibrary && FT_Init_FreeType(&mLibrary)) {
        mDiag.Fail("font " + name, "FreeType cannot start");
        return;
    }
    // The new face is opened before the old one of that name is touched, so a failed open leaves
    // the map as it was.
    FT_Face face = nullptr;
    if (FT_New_Face(mLibrary, file.c_str(), 0, &face)) {
        mDiag.Fail("font " + name, "cannot open " + file);
        return;
    }
    // A name declared again replaces its face; the old one is freed here, as the map holds the
    // last pointer to it.
    if (mFaces.count(name))
        FT_Done_Face(mFaces[name]);
    mFaces[name] = face;
}

// Draws one line of text without wrapping, in two passes: the first adds up the width for the
// alignment, the second renders. The position is relative to the current cell, y being the top of
// the line.
void cArtWriter::Text(cCanvas& canvas, int x, int y, int size, const cRgba& color, const std::string& fontName,
                      const std::string& align, const std::string& text, const std::string& where)
{
    // Without a font name the first face in name order is taken, which need not be the first
    // declared. With no fonts at all both ways end at end() and fail below.
    auto it = fontName.empty() ? mFaces.begin() : mFaces.find(fontName);
    if (it == mFaces.end()) {
        mDiag.Fail(where, "no font '" + fontName + "' declared before the text");
        return;
    }
    FT_Face face = it->second;
    // A width of 0 tells FreeType to use the height for both. The size is raised to at least 1.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(size, 1)))) {
        mDiag.Fail(where, "the font has no size " + std::to_string(size));
        return;
    }
    const std::u16string wide = Utf8ToWide(text);
    int width = 0;
    // Advances are in 64ths of a pixel, so an advance of 640 counts as 10. A character that cannot
    // be loaded adds nothing, and the drawing pass skips it as well, which keeps both passes in
    // step.
    for (char16_t c : wide)
        if (!FT_Load_Char(face, c, FT_LOAD_DEFAULT))
            width += int(face->glyph->advance.x >> 6);
    int penX = x;
    // x is the middle of the text when centred and its right end when right-aligned. A centred
    // text 61 wide starts 30 pixels to the left of x.
    if (align == "center")
        penX -= width / 2;
    else if (align == "right")
        penX -= width;
    // Glyphs hang on the baseline, so the font's ascent is added to get there from the top of the
    // line.
    const int baseline = y + int(face->size->metrics.ascender >> 6);
    for (char16_t c : wide) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER))
            continue;
        // The glyph slot belongs to the face and is overwritten by the next load, so the bitmap
        // must be drawn before the loop goes on.
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // bitmap_top counts upwards from the baseline while canvas rows count downwards, hence the
        // minus.
        const int left = penX + face->glyph->bitmap_left, top = baseline - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col)
                canvas.Blend(canvas.OriginX() + left + int(col), canvas.OriginY() + top + int(row), color,
                             bitmap.buffer[row * bitmap.pitch + col] / 255.0f);
        // Moves on even when the bitmap is empty, which is how a space makes its gap.
        penX += int(face->glyph->advance.x >> 6);
    }
}

// Draws one element and calls Shapes again for a cell, so cells may nest. Later shapes blend over
// earlier ones.
void cArtWriter::Shape(const cXmlNode& node, cCanvas& canvas, const std::string& where)
{
    const std::string kind = node.name.GetString();
    const std::string at = where + " <" + kind + ">";
    const int ox = canvas.OriginX(), oy = canvas.OriginY();
    if (kind == "cell") {
        const cCanvas::cState saved = canvas.Save();
        // A cell without a size takes that of the whole canvas, which the clip of the surrounding
        // cell then cuts down.
        canvas.EnterCell(Int(node, "x", 0, at), Int(node, "y", 0, at), Int(node, "width", canvas.Width(), at),
                         Int(node, "height", canvas.Height(), at));
        Shapes(node, canvas, at);
        // Reached after a failure inside the cell too, as Shapes reports it by its result and
        // mDiag.
        canvas.Restore(saved);
        return;
    }
    if (kind == "fill") {
        const cRgba c = Color(node, "color", "#000000", at);
        // Goes over the whole canvas without adding the origin; the clip keeps the colour inside
        // the current cell.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                canvas.Blend(x, y, c, 1);
        return;
    }
    const int x = Int(node, "x", 0, at), y = Int(node, "y", 0, at);
    const int w = Int(node, "width", 0, at), h = Int(node, "height", 0, at);
    if (kind == "rect") {
        // A rect without a colour is not filled, which leaves room for a border alone.
        if (HasAttr(node, "color")) {
            const cRgba c = Color(node, "color", "", at);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    canvas.Blend(ox + x + i, oy + y + j, c, 1);
        }
        const int border = Int(node, "border", 0, at);
        if (border > 0) {
            const cRgba c = Color(node, "border_color", "#000000", at);
            // The border lies inside the rect: with w 10 and border 2 it takes columns 0, 1, 8 and
            // 9. It blends over the fill, so a translucent border lets the fill show through.
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    if (i < border || j < border || i >= w - border || j >= h - border)
                        canvas.Blend(ox + x + i, oy + y + j, c, 1);
        }
    } else if (kind == "gradient") {
        const cRgba top = Color(node, "top", "#000000", at), bottom = Color(node, "bottom", "#000000", at);
        for (int j = 0; j < h; ++j) {
            // Dividing by h - 1 gives the last row exactly the bottom colour: 5 rows get 0, 0.25,
            // 0.5, 0.75 and 1. A single row takes the top colour and avoids dividing by zero.
            const float t = h > 1 ? float(j) / float(h - 1) : 0.0f;
            const cRgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
            for (int i = 0; i < w; ++i)
                canvas.Blend(ox + x + i, oy + y + j, c, 1);
        }
    } else if (kind == "ellipse") {
        const cRgba c = Color(node, "color", "#000000", at);
        const float rx = w / 2.0f, ry = h / 2.0f, cx = x + rx, cy = y + ry;
        // Four samples a pixel soften the edge.
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                int inside = 0;
                for (int s = 0; s < 4; ++s) {
                    // The samples sit a quarter and three quarters of the way across and down the
                    // pixel. If two of the four fall inside, the pixel is blended with coverage
                    // 0.5.
                    const float px = x + i + 0.25f + 0.5f * float(s % 2), py = y + j + 0.25f + 0.5f * float(s / 2);
                    // With a width or height of 0 the loops never get here, so the radii are not
                    // zero.
                    const float dx = (px - cx) / rx, dy = (py - cy) / ry;
                    inside += dx * dx + dy * dy <= 1.0f;
                }
                if (inside)
                    canvas.Blend(ox + x + i, oy + y + j, c, inside / 4.0f);
            }
    } else if (kind == "polygon") {
        const cRgba c = Color(node, "color", "#000000", at);
        const std::vector<float> p = Floats(mDiag, Attr(node, "points"), at + " points", 2);
        const size_t n = p.size() / 2;
        // Also protects the reads of p[1] below when there are no points.
        if (n < 3) {
            mDiag.Fail(at, "a polygon needs three points");
            return;
        }
        float minY = p[1], maxY = p[1];
        for (size_t k = 0; k < n; ++k) {
            minY = std::min(minY, p[2 * k + 1]);
            maxY = std::max(maxY, p[2 * k + 1]);
        }
        for (int row = int(std::floor(minY)); row <= int(std::ceil(maxY)); ++row) {
            // Each row is tested along the middle of its pixels.
            const float sy = row + 0.5f;
            std::vector<float> xs;
            for (size_t k = 0; k < n; ++k) {
                const float x0 = p[2 * k], y0 = p[2 * k + 1];
                const float x1 = p[2 * ((k + 1) % n)], y1 = p[2 * ((k + 1) % n) + 1];
                // Counting an end that lies on the line as above it makes a corner shared by two
                // edges count properly. Level edges never pass the test, so y1 - y0 is not zero.
                // The edge from (0,0) to (10,10) crosses the row at 2.5 at x 2.5.
                if ((y0 <= sy) != (y1 <= sy))
                    xs.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings are taken in pairs, from entering to leaving, which gives the
            // even-odd fill. The end column is left out: crossings at 2.5 and 7.5 round to 3 and 8
            // and fill columns 3 to 7, so polygons that share an edge do not overlap there.
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                for (int col = int(std::lround(xs[k])); col < int(std::lround(xs[k + 1])); ++col)
                    canvas.Blend(ox + col, oy + row, c, 1);
        }
    } else if (kind == "text") {
        Text(canvas, x, y, Int(node, "size", 16, at), Color(node, "color", "#000000", at), Attr(node, "font"),
             Attr(node, "align", "left"), node.text.str(), at);
    } else {
        mDiag.Fail(at, "is no shape");
    }
}

bool cArtWriter::Shapes(const cXmlNode& parent, cCanvas& canvas, const std::string& where)
{
    // Checks for failure before each child, so the first bad shape ends the drawing.
    for (const cXmlNode* child = parent.firstChild; child && !mDiag.Failed(); child = child->next)
        Shape(*child, canvas, where);
    return !mDiag.Failed();
}

void cArtWriter::Image(const cXmlNode& node)
{
    const std::string name = Attr(node, "name"), where = "image " + name;
    const int width = Int(node, "width", 1, where), height = Int(node, "height", 1, where);
    if (!SizeOk(width, height, where))
        return;
    cCanvas canvas(width, height);
    // A picture with a failed shape is not written at all.
    if (Shapes(node, canvas, where))
        WritePng(PathOf(node, name + ".png"), canvas);
}

// A cursor file holding one PNG picture: the icon directory with type 2,
// whose entry keeps the hotspot where an icon keeps planes and depth.
void cArtWriter::Cursor(const cXmlNode& node)
{
    const std::string name = Attr(node, "name"), where = "cursor " + name;
    const int width = Int(node, "width", 32, where), height = Int(node, "height", 32, where);
    if (!SizeOk(width, height, where))
        return;
    cCanvas canvas(width, height);
    // Read before the shapes, so a failure recorded here stops the cursor before either of its
    // files is written.
    const std::vector<float> hot = Floats(mDiag, Attr(node, "hotspot", "0 0"), where + " hotspot", 2);
    std::vector<uint8_t> png;
    // The same PNG bytes are written as a picture and kept for the cursor file below.
    if (!Shapes(node, canvas, where) || !WritePng(PathOf(node, name + ".png"), canvas, &png))
        return;
    std::vector<uint8_t> file;
    // Writes the low byte first, as the format asks; u32 builds on it, so 0x01020304 comes out as
    // 04 03 02 01.
    auto u16 = [&](unsigned v) {
        file.push_back(uint8_t(v));
        file.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // The directory header: a reserved 0, type 2 for cursors and a count of one picture.
    u16(0);
    u16(2);
    u16(1);
    // The size field is one byte, in which 0 means 256.
    file.push_back(uint8_t(canvas.Width() >= 256 ? 0 : canvas.Width()));
    file.push_back(uint8_t(canvas.Height() >= 256 ? 0 : canvas.Height()));
    file.push_back(0);
    file.push_back(0);
    // The fraction is cut off, so a hotspot at 7.9 is stored as 7.
    u16(hot.size() == 2 ? unsigned(hot[0]) : 0);
    u16(hot.size() == 2 ? unsigned(hot[1]) : 0);
    u32(uint32_t(png.size()));
    // The offset of the PNG data: 6 bytes of header and 16 of this one entry. It must change if
    // more entries are added.
    u32(22);
    file.insert(file.end(), png.begin(), png.end());
    WriteFile(PathOf(node, name + ".cur"), file.data(), file.size());
}

// The cells as the engine's buttons pick them by texture offset.
void cArtWriter::Button(const cXmlNode& node)
{
    const std::string name = Attr(node, "name"), where = "button " + name;
    const bool check = Attr(node, "kind", "push") == "check";
    const int w = Int(node, "width", 200, where), h = Int(node, "height", 48, where);
    const int size = Int(node, "size", h / 2, where);
    // Checks a sheet of four by two cells for either kind, so a button may be at most 1024 wide
    // and 2048 high.
    if (!SizeOk(w * 4, h * 2, where))
        return;
    // The order is that of the state numbers below, since a cell's state indexes the fills
    // directly.
    const std::vector<std::string> colors = Tokens(Attr(node, "colors", "#6b4a2bff #8c6238ff #4a3219ff #5a5a5aff"));
    if (colors.size() != 4) {
        mDiag.Fail(where, "colors takes four colours: normal, over, pushed, disabled");
        return;
    }
    cRgba fills[4];
    for (int i = 0; i < 4; ++i)
        if (!ParseColor(colors[size_t(i)], fills[i]))
            mDiag.Fail(where, "colour '" + colors[size_t(i)] + "' is not #rrggbb or #rrggbbaa");
    const cRgba rim = Color(node, "border_color", "#e8c47cff", where);
    const cRgba label = Color(node, "text_color", "#fff4dcff", where);
    const cRgba mark = Color(node, "check_mark", "#f0d060ff", where);
    const std::string text = Attr(node, "text");
    const std::string font = Attr(node, "font");
    // Bad colours found above are caught here, before any drawing.
    if (mDiag.Failed())
        return;

    struct cCellSpec {
        int col, row, state; // state 0 normal, 1 over, 2 pushed, 3 disabled
        bool checked;
    };
    std::vector<cCellSpec> cells;
    // A check sheet has normal, over, pushed and checked normal in its top row, then checked over,
    // checked pushed, disabled and checked disabled. A push sheet has normal above over on the
    // left and pushed above disabled on the right.
    if (check)
        cells = {{0, 0, 0, false}, {1, 0, 1, false}, {2, 0, 2, false}, {2, 1, 3, false},
                 {3, 0, 0, true},  {0, 1, 1, true},  {1, 1, 2, true},  {3, 1, 3, true}};
    else
        cells = {{0, 0, 0, false}, {0, 1, 1, false}, {1, 0, 2, false}, {1, 1, 3, false}};
    const int cols = check ? 4 : 2;
    cCanvas canvas(w * cols, h * 2);
    for (const cCellSpec& cell : cells) {
        const cCanvas::cState saved = canvas.Save();
        // Clips to the cell, so a label too long for its button cannot run into the neighbouring
        // state.
        canvas.EnterCell(cell.col * w, cell.row * h, w, h);
        const int ox = canvas.OriginX(), oy = canvas.OriginY();
        // The pushed label moves 2 pixels right and down; the face itself stays in place.
        const int push = cell.state == 2 ? 2 : 0;
        const cRgba& fill = fills[cell.state];
        // Leaves 2 transparent pixels around the face, then draws a rim 2 pixels wide: at width
        // 200 the rim takes columns 2, 3, 196 and 197. The rim of a disabled button is half as
        // strong.
        for (int j = 2; j < h - 2; ++j)
            for (int i = 2; i < w - 2; ++i) {
                const bool edge = i < 4 || j < 4 || i >= w - 4 || j >= h - 4;
                canvas.Blend(ox + i, oy + j, edge ? rim : fill, cell.state == 3 && edge ? 0.5f : 1.0f);
            }
        int textX = w / 2;
        if (check) {
            // A box on the left; the mark shows the checked cells.
            const int box = h - 16;
            for (int j = 0; j < box; ++j)
                for (int i = 0; i < box; ++i) {
                    const bool edge = i < 2 || j < 2 || i >= box - 2 || j >= box - 2;
                    canvas.Blend(ox + 8 + i, oy + 8 + j, edge ? rim : cRgba{0.1f, 0.07f, 0.04f, 1}, 1);
                    // The mark keeps clear of the rim: in a box of 32 it covers 5 to 26 both ways.
                    if (cell.checked && !edge && i > 4 && j > 4 && i < box - 5 && j < box - 5)
                        canvas.Blend(ox + 8 + i, oy + 8 + j, mark, 1);
                }
            // Centres the label between the box, with 8 pixels of gap, and the right side: for a
            // cell of 200 by 48 the box is 32 and the middle is (32 + 16 + 200) / 2 = 124.
            textX = (box + 16 + w) / 2;
        }
        if (!text.empty()) {
            cRgba ink = label;
            if (cell.state == 3)
                ink.a *= 0.5f;
            // Lifts the label by an eighth of its size from the middle: height 48 and size 24 give
            // 12 - 3 = 9.
            Text(canvas, textX + push, (h - size) / 2 - size / 8 + push, size, ink, font, "center", text, where);
        }
        canvas.Restore(saved);
    }
    if (!mDiag.Failed())
        WritePng(PathOf(node, name + ".png"), canvas);
}

void cArtWriter::Sound(const cXmlNode& node)
{
    const std::string name = Attr(node, "name"), where = "sound " + name;
    constexpr uint32_t kRate = 22050;
    const float seconds = FloatAttr(mDiag, node, "seconds", 0.2f, where);
    const float from = FloatAttr(mDiag, node, "frequency", 440, where);
    // Without "to" the end frequency equals the start, and the tone holds its pitch.
    const float to = FloatAttr(mDiag, node, "to", from, where);
    // With the volume, wave and envelope all within 1, the samples below fit into 16 bits.
    const float volume = std::clamp(FloatAttr(mDiag, node, "volume", 0.5f, where), 0.0f, 1.0f);
    const std::string wave = Attr(node, "wave", "sine");
    if (wave != "sine" && wave != "square" && wave != "noise")
        mDiag.Fail(where, "wave '" + wave + "' is not sine, square or noise");
    // The upper limit also bounds the memory: 60 seconds are 1323000 samples.
    if (seconds <= 0 || seconds > 60)
        mDiag.Fail(where, "seconds must lie in (0, 60]");
    if (mDiag.Failed())
        return;
    const uint32_t frames = uint32_t(seconds * kRate);
    std::vector<int16_t> pcm(frames);
    double phase = 0;
    // A fixed start value makes the same description give the same noise each time.
    uint32_t noise = 22222;
    for (uint32_t i = 0; i < frames; ++i) {
        const float t = float(i) / float(frames);
        // Adds up small steps, so a gliding frequency bends the wave without jumps. At 440 Hz a
        // step is about 0.125 radians.
        phase += 2 * M_PI * (from + (to - from) * t) / kRate;
        float v = 0;
        if (wave == "sine")
            v = float(std::sin(phase));
        else if (wave == "square")
            v = std::sin(phase) >= 0 ? 0.6f : -0.6f;
        else {
            // Relies on unsigned arithmetic wrapping around. The 15 bits taken below run from 0 to
            // 32767 and are scaled to -1 to 1.
            noise = noise * 1103515245u + 12345u;
            v = float((noise >> 16) & 0x7FFF) / 16383.5f - 1.0f;
        }
        // Short attack, then a linear fade, so nothing clicks.
        const float envelope = std::min(1.0f, float(i) / (0.005f * kRate)) * (1.0f - t);
        // The envelope reaches full strength after about 110 samples, or 5 ms, so the first sample
        // is 0.
        pcm[i] = int16_t(std::lround(v * envelope * volume * 32767));
    }
    cSndFormat format;
    // Plain PCM, one channel, then samples and bytes per second, 2 bytes a frame and 16 bits a
    // sample. Another channel count or depth would change several of these together.
    format.header = {1, 1, kRate, kRate * 2, 2, 16, 0};
    cMemoryStream out;
    // The size is in bytes, two for each sample.
    if (!WriteWav(out, format, pcm.data(), uint32_t(pcm.size() * 2))) {
        mDiag.Fail(where, "WAV writing failed");
        return;
    }
    WriteFile(PathOf(node, name + ".wav"), out.GetData(), out.GetSize());
}

bool cArtWriter::Run(const cXmlNode& root)
{
    for (const cXmlNode* node = root.firstChild; node && !mDiag.Failed(); node = node->next) {
        const std::string kind = node->name.GetString();
        if (kind == "font")
            Font(*node);
        else if (kind == "image")
            Image(*node);
        else if (kind == "cursor")
            Cursor(*node);
        else if (kind == "button")
            Button(*node);
        else if (kind == "sound")
            Sound(*node);
        else
            mDiag.Fail("<" + kind + ">", "is not font, image, cursor, button or sound");
    }
    return !mDiag.Failed();
}

// The arguments start after the command's name, so argv[0] is the description. Returns 0 for
// success, 1 for a failure and 2 for wrong usage.
int RunArt(int argc, char** argv)
{
    if (argc == 1 && (std::strcmp(argv[0], "--help") == 0 || std::strcmp(argv[0], "-h") == 0)) {
        std::fputs(kArtHelp, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: cftool art DESC.xml OUTDIR (--help for the format)\n");
        return 2;
    }
    cMemoryStream bytes;
    if (!ReadFileToStream(argv[0], nullptr, bytes)) {
        std::fprintf(stderr, "cftool art: cannot open '%s'\n", argv[0]);
        return 1;
    }
    // An empty stream may have no data pointer, and std::string must not be built from null.
    const std::string text(bytes.GetData() ? bytes.GetData() : "", bytes.GetSize());
    if (!cftool::IsWholeXml("art", argv[0], text))
        return 1;
    cXmlDocument document;
    std::string error;
    if (!ParseDescriptionText(text, document, &error)) {
        std::fprintf(stderr, "cftool art: %s: %s\n", argv[0], error.c_str());
        return 1;
    }
    const cXmlNode* root = &document.root;
    // Refuses another kind of XML before anything is written.
    if (root->name.GetString() != "art") {
        std::fprintf(stderr, "cftool art: %s: the root element is not <art>\n", argv[0]);
        return 1;
    }
    cArtWriter writer(argv[1]);
    if (!writer.Run(*root)) {
        std::fprintf(stderr, "cftool art: %s: %s\n", argv[0], writer.Error().c_str());
        return 1;
    }
    std::printf("%s: %d files written below %s\n", argv[0], writer.Written(), argv[1]);
    return 0;
}

// A global object, so building it at program start announces the command with its usage, summary
// and function.
cftool::Registrar gArt{{"art", "DESC.xml OUTDIR",
                        "draws placeholder pictures, cursors, button sheets and sounds (--help: format)", &RunArt}};

} // namespace
