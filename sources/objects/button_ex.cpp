/*
 * Adds a press sound to the engine's button and leaves the rest to cButton.
 */
#include "sources/objects/button_ex.h"

#include "game_scene/source/effect_sound.h"
#include "game_scene/source/mouse_button.h"
#include "sources/objects/mouse_box.h"

const cNameId& GetButtonExTypeKey()
{
    static const cNameId id("button_ex");
    return id;
}

cButtonEx::cButtonEx(cNameId name, cSceneObject* parent) : cButton(name, parent)
{
    mPressSound.Assign("click3");
}

bool cButtonEx::ProcessInput()
{
    // The test is made here, ahead of cButton, so the sound does not depend on what the button
    // then does with the press.
    if (ReadPrimaryButton().pressed && IsMouseOverBox(this))
        PlayEffectSound(mPressSound);
    return cButton::ProcessInput();
}
