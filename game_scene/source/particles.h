#pragma once

#include "game_scene/source/scene_object.h"

class cEffectComponent;

// The interned type key "particles" (GetParticlesTypeKey names the
// particle-file resource kind "particles!").
const cNameId& GetParticlesObjectTypeKey();

// A plain object drawn by an effect component.
class cParticles : public cSceneObject {
public:
    cParticles(cNameId name, cSceneObject* parent);
    cNameId GetType() const override { return GetParticlesObjectTypeKey(); }
    // Null once game code has replaced the component.
    cEffectComponent* GetEffectComponent() const;
};
