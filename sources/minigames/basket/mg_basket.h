#pragma once
// Basket: the player aims from the ball to the cursor, sees the predicted
// flight as a dotted curve and throws by releasing the left button. The
// ball falls under gravity and bounces off the walls of a mask picture;
// entering the basket area scores. Three goals win.

#include "basic/source/timer.h"
#include "sources/minigames/basket/basket_mask.h"
#include "sources/minigames/mini_game.h"

#include <memory>

class BasketBall;
class cQuadRender;

class cMgBasket final : public cMiniGame {
public:
    enum BallState { kAiming = 0, kFlying = 1, kScored = 2 };
    static constexpr int kGoalsToWin = 3;
    static constexpr size_t kPreviewDots = 60;

    cMgBasket(cNameId name, cSceneObject* parent);
    ~cMgBasket() override;

    // Return to aiming, scoring, aiming, throwing and the preview. Taken
    // unless working.
    bool ProcessInput() override;
    // The ball's flight ("ball" sounds at each bounce), then the window.
    void Update(float dt) override;

    // The throw speed for a cursor that far from the launch point.
    static float ThrowSpeed(float distance);

    BallState GetBallState() const { return mBallState; }
    int GetGoals() const { return mGoals; }
    const BasketBall& GetBall() const { return *mBall; }
    const cBasketMask& GetMask() const { return mMask; }
    cQuadRender* GetTrajectory() const { return mTrajectory; }
    // The velocity the next release throws with.
    const cVector3& GetAim() const { return mAim; }
    int GetBounceCount() const { return mBounces; }

private:
    void ReturnToAiming();
    void Score();
    void Aim();
    void Throw();
    void Preview();

    cBasketMask mMask;
    BallState mBallState = kAiming;
    std::unique_ptr<BasketBall> mBall;
    cQuadRender* mTrajectory = nullptr; // owned by the tree
    cSceneObject* mNet = nullptr;       // owned by the tree
    int mGoals = 0;
    cTimer mFlightTimer;
    cTimer mThrowLock;
    cVector3 mAim{0.0f, 0.0f, 0.0f};
    int mBounces = 0;
    bool mPressOnFrame = false;
};
