#pragma once

#include "game_scene/source/button_base.h"

// The interned type key "button_anim".
const cNameId& GetButtonAnimTypeKey();

// A button that plays a clip per state: "normal", "mouse_over", "pushed",
// "disabled" (also whenever the button is effectively disabled).
class cButtonAnim : public cButtonBase {
public:
    cButtonAnim(cNameId name, cSceneObject* parent);

    void ApplyState() override { PlayStateAnimation(); }
    cNameId GetTypeKey() const override { return GetButtonAnimTypeKey(); }
    // "mouse_over" is not restarted while it plays.
    void PlayStateAnimation();
};
