#pragma once

#include "game_scene/source/render_list.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/matrix.h"

// The interned type key "camera".
const cNameId& GetCameraTypeKey();

// Gives its subtree, and every object collected after it in the same pass,
// a camera of its own, and publishes the mouse ray through that camera
// before its subtree receives input. The camera is placed at offset x the
// object's matrix. A new camera object has the default perspective (fov
// pi/2, znear 1, zfar 1000) until its properties say otherwise.
class cCameraObject : public cSceneObject {
public:
    cCameraObject(cNameId name, cSceneObject* parent);
    ~cCameraObject() override = default;

    // Refreshes the world state, places the camera and moves itself to the
    // front of its siblings. On a loader thread only the subtree being
    // built is refreshed, never the live scene.
    void OnLoad() override;
    cNameId GetType() const override { return GetCameraTypeKey(); }
    void Collect(cRenderList& list, const cRenderContext** context) override;
    void BeforeInput() override;
    void Update(float dt) override;

    void SetAspect(const float& aspect);
    void SetFov(const float& fov);
    void SetZNear(const float& zNear);
    void SetZFar(const float& zFar);
    // The camera at offset x local, or offset x world.
    void PlaceFromLocal();
    void PlaceFromWorld();

    cCamera& GetCamera() { return mCamera; }
    const cRenderContext& GetContext() const { return mContext; }
    bool IsProjectionDirty() const { return mProjectionDirty; }

private:
    // Width over height of the screen; the stored aspect while there is no
    // screen yet.
    float ScreenAspect() const;

    cCamera mCamera;
    cMatrix mOffset;
    bool mProjectionDirty = false;
    float mAspect = 4.0f / 3.0f; // stored, not used: the screen decides
    float mFov = 1.5707964f;
    float mZNear = 1.0f;
    float mZFar = 1000.0f;
    cRenderContext mContext;
};
