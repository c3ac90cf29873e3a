/*
 * Draws the same component and picture at many placements, one pass per stored record. AddQuad and
 * Clear maintain the records and, with them, the flag that keeps the object collected regardless
 * of its box. Render passes each record's colour through the object's transform and its placement
 * through the graphics world matrix, so both must be set before the component draws.
 */
#include "sources/objects/quad_render.h"

#include "game_scene/source/component.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/scene_graphics.h"
#include "graphics/source/directx/direct_graphics.h"

namespace {

constexpr float kQuadDepth = -800.0f;

} // namespace

cMatrix QuadWorldMatrix(const cQuadRecord& quad)
{
    cMatrix world = MatrixRotationZ(quad.rotation) * MatrixTranslation(quad.x, quad.y, quad.z);
    MatrixScaleRows(world, {quad.scale, quad.scale, quad.scale});
    // Element (3, 2) is the z of the translation, so this overrides the quad.z multiplied in
    // above.
    world(3, 2) = kQuadDepth;
    return world;
}

cQuadRender::cQuadRender(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
    const std::string text = name.GetString();
    if (text == "way")
        mPicture.SetByName(cQualifiedName(cNameId("mg_basket"), cNameId("way")));
    else if (text == "sourcefx")
        mPicture.SetByName(cQualifiedName(cNameId("mg_stone"), cNameId("sourcefx")));
}

cQuadRender::~cQuadRender() = default;

cQuadRecord* cQuadRender::AddQuad(float x, float y, float z, uint32_t color, float rotation, float scale)
{
    mQuads.push_back({x, y, z, rotation, color, scale});
    // The quads lie anywhere, whatever the object's own box.
    SetFlags(kAlwaysCollect, true, false);
    // Points into the vector: a later AddQuad may reallocate and Clear empties it, so the pointer
    // should not be kept across either.
    return &mQuads.back();
}

void cQuadRender::Clear()
{
    mQuads.clear();
    // With no quads left there is nothing outside the box to draw, so the object returns to
    // ordinary collection.
    SetFlags(kAlwaysCollect, false, false);
}

cQuadRecord* cQuadRender::GetQuad(size_t index)
{
    return index < mQuads.size() ? &mQuads[index] : nullptr;
}

void cQuadRender::Render()
{
    if (mQuads.empty())
        return;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    graphics->SetAdditiveBlend(true);
    graphics->SetTextureFilter(platform::kFilterLinear);
    cTransformNode& transform = GetTransform();
    for (const cQuadRecord& quad : mQuads) {
        // This overwrites the object's own local colour, and the last quad's colour remains there
        // after the loop.
        transform.SetLocalColor(cColor::FromARGB(quad.color));
        // The component draws with the world colour: bring it up to date
        // now, and leave the change marked for the children's next update.
        bool colorChanged = false;
        transform.UpdateWorldColor(colorChanged);
        transform.MarkDirty(cTransformNode::kColorDirty);
        SetGraphicsWorldMatrix(QuadWorldMatrix(quad));
        if (cComponent* component = GetComponent())
            component->Render();
        // The picture is optional: it is set in the constructor for two object names, and other
        // objects draw the component alone.
        if (mPicture.GetItem())
            mPicture.Draw({1.0f, 1.0f, 1.0f, 1.0f});
    }
    graphics->SetTextureFilter(platform::kFilterPoint);
    graphics->SetAdditiveBlend(false);
}
