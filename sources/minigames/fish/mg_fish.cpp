/*
 * Simulates a rope of points joined by springs, with a heavy last point that carries the hook.
 * ProcessInput turns the mouse into a target, MoveAnchor follows it at a fixed speed, and Update
 * hangs the rope's top above the anchor, works out the forces and moves the points. PlaceHook then
 * reads the rope's end to set the hook and test for the catch. Here y grows upward.
 */
#include "sources/minigames/fish/mg_fish.h"

#include "game_scene/source/message_box.h"
#include "graphics/source/directx/matrix.h"
#include "sources/minigames/curve_math.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/line_render.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSegmentLength = 15.0f;
constexpr float kRopeMass = 0.8f;
constexpr float kWeightMass = 15.0f;
constexpr float kGravity = -0.001f;
constexpr float kWeightGravity = -0.03f;
constexpr float kAnchorSpeed = 350.0f;
constexpr float kAnchorRest = 0.5f;

} // namespace

cMgFish::cMgFish(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false)
{
    mHook = FindNeededChild(*this, "hook");
    mRing = FindNeededChild(*this, "ring");
    cSceneObject* lines = FindNeededChild(*this, "lines");
    mLines = dynamic_cast<cLineRender*>(lines);
    if (lines && !mLines)
        LogWrongKind(*this, "lines", "linerender");
    if (mHook)
        mRopeZ = mHook->GetTransform().GetWorldMatrix().GetTranslation().z;
    if (mLines)
        mLines->SetName("testbill3");

    mTargetX = mAnchorX = MouseX();
    mTargetY = mAnchorY = MouseY();
    mPoints.reserve(kPointCount); // the springs point into it
    // The points start in a straight vertical line: 14 gaps of 15 put the last one 210 below the
    // first.
    for (size_t i = 0; i < kPointCount; ++i)
        mPoints.emplace_back(mAnchorX, mAnchorY + kTopHeight - kSegmentLength * float(i),
                             i + 1 < kPointCount ? kRopeMass : kWeightMass);
    for (size_t k = 0; k + 1 < kPointCount; ++k) {
        RopePoint& a = mPoints[k];
        RopePoint& b = mPoints[k + 1];
        cLineSegment* segment =
            mLines ? mLines->AddSegment({a.x, a.y, mRopeZ}, {b.x, b.y, mRopeZ}, 2.0f, 0xFFFFFFFFu) : nullptr;
        mSprings.emplace_back(a, b, segment);
    }
}

bool cMgFish::ProcessInput()
{
    const float x = std::clamp(MouseX(), 200.0f, 824.0f);
    const float y = std::clamp(MouseY(), 300.0f, 800.0f);
    // Compared after clamping, so a pointer moving outside the box does not count while its
    // clamped point stays the same.
    if (mTargetSeen && (x != mTargetX || y != mTargetY))
        mPlayerMoved = true;
    mTargetX = x;
    mTargetY = y;
    if (!mTargetSeen) {
        mTargetSeen = true;
        HangFromTarget();
    }
    return cWindow::ProcessInput();
}

void cMgFish::HangFromTarget()
{
    const float dx = mTargetX - mAnchorX;
    const float dy = mTargetY - mAnchorY;
    // All points shift by the same amount, so the springs keep their lengths and the jump sets off
    // no swing.
    for (RopePoint& point : mPoints) {
        point.x += dx;
        point.y += dy;
    }
    mAnchorX = mTargetX;
    mAnchorY = mTargetY;
}

float cMgFish::HookAngle(float ux, float uy)
{
    // Rounding can push a unit component past 1, where acos has no value.
    const float angle = std::acos(std::clamp(-uy, -1.0f, 1.0f));
    // acos gives 0 to pi and cannot tell left from right, so the sign comes from ux: (1, 0) gives
    // a quarter turn, (-1, 0) the same turn negative.
    return ux < 0.0f ? -angle : angle;
}

void cMgFish::MoveAnchor(float dt)
{
    cVec2 d{mTargetX - mAnchorX, mTargetY - mAnchorY};
    // This also keeps a vector of zero length from being normalized.
    if (std::hypot(d.x, d.y) <= kAnchorRest)
        return;
    Vec2Normalize(d);
    mAnchorX += d.x * dt * kAnchorSpeed;
    mAnchorY += d.y * dt * kAnchorSpeed;
}

void cMgFish::Update(float dt)
{
    if (IsMessageBoxShown())
        return;
    // The top is a point like the others and is moved by Integrate too, so it is pinned again each
    // frame.
    mPoints.front().x = mAnchorX;
    mPoints.front().y = mAnchorY + kTopHeight;
    MoveAnchor(dt);
    for (RopePoint& point : mPoints) {
        // Forces are set afresh before the springs act, so none carry over from the last frame.
        point.fx = 0.0f;
        point.fy = kGravity;
    }
    mPoints.back().fy = kWeightGravity;
    for (RopeSpring& spring : mSprings)
        spring.Apply(mRopeZ + 1.0f);
    for (RopePoint& point : mPoints)
        point.Integrate(dt);
    PlaceHook();
    cWindow::Update(dt);
}

void cMgFish::PlaceHook()
{
    const RopePoint& end = mPoints.back();
    // The direction spans the last three segments, points 11 to 14, so a kink in one of them turns
    // the hook less.
    const RopePoint& before = mPoints[kPointCount - 4];
    cVec2 u{end.x - before.x, end.y - before.y};
    Vec2Normalize(u);
    const float angle = HookAngle(u.x, u.y);
    // The rope settling under a pointer at rest may bounce the hook up
    // through the ring: only a rope the player has moved catches.
    if (!mCaught && mPlayerMoved && end.vy > 0.0f && std::fabs(end.x - kRingX) < kRingReach &&
        std::fabs(end.y - kRingY) < kRingReach) {
        mCaught = true;
        Win();
    }
    // Rotation comes first, so the hook turns about its own origin and is then moved to the rope's
    // end.
    if (mHook)
        mHook->GetTransform().SetWorldMatrix(MatrixRotationZ(angle) * MatrixTranslation(end.x, end.y, mRopeZ));
    if (mCaught && mRing)
        mRing->GetTransform().SetWorldMatrix(
            MatrixTranslation(end.x + 110.0f * u.x + 10.0f * u.y, end.y + 110.0f * u.y - 10.0f * u.x, mRopeZ - 4.0f));
}
