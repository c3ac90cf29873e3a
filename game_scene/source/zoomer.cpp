/*
 * Moves a subtree between the overview scale and full scale, and pans it at full scale.
 * ProcessInput reads the mouse and either places the content or starts a zoom; ZoomIn and ZoomOut
 * only set up target, speed and timing, and Update carries out the move and invokes the stored
 * handler at its end. mOverview names the state a zoom leads to from the moment it starts, and
 * mAnimating keeps ProcessInput from acting until it is reached. Panning and animation both pass
 * through ClampPosition and then PlaceAt, which writes the local matrix.
 */
#include "game_scene/source/zoomer.h"

#include "game_scene/source/game_scene.h"
#include "game_scene/source/mouse_button.h"
#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kSecondaryByte = 1;
constexpr uint32_t kDoubleClickByte = 5;

} // namespace

// 480 / 1024 and 320 / 768: at this scale the whole content just fills the view.
const cVector3 cZoomer::kOverviewScale{0.46875f, 0.4166667f, 1.0f};
const cVector3 cZoomer::kFullScale{1.0f, 1.0f, 1.0f};

const cNameId& GetZoomerTypeKey()
{
    static const cNameId id("zoomer");
    return id;
}

cZoomer::cZoomer(cNameId name, cSceneObject* parent) : cSceneObject(name, parent) {}

void cZoomer::ClampPosition(cVector3& p) const
{
    p.x = std::min(p.x, 0.0f);
    // Dividing by the overview scale gives back the content width, 480 / 0.46875 = 1024. At full
    // scale x may run from -(1024 - 480) = -544 to 0; at the overview scale the lower limit is 0
    // too, which leaves no room to pan.
    p.x = std::max(p.x, -(mScale.x * kViewWidth / 0.46875f - kViewWidth));
    p.y = std::min(p.y, 0.0f);
    p.y = std::max(p.y, -(mScale.y * kViewHeight / 0.4166667f - kViewHeight));
}

void cZoomer::PlaceAt(const cVector3& position)
{
    cMatrix local;
    local.TranslationScale(position, mScale);
    GetTransform().SetLocalMatrix(local);
}

cVector3 cZoomer::GetGesturePoint() const
{
    const cCamera* camera = cDirectGraphics::GetInstance()->GetCurrentCamera();
    if (!camera)
        return cVector3(mGestureX, mGestureY, 0.0f);
    return camera->Unproject(cVector3(mGestureX, mGestureY, 0.0f)).origin;
}

bool cZoomer::ProcessInput()
{
    if ((mGate && !mGate->IsOpen()) || mAnimating)
        return false;
    const cVector3 mouse = cGameScene::GetInstance()->GetMouseRay().origin;
    const cMouseButton primary = ReadPrimaryButton();

    if (!mOverview) {
        if (primary.pressed)
            mPanPoint = mouse;
        if (primary.down) {
            // The content follows the pointer: when the mouse goes from x 100 to 110, delta.x is
            // -10, and subtracting it raises the content's x by 10. Moving mPanPoint along makes
            // each call add only the movement since the last one.
            const cVector3 delta = mPanPoint - mouse;
            mPanPoint = mouse;
            const cVector3 world = WorldPosition();
            cVector3 position(world.x - delta.x, world.y - delta.y, -delta.z);
            ClampPosition(position);
            PlaceAt(position);
        }
    }

    cVector3 toggle = mouse;
    if (primary.down && ReadMouseButton(kSecondaryByte).down) {
        // Two pointers on a touch screen; a mouse gives the same point twice.
        const cVector3& a = cWin32Input::GetInstance()->GetPosition(kMouseDevice);
        const cVector3& b = a;
        const float centreX = (a.x + b.x) * 0.5f, centreY = (a.y + b.y) * 0.5f;
        const float distance = Vec3Length(a - b);
        if (mGestureDistance < 0.001f) {
            mGestureX = centreX;
            mGestureY = centreY;
            mGestureDistance = distance;
        }
        const bool fires = mOverview ? distance > mGestureDistance + kGestureThreshold
                                     : distance < mGestureDistance - kGestureThreshold;
        if (!fires)
            return false;
        toggle = GetGesturePoint();
    } else if (!ReadMouseButton(kDoubleClickByte).pressed) {
        mGestureDistance = 0.0f;
        return false;
    }

    mGestureDistance = 0.0f;
    if (mOverview)
        ZoomIn(toggle, cFunctorRef());
    else
        ZoomOut(cFunctorRef());
    return false;
}

