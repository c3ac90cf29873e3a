/*
 * Defines a scene object that gives itself a model component on construction and finds it again
 * later through a dynamic_cast.
 */
#include "game_scene/source/geometry.h"

#include "game_scene/source/model_component.h"

const cNameId& GetGeometryTypeKey()
{
    static const cNameId id("geometry");
    return id;
}

cGeometry::cGeometry(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
}

cModelComponent* cGeometry::GetModelComponent() const
{
    return dynamic_cast<cModelComponent*>(GetComponent());
}
