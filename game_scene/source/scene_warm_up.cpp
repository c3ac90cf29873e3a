#include "game_scene/source/scene_warm_up.h"

#include "game_scene/source/model_component.h"
#include "graphics/source/directx/direct_graphics.h"
#include "game_scene/source/scene_graphics.h"
#include "game_scene/source/scene_object.h"
#include "game_scene/source/text_component.h"
#include "graphics/source/directx/direct_graphics_texture.h"

#include <algorithm>

namespace {

// A new texture this large is about a frame's work to put on the device.
constexpr uint64_t kLargeTexturePixels = 512 * 512;

// Each texture of a picture's model; none for a text.
template <class F>
void ForEachTexture(cSceneObject* picture, F f)
{
    if (auto* model = dynamic_cast<cModelComponent*>(picture->GetComponent()))
        for (const cGSceneSubset& subset : model->GetPicture().GetSubsets())
            for (const cDirectGraphicsTexture* texture : subset.textures)
                if (texture)
                    f(texture);
}

// Only pictures and texts: their draws change nothing but the device,
// whatever the object's state (an emitter would start, a movie decode).
void CollectPictures(cSceneObject* object, std::vector<cSceneObject*>& out)
{
    cComponent* component = object->GetComponent();
    if (dynamic_cast<cModelComponent*>(component) || dynamic_cast<cTextComponent*>(component))
        out.push_back(object);
    for (cSceneObject* child : object->GetChildList().GetChildren())
        CollectPictures(child, out);
}

} // namespace

void cSceneWarmUp::Add(cSceneObject* root, std::function<void()> then)
{
    cPending pending;
    pending.root = root;
    pending.then = std::move(then);
    cScopedLock lock(mLock);
    mPending.push_back(std::move(pending));
}

bool cSceneWarmUp::Step(cCamera* camera, size_t budget)
{
    size_t drawn = 0;
    bool drew = false;
    while (true) {
        cPending* pending = nullptr;
        {
            cScopedLock lock(mLock);
            if (mPending.empty())
                break;
            pending = &mPending.front(); // only this thread pops
        }
        if (!pending->collected) {
            CollectPictures(pending->root, pending->pictures);
            pending->collected = true;
        }
        if (!drew && pending->next < pending->pictures.size()) {
            ApplyGraphicsCamera(camera);
            // One pixel: the draws prepare the device but cost it no filling.
            cDirectGraphics::GetInstance()->SetScissor(true, 0.0f, 0.0f, 1.0f, 1.0f);
        }
        while (pending->next < pending->pictures.size()) {
            cSceneObject* object = pending->pictures[pending->next];
            const size_t cost = Cost(object, budget);
            // A large one waits for a frame of its own.
            if (drawn >= budget || (cost >= budget && drawn > 0)) {
                cDirectGraphics::GetInstance()->SetScissor(false, 0.0f, 0.0f, 0.0f, 0.0f);
                return true;
            }
            ++pending->next;
            MarkDrawn(object);
            SetGraphicsWorldMatrix(object->GetTransform().GetWorldMatrix());
            object->GetComponent()->Render();
            drew = true;
            drawn += cost;
        }
        std::function<void()> then = std::move(pending->then);
        {
            cScopedLock lock(mLock);
            mPending.pop_front();
            if (mPending.empty())
                mDrawnTextures.clear();
        }
        if (then)
            then();
    }
    if (drew)
        cDirectGraphics::GetInstance()->SetScissor(false, 0.0f, 0.0f, 0.0f, 0.0f);
    return drew;
}

size_t cSceneWarmUp::Cost(cSceneObject* picture, size_t budget) const
{
    if (!dynamic_cast<cModelComponent*>(picture->GetComponent()))
        return 1; // a text: its letters are laid out on the first draw
    size_t cost = 0;
    ForEachTexture(picture, [&](const cDirectGraphicsTexture* texture) {
        if (mDrawnTextures.count(texture))
            return;
        const platform::SurfaceDesc& desc = texture->GetDesc();
        cost = std::max(cost, uint64_t(desc.width) * desc.height >= kLargeTexturePixels ? budget : 1);
    });
    return cost;
}

void cSceneWarmUp::MarkDrawn(cSceneObject* picture)
{
    ForEachTexture(picture, [this](const cDirectGraphicsTexture* texture) { mDrawnTextures.insert(texture); });
}

void cSceneWarmUp::Finish()
{
    for (;;) {
        std::function<void()> then;
        {
            cScopedLock lock(mLock);
            if (mPending.empty()) {
                mDrawnTextures.clear();
                return;
            }
            then = std::move(mPending.front().then);
            mPending.pop_front();
        }
        if (then)
            then();
    }
}

bool cSceneWarmUp::IsEmpty()
{
    cScopedLock lock(mLock);
    return mPending.empty();
}
