#pragma once

#include "game_scene/source/button_base.h"

class cModelComponent;

// The interned type key "button".
const cNameId& ButtonTypeId();

// A button drawn from a sprite sheet of 2 by 2 cells: normal, over (below
// it), pushed (right of it), disabled (diagonal).
class cButton : public cButtonBase {
public:
    cButton(cNameId name, cSceneObject* parent);

    void ApplyState() override { ApplyStateSprite(); }
    cNameId GetTypeKey() const override { return ButtonTypeId(); }
    void ApplyStateSprite();

    // Null once game code has replaced the component.
    cModelComponent* GetModelComponent() const;
};
