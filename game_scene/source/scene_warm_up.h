#pragma once
// Objects built in the background, drawn once before they are handed over
// to the live tree: each picture's first draw puts its texture on the
// device and lets the driver prepare its drawing state, which would
// otherwise all fall into the first frame that shows the object. A few
// objects are drawn each frame, into the frame before it is cleared for the
// scene, so the work is spread over the frames of the load.
//
// Add is for any thread (a loader's, once its build is done and it no
// longer touches the object); Step and Finish run on the render thread.

#include "basic/source/critical_section.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class cCamera;
class cSceneObject;

class cSceneWarmUp {
public:
    // `then` runs on the render thread once every picture of the object has
    // been drawn (or at Finish); it hands the object over.
    void Add(cSceneObject* root, std::function<void()> then);
    // Draws up to `budget` waiting pictures with the camera and runs the
    // `then` of each object done. A count, not a time: the device may do
    // the work of a draw only when the frame is presented. True when
    // anything was drawn: the frame must be cleared again.
    bool Step(cCamera* camera, size_t budget);
    // Runs every waiting `then` without drawing.
    void Finish();
    bool IsEmpty();

private:
    struct cPending {
        cSceneObject* root = nullptr;
        std::function<void()> then;
        std::vector<cSceneObject*> pictures; // filled on the render thread
        size_t next = 0;
        bool collected = false;
    };

    cCriticalSection mLock;        // guards mPending's ends
    std::deque<cPending> mPending; // the front is the render thread's
};
