#pragma once
// An element of the elements puzzle on its way along the ring path and
// between the ring and the centre. The ring path is the "way" clip of one
// shared helper object: posing that object at a fraction of the clip gives
// a point of the ring.

#include "graphics/source/directx/vector.h"

#include <cstddef>

class cSceneObject;

// The speed factor of a move at progress t: slow at both ends (0.05),
// fastest in the middle (1.05).
float EaseSpeed(float t);

// The ring fraction of position i among n: 0 at one end of the path, 1 at
// the other; a ring of one sits at 0.
float RingFraction(size_t i, size_t n);

class ElementMover {
public:
    // Every fraction at the one given; posed there.
    void Init(cSceneObject* mover, float fraction);
    // Poses the shared object at the fraction and gives its world position.
    void SetPose(float fraction, cVector3& point);
    // From where it is now towards the fraction.
    void Retarget(float fraction);
    // Start, current and target at once at the fraction; posed there.
    void Place(float fraction);
    void Update(float dt);

    const cVector3& GetPoint() const { return mPoint; }
    float GetCurrent() const { return mCurrent; }
    float GetTarget() const { return mTarget; }

private:
    cSceneObject* mMover = nullptr; // shared, owned by the tree
    cVector3 mPoint;
    float mT = 0.0f;
    float mStart = 0.0f;
    float mCurrent = 0.0f;
    float mTarget = 0.0f;
};

// One element: its object, its ring mover and the blend between the ring
// (0) and the centre (1).
struct ElementSlot {
    cSceneObject* object = nullptr; // owned by the tree
    ElementMover mover;
    float s = 1.0f;
    float blendStart = 0.0f;
    float w = 0.0f;
    float blendTarget = 0.0f;

    void SendToCentre(float fraction);
    void ReturnToRing(float fraction);
    bool HasArrivedAtCentre() const { return blendTarget > 0.999f && s > 0.999f; }
    bool IsComingFromCentre() const { return blendStart > 0.999f && s < 1.0f; }
    // The mover and the blend one frame on; the object placed between its
    // ring point and the centre.
    void Update(float dt, const cVector3& centre);
};
