/*
 * Draws a model with its object's position but without its rotation or scale. Collect() lists just
 * this object, with the context current at that point, and Render() later draws the component
 * under a matrix built from the translation alone.
 */
#include "sources/objects/billboard.h"

#include "game_scene/source/model_component.h"
#include "game_scene/source/scene_graphics.h"

const cNameId& GetBillboardTypeKey()
{
    static const cNameId id("billboard");
    return id;
}

cBillboard::cBillboard(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
    SetSort(10, false);
}

cNameId cBillboard::GetType() const
{
    return GetBillboardTypeKey();
}

void cBillboard::Collect(cRenderList& list, const cRenderContext** context)
{
    list.push_back({*context, this});
}

void cBillboard::Render()
{
    cComponent* component = GetComponent();
    if (!component)
        return;
    cMatrix world;
    world.Translation(GetTransform().GetWorldMatrix().GetTranslation());
    SetGraphicsWorldMatrix(world);
    component->Render();
}

// Null when the object's component is missing or of another type.
cModelComponent* cBillboard::GetModelComponent() const
{
    return dynamic_cast<cModelComponent*>(GetComponent());
}
