#pragma once
// The graphics camera: a projection and a placement with the matrices
// derived from them, a view frustum for culling, an optional world-space
// clip box turned into a scissor rectangle in pixels, and screen points
// turned into world rays. Applying it makes it the device's current camera.
// Main thread only.

#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/frustum.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/ray.h"
#include "platform/gpu/gpu_types.h"

class cCamera {
public:
    // Matrices start as the identity; the owner sets a projection and a
    // placement before use.
    cCamera();
    virtual ~cCamera();
    cCamera(const cCamera&) = delete;
    cCamera& operator=(const cCamera&) = delete;
    // Takes over the other camera's projection, placement and clip box;
    // being the device's current camera is not copied.
    void CopyFrom(const cCamera& other);

    // Left-handed perspective; fov in radians.
    void SetPerspective(float fovY, float aspect, float zNear, float zFar);
    void SetOrtho(float width, float height, float zNear, float zFar);
    // Left x, right x + width, bottom y, top y + height.
    void SetOrthoOffCenter(float x, float y, float width, float height, float zNear, float zFar);
    // The camera's world transform; the view is its inverse.
    void SetWorldTransform(const cMatrix& placement);
    void SetView(const cMatrix& view);
    // While enabled, the scissor rectangle is the screen rectangle of the
    // box's two corners; disabled, the rectangle keeps its last value.
    void SetClipBox(bool enabled, const cBoundingBox& box);

    // The ray through a screen point (pixels; z 0 the near plane) in the
    // device's viewport: from the point at its z to the far plane.
    cRay Unproject(const cVector3& point) const;
    cRay UnprojectInViewport(const cVector3& point, const platform::Viewport& viewport) const;

    // The device's view, projection and scissor follow this camera.
    void Apply();
    // As Apply with the pre-view matrix in front of the view, scissor kept.
    void ApplyWithPreView();
    // Second frustum = the pre-view matrix times view-projection.
    void UpdateSecondFrustum();

    const cMatrix& GetProjection() const { return mProjection; }
    const cMatrix& GetView() const { return mView; }
    const cMatrix& GetPlacement() const { return mPlacement; }
    const cMatrix& GetViewProjection() const { return mViewProjection; }
    const cMatrix& GetInverseViewProjection() const { return mInverseViewProjection; }
    const cBoundingBox& GetClipBox() const { return mClipBox; }
    // Pixels: min x, y = left, top; max x, y = right, bottom.
    const cBoundingBox& GetScissorRect() const { return mScissor; }
    bool IsClipping() const { return mClip; }
    const cFrustum& GetFrustum() const { return mFrustum; }
    const cFrustum& GetSecondFrustum() const { return mSecondFrustum; }

private:
    void Refresh();

    cMatrix mProjection;
    cMatrix mView;
    cMatrix mPlacement;
    cMatrix mViewProjection;
    cMatrix mInverseViewProjection;
    cBoundingBox mClipBox;
    cBoundingBox mScissor;
    bool mClip = false;
    cFrustum mFrustum;
    cFrustum mSecondFrustum;
};
