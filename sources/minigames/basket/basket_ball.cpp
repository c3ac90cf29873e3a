#include "sources/minigames/basket/basket_ball.h"

#include "game_scene/source/scene_object.h"
#include "sources/minigames/basket/basket_mask.h"

namespace {

// A bounce gives back a little more than it takes, so a ball never
// settles in a corner.
constexpr float kBounceGain = 1.001f;

} // namespace

BasketBall::BasketBall(cSceneObject* ball, cSceneObject* light, const cBasketMask& mask)
    : mBall(ball), mLight(light), mMask(mask)
{
    mHome = ball ? ball->GetTransform().GetWorldMatrix().GetTranslation() : cVector3{0.0f, 0.0f, 0.0f};
    mLaunch = mHome;
    mPosition = mHome;
}

void BasketBall::Reset()
{
    mPosition = mLaunch;
    mVelocity = {0.0f, 0.0f, 0.0f};
    Place();
}

void BasketBall::Launch(const cVector3& velocity)
{
    mPosition = mLaunch;
    mVelocity = velocity;
}

bool BasketBall::Step(float dt)
{
    // Gravity counts twice: 600 units per second squared.
    mVelocity += mAcceleration * (2.0f * dt);
    mPosition += mVelocity * dt;
    cVector3 out;
    const bool bounced = mMask.BounceOffMask(mPosition, mVelocity, out);
    if (bounced) {
        mVelocity.x = out.x * kBounceGain;
        mVelocity.y = out.y * kBounceGain;
    }
    Place();
    return bounced;
}

void BasketBall::Place()
{
    const cMatrix at = MatrixTranslation(mPosition.x, mPosition.y, mPosition.z);
    if (mBall)
        mBall->GetTransform().SetWorldMatrix(at);
    if (mLight)
        mLight->GetTransform().SetWorldMatrix(at);
}
