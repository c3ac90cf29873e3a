#pragma once
// Where a replay clicks for "click-object NAME": the screen centre of the
// first visible object of that name in the top window, else in the
// innermost open zoom, else in the current location.

#include <cstdint>
#include <string>

class cSceneObject;

// The first object named `name` in the subtree (the root included) that is
// visible with every parent up to the root; null when none is.
cSceneObject* FindVisibleObject(cSceneObject* root, const std::string& name);

// The point in client pixels under the object's centre, as the mouse ray
// of the current camera sees it. False when nothing of that name shows.
bool FindReplayTarget(const std::string& name, int32_t& clientX, int32_t& clientY);
