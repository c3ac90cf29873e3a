/*
 * Turns stored segments into flat textured quads and draws them one at a time. AddSegment and
 * Clear edit the list; Render sets blending and filtering, binds the texture, then sends each
 * segment through MakeSegmentVertices into one shared vertex buffer. The object's own transform
 * takes no part in the drawing, because the corners are computed in world coordinates.
 */
#include "sources/objects/line_render.h"

#include "game_scene/source/model_component.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"

#include <algorithm>
#include <cmath>

const cNameId& GetLineRenderTypeKey()
{
    static const cNameId id("linerender");
    return id;
}

void MakeSegmentVertices(const cLineSegment& s, cColorVertex out[4])
{
    const float z = std::max(s.a.z, s.b.z);
    float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Guards the division. A segment this short keeps its tiny raw difference, so its normal, and
    // with it the band, shrinks to almost nothing.
    if (length > 0.0001f)
        dx /= length, dy /= length;
    const float h = s.width * 0.5f;
    // The direction turned a quarter and scaled to half the width. For A (0, 0), B (10, 0) and
    // width 4, h is 2 and n is (0, -2), so the corners are (0, -2), (0, 2), (10, 2) and (10, -2).
    const float nx = dy * h, ny = -dx * h;
    out[0] = {s.a.x + nx, s.a.y + ny, z, s.color, 1.0f, 0.0f};
    out[1] = {s.a.x - nx, s.a.y - ny, z, s.color, 1.0f, 1.0f};
    out[2] = {s.b.x - nx, s.b.y - ny, z, s.color, 0.0f, 1.0f};
    out[3] = {s.b.x + nx, s.b.y + ny, z, s.color, 0.0f, 0.0f};
}

cLineRender::cLineRender(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    mVertices.SetFormat(cColorVertex::kFVF, nullptr, 0);
    SetComponent(std::make_unique<cModelComponent>(this));
    // The segments lie anywhere in the world, whatever the object's box.
    SetFlags(kAlwaysCollect, true, false);
}

cLineRender::~cLineRender() = default;

cNameId cLineRender::GetType() const
{
    return GetLineRenderTypeKey();
}

void cLineRender::SetName(const std::string& textureName)
{
    mTextureName = textureName.substr(0, kTextureNameSize - 1);
}

cLineSegment* cLineRender::AddSegment(const cVector3& a, const cVector3& b, float width, uint32_t color)
{
    mSegments.push_back(std::make_unique<cLineSegment>(cLineSegment{a, b, width, color}));
    // Segments are allocated singly, so this pointer survives later additions; Clear ends its
    // life.
    return mSegments.back().get();
}

void cLineRender::Clear()
{
    mSegments.clear();
}

void cLineRender::Render()
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    // Leaves before any render state is changed, so nothing needs restoring.
    if (mSegments.empty() || !cDirectGraphics::GetDevice())
        return;
    graphics->SetAdditiveBlend(false);
    graphics->SetTextureFilter(platform::kFilterLinear);

    mTexture.Assign(mTextureName);
    cDirectGraphicsTexture* texture = mTexture ? mTexture->GetTexture() : nullptr;
    if (texture)
        texture->Bind(0);
    else
        cDirectGraphicsTexture::Unbind(0); // untextured, not whatever was bound last

    for (const std::unique_ptr<cLineSegment>& segment : mSegments) {
        cColorVertex vertices[4];
        MakeSegmentVertices(*segment, vertices);
        // All segments reuse the buffer's first four vertices, so each must be drawn before the
        // next is written. A failed write ends the loop but still reaches the state reset below.
        if (!mVertices.Write(0, vertices, 4))
            break;
        mVertices.Bind();
        graphics->SetWorldMatrix(cMatrix::Identity());
        graphics->GetQuadBuffer().BindIndices();
        graphics->DrawIndexedTriangles(4, 2);
    }

    graphics->SetTextureFilter(platform::kFilterPoint);
    graphics->SetAdditiveBlend(false);
}
