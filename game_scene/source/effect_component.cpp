/*
 * Feeds the owner's world colour and position to a particle effect, then advances it, and answers
 * clip queries from that effect.
 */
#include "game_scene/source/effect_component.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/scene_object.h"

cEffectComponent::cEffectComponent(cSceneObject* owner) : cComponent(owner)
{
    owner->SetFlags(cSceneObject::kAlwaysCollect, true, false);
    owner->GetControllers().Add(this);
    RegisterNameCallbackProperty(owner->GetProperties(), "effect", this, nullptr, &cEffectComponent::SetEffect);
    NoteRegistered("effect");
}

void cEffectComponent::SetEffect(const cQualifiedName& name)
{
    mEffect.SetEffect(name.resource, name.item);
}

bool cEffectComponent::TestFlags(uint32_t mask) const
{
    const bool playing = (mask & kPlaying) != 0, loop = (mask & kLoop) != 0;
    if (!playing && !loop)
        return false;
    // Each bit asked for must hold: mask 5 (4 + 1) on a playing effect that does not loop gives
    // false.
    return (!playing || mEffect.IsPlaying()) && (!loop || mEffect.IsLooped());
}

float cEffectComponent::GetClipDuration(cNameId clip) const
{
    return clip == mEffect.GetEffectName() ? mEffect.GetDuration() : 0.0f;
}

void cEffectComponent::Update(float dt)
{
    const cTransformNode& node = mOwner->GetTransform();
    // Set ahead of the step, so the effect has this frame's colour and place when it advances.
    mEffect.SetColor(node.GetWorldColor());
    mEffect.SetPosition(node.GetWorldMatrix().GetTranslation());
    mEffect.Update(dt);
}
