#pragma once

#include "basic/source/functor.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/vector.h"

// The interned type key "zoomer".
const cNameId& GetZoomerTypeKey();

// Decides whether a zoomer takes input at the moment.
class cZoomGate {
public:
    virtual ~cZoomGate() = default;
    virtual bool IsOpen() = 0;
};

// Shows its subtree of 1024 by 768 units either whole in a view of 480 by
// 320 (the overview) or at full scale, where the player pans. A double
// click toggles with a 0.25 s animation; a zoom in brings the clicked point
// to (240, 160). The first update snaps to the overview.
class cZoomer : public cSceneObject {
public:
    static constexpr float kViewWidth = 480.0f;
    static constexpr float kViewHeight = 320.0f;
    static constexpr float kDuration = 0.25f;
    static constexpr float kGestureThreshold = 32.0f;
    static const cVector3 kOverviewScale;
    static const cVector3 kFullScale;

    cZoomer(cNameId name, cSceneObject* parent);
    ~cZoomer() override = default;

    cNameId GetType() const override { return GetZoomerTypeKey(); }
    // Pan while zoomed; toggle on a double click. Always false.
    bool ProcessInput() override;
    void Update(float dt) override;

    // Both true when refused (wrong state or scale), false when started.
    // The handler is invoked with the zoomer when the animation ends.
    bool ZoomIn(const cVector3& point, const cFunctorRef& handler);
    bool ZoomOut(const cFunctorRef& handler);
    // Keeps the view inside the content at the current scale.
    void ClampPosition(cVector3& position) const;

    // Not owned; null takes input always.
    void SetGate(cZoomGate* gate) { mGate = gate; }
    bool IsOverview() const { return mOverview; }
    bool IsAnimating() const { return mAnimating; }
    const cVector3& GetScale() const { return mScale; }
    const cVector3& GetTarget() const { return mTarget; }

private:
    // The stored gesture centre unprojected through the current camera.
    cVector3 GetGesturePoint() const;
    cVector3 WorldPosition() const { return GetTransform().GetWorldMatrix().GetTranslation(); }
    void PlaceAt(const cVector3& position);

    cFunctorRef mHandler;
    cVector3 mScale{1.0f, 1.0f, 1.0f};
    cVector3 mTarget;
    cZoomGate* mGate = nullptr;
    float mGestureX = 0.0f;
    float mGestureY = 0.0f;
    float mGestureDistance = 0.0f;
    cVector3 mPanPoint;
    float mElapsed = 0.0f;
    float mDuration = 0.0f;
    float mSpeed = 0.0f;
    bool mOverview = true;
    bool mAnimating = true;
};
