#pragma once
// The figure walking the maze: it keeps its own position, moves its
// object along the direction and mirrors it to face the way it goes.

#include "graphics/source/directx/vector.h"

class cSceneObject;

class MazeWalker {
public:
    static constexpr float kSpeed = 120.0f;

    explicit MazeWalker(cSceneObject* object) : mObject(object) {}

    void SetDirection(float x, float y, float z) { mDirection = {x, y, z}; }
    // From the object's place along the direction; faces left unless told
    // to face right.
    void Step(float dt, bool facesRight);

    const cVector3& GetPosition() const { return mPosition; }
    const cVector3& GetDirection() const { return mDirection; }
    cSceneObject* GetObject() const { return mObject; }

private:
    cSceneObject* mObject; // owned by the tree; may be null
    cVector3 mPosition{512.0f, 384.0f, 0.0f};
    cVector3 mDirection{0.0f, 0.0f, 0.0f};
};
