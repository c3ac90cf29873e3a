#pragma once
// The basket's ball: it falls under gravity, bounces off the mask's walls,
// and carries its picture and the light that goes with it.

#include "graphics/source/directx/vector.h"

class cBasketMask;
class cSceneObject;

class BasketBall {
public:
    // Home, launch and current position: the ball object's world position.
    BasketBall(cSceneObject* ball, cSceneObject* light, const cBasketMask& mask);

    // Back at the launch position, at rest.
    void Reset();
    // From the launch position with the velocity.
    void Launch(const cVector3& velocity);
    // One step of flight; true when it bounced.
    bool Step(float dt);

    const cVector3& GetHome() const { return mHome; }
    const cVector3& GetLaunch() const { return mLaunch; }
    void SetLaunch(const cVector3& launch) { mLaunch = launch; }
    const cVector3& GetPosition() const { return mPosition; }
    const cVector3& GetVelocity() const { return mVelocity; }
    const cVector3& GetAcceleration() const { return mAcceleration; }

private:
    // The pictures follow the position.
    void Place();

    cSceneObject* mBall;  // owned by the tree; may be null
    cSceneObject* mLight; // owned by the tree; may be null
    const cBasketMask& mMask;
    cVector3 mHome;
    cVector3 mLaunch;
    cVector3 mPosition;
    cVector3 mVelocity{0.0f, 0.0f, 0.0f};
    cVector3 mAcceleration{0.0f, -300.0f, 0.0f};
};
