/*
 * Passes collection and updates to the base only while the low-quality switch is off; time skipped
 * is not made up.
 */
#include "game_scene/source/econtrol.h"

#include "game_scene/source/game_scene.h"

const cNameId& GetEControlTypeKey()
{
    static const cNameId id("econtrol");
    return id;
}

void cEControl::Collect(cRenderList& list, const cRenderContext** context)
{
    if (!IsLowQuality())
        cSceneObject::Collect(list, context);
}

void cEControl::Update(float dt)
{
    if (!IsLowQuality())
        cSceneObject::Update(dt);
}
