/*
 * Fades objects in or out through the alpha of their local colour, then settles their visibility.
 * Update moves the running fades on, Flush settles them all early, and both finish through End.
 * The entries are plain pointers, so an object must be taken out with RemoveUnder or Clear before
 * it is deleted.
 */
#include "sources/interface/interface_fades.h"

#include "game_scene/source/scene_object.h"

#include <algorithm>

void cInterfaceFades::Queue(bool hide, cSceneObject* object)
{
    if (object)
        mFades.push_back({hide, kSeconds, object});
}

void cInterfaceFades::End(const Fade& fade)
{
    const bool visible = !fade.hide;
    if (fade.object->IsVisible() != visible) {
        fade.object->SetVisible(visible);
        fade.object->SetFlags(cSceneObject::kVisibilityChanged, true, false);
    }
    // Full alpha returns even to a hidden object, or it would still be transparent when next
    // shown.
    fade.object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void cInterfaceFades::Flush()
{
    std::vector<Fade> fades;
    fades.swap(mFades);
    for (const Fade& fade : fades)
        End(fade);
}

void cInterfaceFades::RemoveUnder(cSceneObject* object)
{
    std::erase_if(mFades, [object](const Fade& fade) {
        for (cSceneObject* up = fade.object; up; up = up->GetParent())
            if (up == object)
                return true;
        return false;
    });
}

bool cInterfaceFades::IsPending(const std::string& name, bool hide) const
{
    return std::any_of(mFades.begin(), mFades.end(), [&](const Fade& fade) {
        return fade.hide == hide && fade.object->GetName().GetString() == name;
    });
}

void cInterfaceFades::Update(float dt)
{
    for (size_t i = 0; i < mFades.size();) {
        Fade& fade = mFades[i];
        fade.remaining -= dt;
        if (fade.remaining <= 0.0f) {
            // The copy is needed because erasing ends the reference; the index stays, as the next
            // fade has moved into this place.
            const Fade ended = fade;
            mFades.erase(mFades.begin() + static_cast<std::ptrdiff_t>(i));
            End(ended);
            continue;
        }
        // With 0.1 of 0.3 seconds left the share is a third: alpha is 0.33 when hiding and 0.67
        // when showing.
        const float share = fade.remaining / kSeconds;
        fade.object->SetVisible(true);
        fade.object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, fade.hide ? share : 1.0f - share});
        ++i;
    }
}
