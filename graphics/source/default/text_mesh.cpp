#include "graphics/source/default/text_mesh.h"

#include <cstring>

#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"

cTextMesh::cTextMesh()
{
    // Managed pool: the glyphs survive device loss without a refill.
    m_vertices.Create(cQuadVertex::kFVF, nullptr, 0);
    m_bounds.min = cVector3(FLT_MAX, 0.0f, 0.0f);
    m_bounds.max = cVector3(0.0f, 0.0f, 0.0f);
}

cTextMesh::~cTextMesh()
{
    m_vertices.SetCapacity(0);
    SetFontResource(nullptr);
}

void cTextMesh::SetFont(int32_t fontId)
{
    SetFontResource(cDirectGraphicsText::GetInstance()->GetFont(fontId));
}

void cTextMesh::SetFontResource(cFontResource* font)
{
    if (font)
        font->AddRef();
    if (m_font)
        m_font->Release();
    m_font = font;
}

void cTextMesh::Layout(const platform::Rect& rect, const std::u16string& text)
{
    cTextLayoutFont font;
    const cDirectGraphicsTexture* texture = m_font ? m_font->GetTexture() : nullptr;
    if (texture) {
        font.glyphs = &m_font->GetGlyphs();
        font.lineAdvance = m_font->GetLineAdvance();
        font.lineHeight = m_font->GetLineHeight();
        font.wordGap = m_font->GetWordGap();
        font.textureWidth = texture->GetImageWidth();
        font.textureHeight = texture->GetImageHeight();
    }
    LayoutText(font, rect.right - rect.left, m_flags, text, m_scratch);

    const uint32_t count = static_cast<uint32_t>(m_scratch.vertices.size());
    m_vertices.SetCount(count);
    if (count) {
        if (void* bits = m_vertices.Lock(0, count)) {
            std::memcpy(bits, m_scratch.vertices.data(), count * sizeof(cQuadVertex));
            m_vertices.Unlock();
        } else {
            m_vertices.SetCount(0);  // no buffer to write into: draw nothing
        }
    }
    m_triangleCount = m_vertices.GetCount() / 2;
    m_bounds.min = cVector3(m_scratch.minX, m_scratch.bottom, 0.0f);
    m_bounds.max = cVector3(m_scratch.maxX, 0.0f, 0.0f);
    m_vertices.SetFlags(cDirectGraphicsVertexBuffer::kContentsLost, false);
}

cMatrix cTextMesh::GetTransform(const platform::Rect& rect, const cMatrix& m) const
{
    return TextBlockTransform(m_flags, rect, m_bounds.min.x, m_bounds.max.x, m_bounds.min.y, m);
}

void cTextMesh::SetTransform(const platform::Rect& rect, const cMatrix& m)
{
    cDirectGraphics::GetInstance()->SetWorldMatrix(GetTransform(rect, m));
}
