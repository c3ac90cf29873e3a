/*
 * Moves a point along a cubic Bezier while progress grows by dt from 0 to 1, and works out a
 * wobble offset that is kept apart from the point, not added to it. Start sets up a flight, Update
 * advances it and raises the arrival flag at the end, and TakeArrived reads and clears that flag.
 */
#include "sources/minigames/flying_arc.h"

#include "basic/source/random.h"

#include <cmath>
#include <numbers>

void FlyingArc::Start(const cVec2& start, cVec2 startDirection, float startLength, const cVec2& end, cVec2 endDirection,
                      float endLength, float amplitude)
{
    mProgress = 0.0f;
    mPhase = static_cast<float>(GameRand() % 101) / 100.0f;
    mStart = start;
    mEnd = end;
    Vec2Normalize(startDirection);
    Vec2Normalize(endDirection);
    mFirstHandle = {start.x + startDirection.x * startLength, start.y + startDirection.y * startLength};
    mSecondHandle = {end.x + endDirection.x * endLength, end.y + endDirection.y * endLength};
    mAmplitude = amplitude;
    mCurrent = start;
    mWobble = {};
    mActive = true;
}

void FlyingArc::Update(float dt)
{
    if (!mActive || mProgress >= 1.0f)
        return;
    constexpr float pi = std::numbers::pi_v<float>;
    mProgress += dt;
    if (mProgress >= 1.0f) {
        mProgress = 1.0f;
        mActive = false;
        mArrived = true;
    }
    mPhase += dt * 0.25f;
    if (mPhase > 1.0f)
        mPhase = 0.0f;
    mSwing = std::cos(4.0f * pi * mPhase);
    // The cubed sine is 0 at both ends and 1 at progress 0.5, so the wobble fades in and out; at
    // 0.25 it is 0.707 cubed, about 0.35 of the amplitude.
    const float e = std::pow(std::fabs(std::sin(pi * mProgress)), 3.0f) * mAmplitude;
    const float w = 2.8f * pi * mSwing;
    mWobble = {(std::sin(w) + std::sin(2.0f * pi * mPhase)) * e * 0.5f,
               (std::cos(w) + std::cos(2.0f * pi * mPhase)) * e * 0.5f};
    mCurrent = CubicBezier2(mStart, mFirstHandle, mSecondHandle, mEnd, mProgress);
}

bool FlyingArc::TakeArrived()
{
    const bool arrived = mArrived;
    mArrived = false;
    return arrived;
}
