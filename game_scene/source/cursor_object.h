#pragma once

#include "game_scene/source/scene_object.h"

// The root of the drawn cursor: while its own enabled flag is set it moves
// to the mouse, in front of the scene, before its input pass.
class cCursorObject : public cSceneObject {
public:
    cCursorObject(cNameId name, cSceneObject* parent);
    // Tells the cursor service, which points into this subtree.
    ~cCursorObject() override;

    void BeforeInput() override;
};

// The depth at which the cursor is drawn.
inline constexpr float kCursorDepth = -1780.0f;
