/*
 * Keeps a camera placed by this object's matrix and hands it to the render pass and the mouse. The
 * property setters only store a value and mark the projection dirty; Update then rebuilds the
 * projection and places the camera, which it also does while a motion plays. Collect swaps the
 * render context for a copy with this camera, and BeforeInput publishes the mouse position as a
 * ray.
 */
#include "game_scene/source/camera_object.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/motion_controller.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"

#include <cmath>

const cNameId& GetCameraTypeKey()
{
    static const cNameId id("camera");
    return id;
}

cCameraObject::cCameraObject(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    RegisterMatrixProperty(GetProperties(), "offset", &mOffset);
    RegisterFloatCallbackProperty(GetProperties(), "aspect", this, nullptr, &cCameraObject::SetAspect);
    RegisterFloatCallbackProperty(GetProperties(), "fov", this, nullptr, &cCameraObject::SetFov);
    RegisterFloatCallbackProperty(GetProperties(), "znear", this, nullptr, &cCameraObject::SetZNear);
    RegisterFloatCallbackProperty(GetProperties(), "zfar", this, nullptr, &cCameraObject::SetZFar);
    // Makes the camera usable before the first Update, which is when values set through the
    // properties reach it.
    mCamera.SetPerspective(mFov, ScreenAspect(), mZNear, mZFar);
}

float cCameraObject::ScreenAspect() const
{
    // Loader threads make camera objects too; the device publishes its
    // screen rectangle once, at start.
    if (cDirectGraphics* graphics = cDirectGraphics::GetInstancePointer()) {
        const platform::Rect& screen = graphics->GetScreenRect();
        // Both sides must be positive, or the ratio would be zero or a division by zero; 1920 by
        // 1080 gives about 1.78.
        if (screen.Width() > 0 && screen.Height() > 0)
            return float(screen.Width()) / float(screen.Height());
    }
    return mAspect;
}

void cCameraObject::SetAspect(const float& aspect)
{
    // Counts only while ScreenAspect finds no usable screen; otherwise the rebuild takes the
    // screen's ratio again.
    mAspect = aspect;
    mProjectionDirty = true;
}

void cCameraObject::SetFov(const float& fov)
{
    mFov = fov;
    mProjectionDirty = true;
}

void cCameraObject::SetZNear(const float& zNear)
{
    mZNear = zNear;
    mProjectionDirty = true;
}

void cCameraObject::SetZFar(const float& zFar)
{
    mZFar = zFar;
    mProjectionDirty = true;
}

void cCameraObject::PlaceFromLocal()
{
    // The local matrix leaves the parents out, so moving a parent does not move a camera placed
    // this way.
    mCamera.SetWorldTransform(mOffset * GetTransform().GetLocalMatrix());
}

void cCameraObject::PlaceFromWorld()
{
    mCamera.SetWorldTransform(mOffset * GetTransform().GetWorldMatrix());
}

void cCameraObject::OnLoad()
{
    cGameScene* scene = cGameScene::GetInstance();
    cSceneObject* top = this;
    if (scene->IsMainThread()) {
        top = scene->GetRoot();
    } else {
        while (top->GetParent())
            top = top->GetParent();
    }
    top->UpdateWorldState(true, true);
    PlaceFromLocal();
    // This reorders the parent's child list, so a loop that holds an iterator into that list must
    // not call OnLoad.
    if (cSceneObject* parent = GetParent())
        parent->GetChildList().MoveChild(this, true);
}

void cCameraObject::Update(float dt)
{
    cSceneObject::Update(dt);
    const bool moving = GetMotion() && GetMotion()->TestFlags(cController::kPlaying);
    const bool dirty = mProjectionDirty;
    if (dirty) {
        mProjectionDirty = false;
        mCamera.SetPerspective(mFov, ScreenAspect(), mZNear, mZFar);
    }
    // Code that changes the matrix without a playing motion has to call one of the Place methods
    // itself.
    if (dirty || moving)
        PlaceFromLocal();
}

void cCameraObject::Collect(cRenderList& list, const cRenderContext** context)
{
    // Kept in a member because the caller's pointer still refers to it after Collect returns; a
    // local copy would dangle.
    mContext = **context;
    mContext.camera = &mCamera;
    *context = &mContext;
    cSceneObject::Collect(list, context);
}

void cCameraObject::BeforeInput()
{
    const cVector3& mouse = cWin32Input::GetInstance()->GetPosition(kMouseDevice);
    cRay ray = mCamera.Unproject(mouse);
    // No viewport yet (no device): a ray of NaNs would pass every box test.
    if (!std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z + ray.direction.x + ray.direction.y +
                       ray.direction.z))
        ray = MakeMissingRay();
    cGameScene::GetInstance()->SetMouseRay(ray);
}