bool cZoomer::ZoomIn(const cVector3& point, const cFunctorRef& handler)
{
    mHandler = handler;
    if (!mOverview || !(mScale == kOverviewScale))
        return true;
    // From the current local matrix when a write left the world one stale;
    // the node itself is refreshed by the next world pass with its children.
    const cTransformNode& node = GetTransform();
    cMatrix worldMatrix = node.GetWorldMatrix();
    if (node.GetDirty() & cTransformNode::kWorldDirty)
        worldMatrix = node.GetParentNode() ? node.GetLocalMatrix() * node.GetParentNode()->GetWorldMatrix()
                                           : node.GetLocalMatrix();
    cMatrix inverse;
    MatrixInverse(worldMatrix, &inverse);
    const cVector3 local = Vec3TransformCoord(point, inverse);
    // The translation that brings the point to the middle of the view at scale 1. A local point
    // (600, 400) gives 240 - 600 = -360 and 160 - 400 = -240. A point near the content's edge can
    // give a target outside the permitted range; Update clamps the position, not the target.
    mTarget = cVector3(kViewWidth * 0.5f - local.x, kViewHeight * 0.5f - local.y, 0.0f);
    mOverview = false;
    mAnimating = true;
    mElapsed = 0.0f;
    mDuration = kDuration;
    const cVector3 world = WorldPosition();
    mSpeed = Vec3Length(cVector3(world.x, world.y, 0.0f) - mTarget) / kDuration;
    return false;
}

bool cZoomer::ZoomOut(const cFunctorRef& handler)
{
    if (mOverview)
        return true;
    mHandler = handler;
    if (!(mScale == kFullScale))
        return false;
    mOverview = true;
    mAnimating = true;
    // The overview has no room to pan, so the way out leads to the origin.
    mTarget = cVector3();
    mElapsed = 0.0f;
    mDuration = kDuration;
    mSpeed = Vec3Length(WorldPosition() - mTarget) / kDuration;
    return false;
}

void cZoomer::Update(float dt)
{
    cSceneObject::Update(dt);
    if (!mAnimating)
        return;
    mElapsed += dt;
    const cVector3 world = WorldPosition();
    cVector3 p(world.x, world.y, 0.0f);
    // A new zoomer starts with mAnimating true and mDuration 0, so its first update skips this
    // block and passes the end test below at once, which snaps it to the overview.
    if (mDuration > 0.0001f) {
        const float t = mElapsed / mDuration;
        // The scale is taken from t, not added up, and zooming out mirrors it. Halfway, the x
        // scale is 0.46875 + 0.53125 * 0.5 = 0.734375 in both directions.
        if (!mOverview && !(mScale == kFullScale))
            mScale = kOverviewScale + (kFullScale - kOverviewScale) * t;
        else if (mOverview && !(mScale == kOverviewScale))
            mScale = kOverviewScale + (kFullScale - kOverviewScale) * (1.0f - t);
        const cVector3 toTarget = mTarget - p;
        const float distance = Vec3Length(toTarget);
        // Limited to the remaining distance so that a long frame can't carry the content past the
        // target.
        const float step = std::min(distance, mSpeed * dt);
        if (distance > 0.0f)
            p += toTarget * (step / distance);
    }
    // The last frame can overrun: 0.27 s of 0.25 s makes t 1.08. The exact scale is therefore set
    // here, which ZoomIn and ZoomOut also need, as they compare mScale with these constants.
    if (mElapsed >= mDuration) {
        if (mOverview) {
            p = cVector3();
            mScale = kOverviewScale;
        } else {
            mScale = kFullScale;
        }
        mAnimating = false;
        // Released before the call, so a handler may start the next zoom.
        cFunctorRef handler = std::move(mHandler);
        mHandler = cFunctorRef();
        if (handler)
            handler->Invoke<void(cSceneObject*)>(this);
    }
    // Clamped with the scale just computed, so the permitted range changes along with the zoom: at
    // x scale 0.734375 the content is 752 wide and x may run from -272 to 0.
    ClampPosition(p);
    PlaceAt(p);
}
