/*
 * Runs the state machine that the button kinds share. ProcessInput tests the mouse ray against the
 * collision, plays sounds, fires events and picks the next state; ChangeState stores it and calls
 * the derived ApplyState. OnLoad and SetEnabled feed the same machine from the enabled flag.
 */
#include "game_scene/source/button_base.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/effect_sound.h"
#include "game_scene/source/mouse_button.h"

const cNameId& GetOnSelectEventKey()
{
    static const cNameId id("on_select");
    return id;
}

const cNameId& GetOnMouseDownEventKey()
{
    static const cNameId id("on_mouse_down");
    return id;
}

const cNameId& GetOnMouseUpEventKey()
{
    static const cNameId id("on_mouse_up");
    return id;
}

const cNameId& GetOnCheckEventKey()
{
    static const cNameId id("on_check");
    return id;
}

cButtonBase::cButtonBase(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    RegisterTextMethodProperty(GetProperties(), "click_snd", this, nullptr, &cButtonBase::SetClickSound);
    RegisterTextMethodProperty(GetProperties(), "select_snd", this, nullptr, &cButtonBase::SetSelectSound);
    mClickSound.Assign("button");
}

void cButtonBase::SetClickSound(const std::string& name)
{
    mClickSound.Assign(name);
}

void cButtonBase::SetSelectSound(const std::string& name)
{
    mSelectSound.Assign(name);
}

void cButtonBase::ChangeState(int32_t state)
{
    if (state == mState)
        return;
    mState = state;
    ApplyState();
}

void cButtonBase::OnLoad()
{
    // A button still at kStateNone passes the equality test in ChangeState, so its first load
    // shows a state even when that is normal.
    ChangeState(IsEnabled() ? kStateNormal : kStateDisabled);
}

void cButtonBase::SetEnabled(bool enabled)
{
    // Without this return a repeated SetEnabled(true) would reset an over or pushed button to
    // normal.
    if (enabled == IsEnabled())
        return;
    cSceneObject::SetEnabled(enabled);
    ChangeState(enabled ? kStateNormal : kStateDisabled);
}

void cButtonBase::Click()
{
    FireEvent(kNameOnClick);
}

bool cButtonBase::ProcessInput()
{
    const bool hover = GetCollision().HitTest(GetTransform().GetLocalMouseRay());
    const cMouseButton mouse = ReadPrimaryButton();

    // Pushed counts as over too, so a button held down under the pointer does not fire "on_select"
    // again.
    const bool wasOver = mState == kStateOver || mState == kStatePushed;
    int32_t pending = mState;
    if (hover != wasOver) {
        if (hover) {
            PlayEffectSound(mSelectSound);
            FireEvent(GetOnSelectEventKey());
            pending = kStateOver;
        } else {
            pending = kStateNormal;
        }
    }

    if (hover && mouse.pressed) {
        PlayEffectSound(mClickSound);
        FireEvent(GetOnMouseDownEventKey());
        pending = kStatePushed;
    } else if (mouse.released) {
        // Read before Click, because a handler may change the state or the handlers while it runs.
        const bool handled = mState == kStatePushed && GetEventHandler(kNameOnClick);
        if (mState == kStatePushed)
            Click();
        // The state is read again after Click, so a button that its handler disabled stays
        // disabled. Otherwise it goes to normal even under the pointer, and the next call that
        // still hits moves it to over.
        if (mState != kStateDisabled && mState != kStateNormal) {
            mState = kStateNormal;
            ApplyState();
        }
        FireEvent(GetOnMouseUpEventKey());
        return handled;
    }

    ChangeState(pending);
    return false;
}
