#include "sources/objects/subtree_picture.h"

#include "game_scene/source/game_scene.h"
#include "game_scene/source/scene_graphics.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"

#include <algorithm>

namespace {

// The off-screen target starts as transparent black-ish: alpha 0, 1/255
// (a fill of 0 would leave the target unfilled).
constexpr uint32_t kTargetFill = 0x00010101;
// Separate alpha blending keeps the larger alpha (D3DBLENDOP_MAX).
constexpr uint32_t kBlendOpMax = 5;

} // namespace

void cSubtreePicture::Collect(cSceneObject& owner, cRenderList& list, const cRenderContext** context, bool asPicture)
{
    // A list kept from an earlier state may hold objects deleted since.
    if (!asPicture) {
        mList.clear();
        owner.cSceneObject::Collect(list, context);
        return;
    }
    list.push_back({*context, &owner});
    mList.clear();
    const cRenderContext* own = *context;
    owner.cSceneObject::Collect(mList, &own);
}

void cSubtreePicture::Render(cSceneObject& owner, const cColor& tint, bool asPicture)
{
    if (!asPicture) {
        owner.cSceneObject::Render();
        return;
    }
    cDirectGraphics* graphics = cDirectGraphics::GetInstancePointer();
    if (!graphics)
        return;
    // The owner's own entry would draw the target into itself.
    mList.erase(
        std::remove_if(mList.begin(), mList.end(), [&owner](const cRenderEntry& e) { return e.object == &owner; }),
        mList.end());
    cGameScene::SortRenderList(mList);
    graphics->Clear(0, true);
    graphics->SetSeparateAlphaBlend(true, kBlendOpMax);
    graphics->PushRenderTarget(kTargetFill);
    cGameScene::GetInstance()->RenderList(mList);
    graphics->SetSeparateAlphaBlend(false, kBlendOpMax);
    cDirectGraphicsTexture* target = graphics->PopRenderTarget();
    if (!target)
        return;
    target->Bind(0);
    SetGraphicsWorldMatrix(cMatrix::Identity());
    graphics->GetQuadBuffer().DrawScreenQuad(tint);
}
