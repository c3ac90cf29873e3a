#pragma once

#include "basic/source/name_path.h"
#include "game_scene/source/component.h"
#include "game_scene/source/controller.h"
#include "graphics/source/directx/particle_effect.h"

// Draws an engine particle effect at the owner's world position, tinted by
// its world colour. The owner is always collected (no box test), and the
// controller part is in its list from construction. Property: "effect".
class cEffectComponent final : public cComponent, public cController {
public:
    explicit cEffectComponent(cSceneObject* owner);
    ~cEffectComponent() override = default;

    cController* GetController() override { return this; }
    void Render() override { mEffect.Render(); }

    void SetEffect(const cQualifiedName& name);
    cParticleEffect& GetEffect() { return mEffect; }

    // ---- controller part: times, durations and loops are the effect's own
    cNameId GetClip() const override { return mEffect.GetEffectName(); }
    // Only the playing (4) and loop (1) bits are answered.
    bool TestFlags(uint32_t mask) const override;
    float GetTime() const override { return 0.0f; }
    float GetClipDuration(cNameId clip) const override;
    float GetDuration() const override { return mEffect.GetDuration(); }
    void SetDuration(cNameId, float) override {}
    void SetLoop(cNameId, bool) override {}
    void SetTime(float) override {}
    void SetPosition(float) override {}
    void SetReverse(bool) override {}
    void Play(cNameId clip) override { mEffect.Play(clip); }
    void Resume() override {}
    void Stop() override { mEffect.Stop(); }
    void Update(float dt) override;

private:
    cParticleEffect mEffect;
};
