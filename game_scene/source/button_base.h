#pragma once

#include "game_scene/source/scene_object.h"
#include "sound/source/dsound/snd_resource.h"

#include <cstdint>
#include <string>

// The clickable base of every button kind: a four-state machine driven by
// the mouse, the events "on_click", "on_select", "on_mouse_down" and
// "on_mouse_up" (each invoked with the button), a click sound (property
// "click_snd", the sound "button" at first) and a select sound
// ("select_snd", none at first). The kinds differ in how they show a state
// (ApplyState) and in what a click does (Click).
class cButtonBase : public cSceneObject {
public:
    enum State : int32_t {
        kStateNone = 0, // before the first load
        kStateNormal = 1,
        kStateOver = 2,
        kStatePushed = 3,
        kStateDisabled = 4,
    };

    cButtonBase(cNameId name, cSceneObject* parent);
    ~cButtonBase() override = default;

    // Shows normal or disabled by the own enabled flag.
    void OnLoad() override;
    // Hover, press and release; true only for a click that an "on_click"
    // handler took.
    bool ProcessInput() override;
    void SetEnabled(bool enabled) override;

    // Invokes "on_click".
    virtual void Click();
    // Shows the current state.
    virtual void ApplyState() = 0;
    // The kind's own type key; GetType stays "object".
    virtual cNameId GetTypeKey() const = 0;

    int32_t GetState() const { return mState; }
    // By resource name; a name no sound has leaves the sound empty.
    void SetClickSound(const std::string& name);
    void SetSelectSound(const std::string& name);
    const cSndResourceHandle& GetClickSound() const { return mClickSound; }
    const cSndResourceHandle& GetSelectSound() const { return mSelectSound; }

protected:
    // Stores the state and shows it when it differs.
    void ChangeState(int32_t state);

private:
    cSndResourceHandle mClickSound;
    cSndResourceHandle mSelectSound;
    int32_t mState = kStateNone;
};

// Event names the buttons raise.
const cNameId& GetOnSelectEventKey();
const cNameId& GetOnMouseDownEventKey();
const cNameId& GetOnMouseUpEventKey();
const cNameId& GetOnCheckEventKey();
