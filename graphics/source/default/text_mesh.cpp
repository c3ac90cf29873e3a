/*
 * Keeps a laid-out text as glyph quads in a vertex buffer, with the bounds needed to place it.
 * Layout hands the font's metrics and the flags to LayoutText, copies the result from mScratch
 * into the buffer and stores the extents, which GetTransform later passes to TextBlockTransform. A
 * new font or new flags show in the quads only after another Layout.
 */
#include "graphics/source/default/text_mesh.h"

#include <cstring>

#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"

cTextMesh::cTextMesh()
{
    // Managed pool: the glyphs survive device loss without a refill.
    mVertices.Create(cQuadVertex::kFVF, nullptr, 0);
    mBounds.min = cVector3(FLT_MAX, 0.0f, 0.0f);
    mBounds.max = cVector3(0.0f, 0.0f, 0.0f);
}

cTextMesh::~cTextMesh()
{
    mVertices.SetCapacity(0);
    SetFontResource(nullptr);
}

void cTextMesh::SetFont(int32_t fontId)
{
    SetFontResource(cDirectGraphicsText::GetInstance()->GetFont(fontId));
}

void cTextMesh::SetFontResource(cFontResource* font)
{
    // The new font is referenced before the old one is released, so setting the font already held
    // cannot drop its last reference in between.
    if (font)
        font->AddRef();
    if (mFont)
        mFont->Release();
    mFont = font;
}

void cTextMesh::Layout(const platform::Rect& rect, const std::u16string& text)
{
    cTextLayoutFont font;
    const cDirectGraphicsTexture* texture = mFont ? mFont->GetTexture() : nullptr;
    if (texture) {
        font.glyphs = &mFont->GetGlyphs();
        font.lineAdvance = mFont->GetLineAdvance();
        font.lineHeight = mFont->GetLineHeight();
        font.wordGap = mFont->GetWordGap();
        font.textureWidth = texture->GetImageWidth();
        font.textureHeight = texture->GetImageHeight();
    }
    LayoutText(font, rect.right - rect.left, mFlags, text, mScratch);

    const uint32_t count = static_cast<uint32_t>(mScratch.vertices.size());
    mVertices.SetCount(count);
    if (count) {
        if (void* bits = mVertices.Lock(0, count)) {
            std::memcpy(bits, mScratch.vertices.data(), count * sizeof(cQuadVertex));
            mVertices.Unlock();
        } else {
            mVertices.SetCount(0); // no buffer to write into: draw nothing
        }
    }
    // Each quad has four vertices and two triangles: 3 quads give 12 vertices and 6 triangles.
    // Reading the count back from the buffer makes this 0 after a failed lock.
    mTriangleCount = mVertices.GetCount() / 2;
    mBounds.min = cVector3(mScratch.minX, mScratch.bottom, 0.0f);
    mBounds.max = cVector3(mScratch.maxX, 0.0f, 0.0f);
    // Ends the state that NeedsLayout reports.
    mVertices.SetFlags(cDirectGraphicsVertexBuffer::kContentsLost, false);
}

cMatrix cTextMesh::GetTransform(const platform::Rect& rect, const cMatrix& m) const
{
    return TextBlockTransform(mFlags, rect, mBounds.min.x, mBounds.max.x, mBounds.min.y, m);
}

void cTextMesh::SetTransform(const platform::Rect& rect, const cMatrix& m)
{
    cDirectGraphics::GetInstance()->SetWorldMatrix(GetTransform(rect, m));
}
