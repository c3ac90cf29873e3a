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

    const std::vector<std::unique_ptr<cParticleLayer>>& GetLayers() const { return m_layers; }

private:
    std::vector<std::unique_ptr<cParticleLayer>> m_layers;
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
    void SetPosition(const cVector3& position) { m_position = position; }
    void SetColor(const cColor& color) { m_color = color; }
    const cVector3& GetPosition() const { return m_position; }
    const cColor& GetColor() const { return m_color; }

    // The selected effect's name; -1 when none.
    cNameId GetEffectName() const { return m_selected ? m_selected->desc.name : cNameId(); }
    cNameId GetPlayName() const { return m_selected ? m_selected->desc.playName : cNameId(); }
    float GetClock() const { return m_clock; }
    const std::vector<std::unique_ptr<cParticleEmitter>>& GetEmitters() const { return m_emitters; }

private:
    bool AnyAlive() const;

    float m_clock = 0;
    cVector3 m_position;
    cResourceHandle<cParticlesResource> m_resource;
    std::vector<std::unique_ptr<cParticleEmitter>> m_emitters;
    const cParticleEffectDescription* m_selected = nullptr;
    bool m_playing = false;
    cColor m_color{1, 1, 1, 1};
};
