#pragma once
// A wide string laid out once into glyph quads inside a rectangle, drawn
// every frame by the text service. Laid out again when its text, font or
// rectangle changes, and after device loss (NeedsLayout).

#include <cstdint>
#include <string>

#include "graphics/source/default/text_layout.h"
#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"

class cFontResource;

class cTextMesh {
public:
    cTextMesh();
    // The glyph buffer first, then the reference on the font.
    ~cTextMesh();
    cTextMesh(const cTextMesh&) = delete;
    cTextMesh& operator=(const cTextMesh&) = delete;

    // The text service's font of that id (or its fallback); the first
    // reference loads the font.
    void SetFont(int32_t fontId);
    // The same with the font given; null leaves the mesh without a font.
    void SetFontResource(cFontResource* font);
    cFontResource* GetFont() const { return mFont; }

    // Fills the glyph quads and the bounds: min (left, bottom, 0), max
    // (right, 0, 0). Without a font, without a glyph texture or with an
    // empty text the mesh is empty.
    void Layout(const platform::Rect& rect, const std::u16string& text);
    // The world matrix that draws the mesh inside the rectangle under `m`
    // (see TextBlockTransform), and the same set on the graphics device.
    cMatrix GetTransform(const platform::Rect& rect, const cMatrix& m) const;
    void SetTransform(const platform::Rect& rect, const cMatrix& m);

    void SetFlags(uint32_t flags) { mFlags = flags; }
    uint32_t GetFlags() const { return mFlags; }
    const cBoundingBox& GetBounds() const { return mBounds; }
    uint32_t GetTriangleCount() const { return mTriangleCount; }
    uint32_t GetVertexCount() const { return mVertices.GetCount(); }
    const cDirectGraphicsVertexBuffer& GetVertices() const { return mVertices; }
    // Makes the glyph quads the device's vertex source.
    void BindVertices() const { mVertices.Bind(); }
    // The device was reset since the last layout.
    bool NeedsLayout() const { return (mVertices.GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost) != 0; }

private:
    cFontResource* mFont = nullptr; // one reference held
    mutable cDirectGraphicsVertexBuffer mVertices;
    cBoundingBox mBounds;
    uint32_t mTriangleCount = 0;
    uint32_t mFlags = 0;
    cTextLayout mScratch;
};
