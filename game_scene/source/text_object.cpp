/*
 * Builds a scene object whose component is a text component, and finds that component again by a
 * checked cast of whatever component is set.
 */
#include "game_scene/source/text_object.h"

#include "game_scene/source/text_component.h"

const cNameId& GetTextTypeKey()
{
    static const cNameId id("text");
    return id;
}

cTextObject::cTextObject(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cTextComponent>(this));
}

cTextComponent* cTextObject::GetTextComponent() const
{
    return dynamic_cast<cTextComponent*>(GetComponent());
}
