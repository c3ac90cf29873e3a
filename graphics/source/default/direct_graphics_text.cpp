/*
 * Draws a laid-out text mesh with one indexed call, after binding its vertices, the quad indices,
 * the texture filter and the glyph texture.
 */
#include "graphics/source/default/direct_graphics_text.h"

#include "graphics/source/default/font_resource.h"
#include "graphics/source/default/text_mesh.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"

void cDirectGraphicsText::DrawText(const cTextMesh& mesh, const cColor& color)
{
    if (mesh.GetTriangleCount() == 0)
        return;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    mesh.BindVertices();
    graphics->GetQuadBuffer().BindIndices();
    graphics->SetTextureFilter((mesh.GetFlags() & kTextPointFilter) ? platform::kFilterPoint : platform::kFilterLinear);
    // Without a font or a texture nothing is bound here, and the draw below still goes ahead.
    if (const cDirectGraphicsTexture* texture = mesh.GetFont() ? mesh.GetFont()->GetTexture() : nullptr)
        texture->Bind(0);
    graphics->DrawIndexedTinted(0, mesh.GetVertexCount(), mesh.GetTriangleCount(), color);
}
