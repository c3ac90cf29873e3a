#pragma once
// Where a replay clicks for "click-object NAME": the screen centre of the
// first visible object of that name on the screen in the running minigame,
// else in the shown windows from the top one down, else in the innermost
// open zoom, else in the current location.

#include <cstdint>
#include <string>

class cSceneObject;

// The first object named `name` in the subtree (the root included) that is
// visible with every parent up to the root; null when none is.
cSceneObject* FindVisibleObject(cSceneObject* root, const std::string& name);

enum class cReplayTargetResult {
    kFound,
    kNotShown,    // no visible object of that name
    kOffTheScreen // visible ones only, each outside the frame
};

// The point in back-buffer pixels under the object's centre, as the mouse
// ray of the current camera sees it, for the first visible object of that
// name whose centre lies in the frame. Otherwise the point stays, or, when
// visible ones all lie outside the frame, holds the first one's centre.
cReplayTargetResult FindReplayTarget(const std::string& name, int32_t& clientX, int32_t& clientY);
