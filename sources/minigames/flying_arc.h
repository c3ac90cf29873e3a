#pragma once
// A point that travels once along a cubic curve, wobbling around it most in
// the middle of the flight. Progress runs from 0 to 1 in the update's time.

#include "sources/minigames/curve_math.h"

class FlyingArc {
public:
    // From start to end; each handle lies along its direction at its
    // length. The phase of the wobble is drawn from the game's generator.
    void Start(const cVec2& start, cVec2 startDirection, float startLength, const cVec2& end, cVec2 endDirection,
               float endLength, float amplitude);
    void Update(float dt);
    // Arrived, or never started.
    bool IsDone() const { return mProgress >= 1.0f || !mActive; }
    // True once after each arrival.
    bool TakeArrived();

    const cVec2& GetCurrentPoint() const { return mCurrent; }
    const cVec2& GetWobble() const { return mWobble; }
    float GetProgress() const { return mProgress; }
    float GetPhase() const { return mPhase; }
    bool IsActive() const { return mActive; }

private:
    float mProgress = 0.0f;
    float mPhase = 0.0f;
    float mSwing = 0.0f;
    cVec2 mStart;
    cVec2 mEnd;
    cVec2 mFirstHandle;
    cVec2 mSecondHandle;
    float mAmplitude = 0.0f;
    bool mActive = false;
    bool mArrived = false;
    cVec2 mWobble;
    cVec2 mCurrent;
};
