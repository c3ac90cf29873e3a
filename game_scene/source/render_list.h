#pragma once

#include <vector>

class cCamera;
class cSceneObject;
struct cBoundingBox;

// What the collection pass hands down by address: the camera the objects
// draw with (null: whatever camera is current) and two words that camera
// and clip objects copy through unchanged.
struct cRenderContext {
    cCamera* camera = nullptr;
    void* extra[2] = {nullptr, nullptr};
};

// One object to draw, with the context in force when it was collected.
struct cRenderEntry {
    const cRenderContext* context = nullptr;
    cSceneObject* object = nullptr;
};

using cRenderList = std::vector<cRenderEntry>;

// The view test of collection: the box against the frustum of the
// context's camera. A context without camera draws everything it is given.
bool IsBoxInView(const cRenderContext* context, const cBoundingBox& worldBox);
