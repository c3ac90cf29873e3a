#include "game_scene/source/scene_warm_up.h"

#include "game_scene/source/model_component.h"
#include "graphics/source/directx/direct_graphics.h"
#include "game_scene/source/scene_graphics.h"
#include "game_scene/source/scene_object.h"
#include "game_scene/source/text_component.h"

namespace {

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
            if (drawn >= budget) {
                cDirectGraphics::GetInstance()->SetScissor(false, 0.0f, 0.0f, 0.0f, 0.0f);
                return true;
            }
            cSceneObject* object = pending->pictures[pending->next++];
            SetGraphicsWorldMatrix(object->GetTransform().GetWorldMatrix());
            object->GetComponent()->Render();
            drew = true;
            ++drawn;
        }
        std::function<void()> then = std::move(pending->then);
        {
            cScopedLock lock(mLock);
            mPending.pop_front();
        }
        if (then)
            then();
    }
    if (drew)
        cDirectGraphics::GetInstance()->SetScissor(false, 0.0f, 0.0f, 0.0f, 0.0f);
    return drew;
}

void cSceneWarmUp::Finish()
{
    for (;;) {
        std::function<void()> then;
        {
            cScopedLock lock(mLock);
            if (mPending.empty())
                return;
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
