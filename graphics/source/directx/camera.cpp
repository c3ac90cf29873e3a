/*
 * Keeps a view, a projection and the values derived from them in step and hands them to the
 * graphics device. The matrix setters go through Refresh, which rebuilds the combined matrix, its
 * inverse, the frustum and the scissor. Apply and ApplyWithPreView then write the matrices to the
 * shared globals and the device and make this the current camera. The second frustum stands
 * outside that path and has to be updated by its own call.
 */
#include "graphics/source/directx/camera.h"

#include <algorithm>

#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

cCamera::cCamera() : mFrustum(cMatrix::Identity()), mSecondFrustum(cMatrix::Identity()) {}

cCamera::~cCamera()
{
    // The graphics service may be gone by now, hence the tests. A camera that is still current
    // must be unset, or the service would keep a pointer to a destroyed object.
    if (cDirectGraphics* graphics = cDirectGraphics::GetInstancePointer()) {
        if (cDirectGraphics::IsCreated() && graphics->GetCurrentCamera() == this)
            graphics->SetCurrentCamera(nullptr);
    }
}

void cCamera::CopyFrom(const cCamera& other)
{
    if (&other == this)
        return;
    // The derived values are copied along, so no Refresh is needed; which camera is current does
    // not change.
    mProjection = other.mProjection;
    mView = other.mView;
    mPlacement = other.mPlacement;
    mViewProjection = other.mViewProjection;
    mInverseViewProjection = other.mInverseViewProjection;
    mClipBox = other.mClipBox;
    mScissor = other.mScissor;
    mClip = other.mClip;
    mFrustum = other.mFrustum;
    mSecondFrustum = other.mSecondFrustum;
}

void cCamera::SetPerspective(float fovY, float aspect, float zNear, float zFar)
{
    mProjection = MatrixPerspectiveFovLH(fovY, aspect, zNear, zFar);
    // Setting the unchanged view again is the way to run Refresh with the new projection.
    SetView(mView);
}

void cCamera::SetOrtho(float width, float height, float zNear, float zFar)
{
    mProjection = MatrixOrthoLH(width, height, zNear, zFar);
    SetView(mView);
}

void cCamera::SetOrthoOffCenter(float x, float y, float width, float height, float zNear, float zFar)
{
    mProjection = MatrixOrthoOffCenterLH(x, x + width, y, y + height, zNear, zFar);
    SetView(mView);
}

void cCamera::SetWorldTransform(const cMatrix& placement)
{
    // The placement is kept as given and the view is its inverse; SetView derives them the other
    // way round.
    mPlacement = placement;
    MatrixInverse(placement, &mView);
    Refresh();
}

void cCamera::SetView(const cMatrix& view)
{
    mView = view;
    MatrixInverse(view, &mPlacement);
    Refresh();
}

void cCamera::Refresh()
{
    mViewProjection = mView * mProjection;
    MatrixInverse(mViewProjection, &mInverseViewProjection);
    mFrustum.SetFromMatrix(mViewProjection);
    // The scissor depends on both matrices, so the stored box is projected again. The box passed
    // is mClipBox itself, which SetClipBox then assigns to itself without harm.
    SetClipBox(mClip, mClipBox);
}

void cCamera::SetClipBox(bool enabled, const cBoundingBox& box)
{
    mClip = enabled;
    mClipBox = box;
    if (!enabled)
        return;
    const cMatrix m = mView * mProjection;
    auto screen = [&](const cVector3& corner, float* u, float* v) {
        // After the division by w, x from -1 to 1 becomes u from 0 to 1, and y is flipped because
        // v runs down the screen: y = 1 gives v = 0.
        const cVector4 p = Vec4Transform(cVector4(corner, 1.0f), m);
        *u = (p.x / p.w) * 0.5f + 0.5f;
        *v = 0.5f - (p.y / p.w) * 0.5f;
    };
    float u0, v0, u1, v1;
    screen(box.min, &u0, &v0);
    screen(box.max, &u1, &v1);
    // The viewport is read at this moment; a later change to it reaches mScissor only through the
    // next SetClipBox or Refresh.
    const platform::Viewport& vp = cDirectGraphics::Globals().viewport;
    const float x = float(vp.x), y = float(vp.y), w = float(vp.width), h = float(vp.height);
    // The flip of y can give box.min the larger v, so the edges are sorted again. With x = 100 and
    // w = 800, u = 0.25 lands at 300.
    mScissor.min = cVector3(x + w * std::min(u0, u1), y + h * std::min(v0, v1), 0.0f);
    mScissor.max = cVector3(x + w * std::max(u0, u1), y + h * std::max(v0, v1), 0.0f);
}

cRay cCamera::Unproject(const cVector3& point) const
{
    return UnprojectInViewport(point, cDirectGraphics::Globals().viewport);
}

cRay cCamera::UnprojectInViewport(const cVector3& point, const platform::Viewport& viewport) const
{
    const cVector3 nearPoint = Vec3Unproject(point, viewport, mProjection, mView, cMatrix::Identity());
    const cVector3 farPoint =
        Vec3Unproject(cVector3(point.x, point.y, 1.0f), viewport, mProjection, mView, cMatrix::Identity());
    // The direction is not normalized: it runs from the point's own depth to depth 1, so a
    // distance of 1 from IntersectRay lies at depth 1.
    return {nearPoint, farPoint - nearPoint};
}

void cCamera::Apply()
{
    cGraphicsGlobals& g = cDirectGraphics::Globals();
    g.view = mView;
    g.projection = mProjection;
    g.viewProjection = mViewProjection;
    // The world matrix is left as it is, but its product with the camera has to be renewed here.
    g.worldViewProjection = g.world * mViewProjection;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        device->SetTransform(platform::TransformState::kView, mView);
        device->SetTransform(platform::TransformState::kProjection, mProjection);
    }
    graphics->SetScissor(mClip, mScissor);
    graphics->SetCurrentCamera(this);
}

void cCamera::ApplyWithPreView()
{
    cGraphicsGlobals& g = cDirectGraphics::Globals();
    g.view = g.preView * mView;
    g.projection = mProjection;
    // preView stands on the left, so it acts before the camera's own view. Unlike Apply, this path
    // leaves the scissor alone.
    g.viewProjection = g.preView * mViewProjection;
    g.worldViewProjection = g.world * g.viewProjection;
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        device->SetTransform(platform::TransformState::kView, mView);
        device->SetTransform(platform::TransformState::kProjection, mProjection);
    }
    cDirectGraphics::GetInstance()->SetCurrentCamera(this);
}

void cCamera::UpdateSecondFrustum()
{
    // Uses the preView of the moment, so call it again after preView or this camera's matrices
    // change.
    mSecondFrustum.SetFromMatrix(cDirectGraphics::Globals().preView * mViewProjection);
}
