/*
 * Maps the button's state to a clip name and plays that clip on the object's controllers when the
 * base class applies a state.
 */
#include "game_scene/source/button_anim.h"

#include "game_scene/source/model_component.h"

const cNameId& GetButtonAnimTypeKey()
{
    static const cNameId id("button_anim");
    return id;
}

cButtonAnim::cButtonAnim(cNameId name, cSceneObject* parent) : cButtonBase(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
}

void cButtonAnim::PlayStateAnimation()
{
    static const cNameId normal("normal"), over("mouse_over"), pushed("pushed"), disabled("disabled");
    cNameId clip = normal;
    // Tested before the state, so an effectively disabled button plays "disabled" even while its
    // own state is still normal or over.
    if (!(GetFlags() & kEffectivelyEnabled)) {
        clip = disabled;
    } else {
        switch (GetState()) {
        case kStateOver: clip = over; break;
        case kStatePushed: clip = pushed; break;
        case kStateDisabled: clip = disabled; break;
        default: break;
        }
    }
    if (clip == over && GetControllers().IsPlaying(clip))
        return;
    GetControllers().Play(clip);
}
