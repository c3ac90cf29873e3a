#pragma once
// The mouse test the game's own objects share.

class cSceneObject;

// True when the scene's mouse ray, taken into the object's local space,
// crosses the object's collision box (the box alone, not the shape).
bool IsMouseOverBox(cSceneObject* object);

// As IsMouseOverBox, then the collision's shape or model triangles, so that
// a non-rectangular object is hit only where it is drawn.
bool IsMouseOverShape(cSceneObject* object);
