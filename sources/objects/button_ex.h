#pragma once

#include "game_scene/source/button.h"
#include "sound/source/dsound/snd_resource.h"

// The game's button: the engine's button that also plays "click3" on every
// fresh press over its box.
class cButtonEx : public cButton {
public:
    cButtonEx(cNameId name, cSceneObject* parent);

    // "click3", then the button's own handling.
    bool ProcessInput() override;
    virtual const char* GetTypeName() const { return "button_ex"; }

    const cSndResourceHandle& GetPressSound() const { return mPressSound; }

private:
    cSndResourceHandle mPressSound;
};

const cNameId& GetButtonExTypeKey();
