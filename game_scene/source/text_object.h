#pragma once

#include "game_scene/source/scene_object.h"

class cTextComponent;

// The interned type key "text".
const cNameId& GetTextTypeKey();

// A plain object drawn by a text component.
class cTextObject : public cSceneObject {
public:
    cTextObject(cNameId name, cSceneObject* parent);
    cNameId GetType() const override { return GetTextTypeKey(); }
    // Null once game code has replaced the component.
    cTextComponent* GetTextComponent() const;
};
