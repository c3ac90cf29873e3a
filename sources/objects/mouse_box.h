#pragma once
// The mouse tests the game's own objects share.

class cSceneObject;

// True when the scene's mouse ray, taken into the object's local space,
// crosses the object's collision box.
bool IsMouseOverBox(cSceneObject* object);

// The primary mouse button: pressed in this frame and not in the last, and
// held in this frame.
bool IsPrimaryMousePressed();
bool IsPrimaryMouseDown();
