/*
 * Carries one picture to its slot in three stages: pulsing in place for the delay, flying an arc
 * at a speed fixed along the straight line, and resting for the hold time. Step advances the
 * clocks, and GetPoint and GetScale work out place and size from them for Draw.
 */
#include "sources/interface/flying_item.h"

#include "game_scene/source/scene_graphics.h"
#include "graphics/source/directx/direct_graphics.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kFlightSpeed = 800.0f; // units per second
constexpr float kArcHeight = 100.0f;
constexpr float kFlightDepth = -1700.0f;

} // namespace

cFlyingItem::cFlyingItem(const std::string& item, int32_t payload, const cGSceneItemRef& picture, const cMatrix& start,
                         const cMatrix& target, float delay)
    : mItem(item), mPayload(payload), mPicture(std::make_unique<cGSceneItemRef>()), mStart(start.GetTranslation()),
      mTarget(target), mDelayLeft(delay), mDelay(delay)
{
    mPicture->Assign(picture);
    const cVector3 end = target.GetTranslation();
    // Only x and y count, as the depth is constant in flight: 400 units take 0.5 seconds.
    mDuration = std::hypot(end.x - mStart.x, end.y - mStart.y) / kFlightSpeed;
}

bool cFlyingItem::Step(float dt)
{
    mDelayLeft -= dt;
    if (mDelayLeft <= 0.0f) {
        mDelayLeft = 0.0f;
        mElapsed += dt;
        if (mElapsed >= mDuration) {
            mElapsed = mDuration;
            // The step that arrives already uses up hold time.
            mHoldTime = std::max(0.0f, mHoldTime - dt);
        }
    }
    return mHoldTime > 0.0f;
}

float cFlyingItem::GetScale() const
{
    // One full sine wave over the delay: with 1 second of delay the scale is 0.8 at 0.75 left, 1.2
    // at 0.25 left, and 1 at the end.
    const float pulse = mDelay > 0.0f ? std::sin(2.0f * std::numbers::pi_v<float> * mDelayLeft / mDelay) : 0.0f;
    return 1.0f + 0.2f * pulse;
}

cVector3 cFlyingItem::GetPoint() const
{
    const cVector3 d = mTarget.GetTranslation() - mStart;
    // The sign keeps the arc bulging towards positive y in both directions: d = (-300, 400) gives
    // n = (0.8, 0.6) once normalised. With d.x = 0 the normal is zero and the flight is straight.
    const float s = d.x > 0.0f ? 1.0f : (d.x < 0.0f ? -1.0f : 0.0f);
    cVector3 n(-s * d.y, s * d.x, 0.0f);
    const float length = std::hypot(n.x, n.y);
    if (length > 0.0001f)
        n *= 1.0f / length;
    // A flight of no distance has arrived.
    const float t = mDuration > 0.0f ? mElapsed / mDuration : 1.0f;
    // Zero at both ends and the full 100 units halfway, at t = 0.5.
    const float bulge = kArcHeight * std::sin(std::numbers::pi_v<float> * t);
    return {mStart.x + d.x * t + n.x * bulge, mStart.y + d.y * t + n.y * bulge, kFlightDepth};
}

void cFlyingItem::Draw()
{
    if (!mPicture->GetItem())
        return;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    // Remembered so that later drawing gets back the depth test it had.
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    const float scale = GetScale();
    const cVector3 at = GetPoint();
    cMatrix world = MatrixScaling(scale, scale, scale);
    world.SetTranslation(at);
    SetGraphicsWorldMatrix(world);
    mPicture->Draw({1.0f, 1.0f, 1.0f, 1.0f});
    graphics->SetDepthTest(depth);
}
