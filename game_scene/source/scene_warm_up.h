#pragma once
// Objects built in the background, drawn once before they are handed over
// to the live tree: each picture's first draw puts its texture on the
// device and lets the driver prepare its drawing state, which would
// otherwise all fall into the first frame that shows the object. A few
// objects are drawn each frame, into the frame before it is cleared for the
// scene, so the work is spread over the frames of the load. A picture whose
// textures were all drawn before costs the device nothing new and is not
// counted; one with a large new texture (a background) is drawn in a frame
// of its own, as its upload alone is about a frame's work.
//
// Add is for any thread (a loader's, once its build is done and it no
// longer touches the object); Step and Finish run on the render thread.

#include "basic/source/critical_section.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_set>
#include <vector>

class cCamera;
class cDirectGraphicsTexture;
class cSceneObject;

class cSceneWarmUp {
public:
    // `then` runs on the render thread once every picture of the object has
    // been drawn (or at Finish); it hands the object over.
    void Add(cSceneObject* root, std::function<void()> then);
    // Draws up to `budget` waiting pictures with new textures (and those
    // after them that bring none) with the camera and runs the `then` of
    // each object done. A count, not a time: the device may do the work of
    // a draw only when the frame is presented. True when anything was
    // drawn: the frame must be cleared again.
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

    // What the picture's draw costs the budget: 0 when its textures were
    // all drawn before, the whole budget for a large new one, else 1.
    size_t Cost(cSceneObject* picture, size_t budget) const;
    void MarkDrawn(cSceneObject* picture);

    cCriticalSection mLock;        // guards mPending's ends
    std::deque<cPending> mPending; // the front is the render thread's
    // Render thread: the textures drawn since the queue was last empty.
    // Only compared, never followed.
    std::unordered_set<const cDirectGraphicsTexture*> mDrawnTextures;
};
