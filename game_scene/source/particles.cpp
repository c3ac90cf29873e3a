/*
 * Builds a scene object around an effect component, which is looked up later by its type.
 */
#include "game_scene/source/particles.h"

#include "game_scene/source/effect_component.h"

const cNameId& GetParticlesObjectTypeKey()
{
    static const cNameId id("particles");
    return id;
}

cParticles::cParticles(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cEffectComponent>(this));
}

cEffectComponent* cParticles::GetEffectComponent() const
{
    // The cast gives null for no component as well.
    return dynamic_cast<cEffectComponent*>(GetComponent());
}
