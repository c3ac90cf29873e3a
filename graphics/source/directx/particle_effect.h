#pragma once
// An instance of a named effect of an engine particle file, as the scene's
// effect component owns it: selected by name, played by its play name, fed
// with its owner's position and colour every frame, updated and drawn.

#include <memory>
#include <vector>

#include "basic/source/color.h"
#include "graphics/source/directx/particle_layer.h"
#include "graphics/source/directx/particles_resource.h"
#include "resource_man/source/resource_handle.h"

class cParticleEffect;

// One emitter of a playing effect: its layers, in file order.
class cParticleEmitter {
public:
    cParticleEmitter(const cParticleEffect& effect, const cParticleEmitterDesc& desc,
                     const std::vector<cParticleLayerBinding>& bindings);

    void Update(float dt);
    void Render();
    void Restart();
    void Stop();
    bool IsAlive() const;
    float GetDuration() const;
    bool IsLooped() const;

    const std::vector<std::unique_ptr<cParticleLayer>>& GetLayers() const { return mLayers; }

private:
    std::vector<std::unique_ptr<cParticleLayer>> mLayers;
};

class cParticleEffect {
public:
    cParticleEffect();
    virtual ~cParticleEffect();
    cParticleEffect(const cParticleEffect&) = delete;
    cParticleEffect& operator=(const cParticleEffect&) = delete;

    // Binds the resource by name and selects its effect of that name, with
    // fresh emitters; nothing is selected when either is missing. Not
    // playing afterwards.
    void SetEffect(cNameId resource, cNameId effect);
    // Restarts the selected effect when the name is its play name.
    void Play(cNameId name);
    void Update(float dt);
    void Render();
    bool IsPlaying() const;
    // Emission ends; the live particles finish.
    void Stop();
    // The longest emitter: its lifetime maximum plus its emission time.
    float GetDuration() const;
    bool IsLooped() const;

    // Written by the owner every frame.
    void SetPosition(const cVector3& position) { mPosition = position; }
    void SetColor(const cColor& color) { mColor = color; }
    const cVector3& GetPosition() const { return mPosition; }
    const cColor& GetColor() const { return mColor; }

    // The selected effect's name; -1 when none.
    cNameId GetEffectName() const { return mSelected ? mSelected->desc.name : cNameId(); }
    cNameId GetPlayName() const { return mSelected ? mSelected->desc.playName : cNameId(); }
    float GetClock() const { return mClock; }
    const std::vector<std::unique_ptr<cParticleEmitter>>& GetEmitters() const { return mEmitters; }

private:
    bool AnyAlive() const;

    float mClock = 0;
    cVector3 mPosition;
    cResourceHandle<cParticlesResource> mResource;
    std::vector<std::unique_ptr<cParticleEmitter>> mEmitters;
    const cParticleEffectDescription* mSelected = nullptr;
    bool mPlaying = false;
    cColor mColor{1, 1, 1, 1};
};
