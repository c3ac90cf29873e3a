/*
 * Moves an element along a ring path and blends it between its ring point and a centre.
 * ElementMover eases a fraction of the path and reads the point by posing a shared object;
 * ElementSlot eases its own blend on top and places the element's object.
 */
#include "sources/minigames/elements/element_mover.h"

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/matrix.h"

#include <algorithm>
#include <cmath>

namespace {

const cNameId& WayClip()
{
    static const cNameId id("way");
    return id;
}

} // namespace

float EaseSpeed(float t)
{
    // The 0.05 left at t = 0 gets a move started; with a speed of 0 there, progress would never
    // leave 0.
    return 1.05f - std::pow(2.0f * std::fabs(0.5f - t), 6.0f);
}

float RingFraction(size_t i, size_t n)
{
    // One element left would be 0 / 0.
    if (n <= 1)
        return 0.0f;
    return float(i) / float(n - 1);
}

void ElementMover::Init(cSceneObject* mover, float fraction)
{
    mMover = mover;
    mStart = mCurrent = mTarget = fraction;
    mT = 0.0f;
    SetPose(fraction, mPoint);
}

void ElementMover::SetPose(float fraction, cVector3& point)
{
    if (!mMover)
        return;
    // The shared object is posed anew for each element, so the point is copied out at once, after
    // the world state has been brought up to date.
    mMover->PlayAnimation(WayClip());
    mMover->GetControllers().SetPosition(WayClip(), fraction);
    mMover->GetControllers().UpdateOwn(0.0f);
    mMover->UpdateWorldState(true, false);
    point = mMover->GetTransform().GetWorldMatrix().GetTranslation();
}

void ElementMover::Retarget(float fraction)
{
    SetPose(mCurrent, mPoint);
    // Starting from the current fraction lets a move be redirected halfway without a jump.
    mStart = mCurrent;
    mT = 0.0f;
    mTarget = fraction;
}

void ElementMover::Place(float fraction)
{
    mStart = mCurrent = mTarget = fraction;
    SetPose(fraction, mPoint);
}

void ElementMover::Update(float dt)
{
    mT += EaseSpeed(mT) * dt;
    if (mT > 1.0f) {
        mStart = mTarget;
        mT = 1.0f;
    }
    mCurrent = (1.0f - mT) * mStart + mT * mTarget;
    SetPose(mCurrent, mPoint);
}

void ElementSlot::SendToCentre(float fraction)
{
    mover.Retarget(fraction);
    blendStart = 0.0f;
    blendTarget = 1.0f;
    s = 0.0f;
}

void ElementSlot::ReturnToRing(float fraction)
{
    mover.Retarget(fraction);
    blendStart = 1.0f;
    blendTarget = 0.0f;
    s = 0.0f;
}

void ElementSlot::Update(float dt, const cVector3& centre)
{
    mover.Update(dt);
    s = std::min(s + EaseSpeed(s) * dt, 1.0f);
    w = blendStart * (1.0f - s) + blendTarget * s;
    // The mover and the blend have already advanced, so a slot without an object still arrives.
    if (!object)
        return;
    const cVector3& ring = mover.GetPoint();
    object->GetTransform().SetWorldMatrix(MatrixTranslation(
        (1.0f - w) * ring.x + w * centre.x, (1.0f - w) * ring.y + w * centre.y, (1.0f - w) * ring.z + w * centre.z));
}
