/*
 * Runs the throwing game through aiming, flying and scored. Update moves the ball while it is
 * flying or scored, and ProcessInput handles the return, the goal, the aim, the throw and the
 * preview. One timer, mFlightTimer, limits both a flight and the time after a goal. The ball and
 * the dotted preview use the same mask and the same gravity, so the two must be changed together.
 */
#include "sources/minigames/basket/mg_basket.h"

#include "basic/source/random.h"
#include "sound/source/dsound/snd.h"
#include "sources/minigames/basket/basket_ball.h"
#include "sources/minigames/mask_picture.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/quad_render.h"

#include <string>

namespace {

constexpr int kThrowLockMs = 1000;
constexpr int kFlightMs = 4000;
constexpr int kAfterGoalMs = 2000;
// Slower than this and lower than the rim, a ball is given back at once.
constexpr float kRestSpeed = 80.0f;
constexpr float kRestHeight = 358.0f;
constexpr float kFullSpeedReach = 250.0f;
constexpr float kPreviewStep = 0.001f;
constexpr int kPreviewSubSteps = 20;

} // namespace

cMgBasket::cMgBasket(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false)
{
    cMaskPicture picture;
    // If the picture cannot be read, the mask keeps the walls and free shaft it was built with.
    if (picture.Read("mg_basket_mask"))
        mMask.ReadPicture(picture);
    mBall = std::make_unique<BasketBall>(FindNeededChild(*this, "ball"), FindNeededChild(*this, "light"), mMask);

    const cSceneObject* way = FindChild("way");
    mTrajectory = new cQuadRender(way ? way->GetName() : cNameId("way"), this);
    const cVector3 at = mTrajectory->GetTransform().GetWorldMatrix().GetTranslation();
    // The top byte of the colour rises by 3 per dot, from 0 to 177 at the last of 60. More than 86
    // dots would overflow it.
    for (size_t i = 0; i < kPreviewDots; ++i)
        mTrajectory->AddQuad(at.x, at.y, at.z, uint32_t(3 * i) << 24 | 0xFFFFFFu, 0.0f, 1.0f);
    mTrajectory->SetVisible(true);
    mTrajectory->GetTransform().SetWorldMatrix(MatrixTranslation(at.x, at.y, -800.0f));

    mNet = FindNeededChild(*this, "setka");
    ShowStartText(std::to_string(kGoalsToWin));
    // Releases in the first second after creation throw nothing.
    mThrowLock.Start(kThrowLockMs, false, false);
}

cMgBasket::~cMgBasket() = default;

float cMgBasket::ThrowSpeed(float distance)
{
    // Speed grows with distance up to a cap: 100 units give 300, and 250 or more give 750.
    return distance < kFullSpeedReach ? 3.0f * distance : 3.0f * kFullSpeedReach;
}

void cMgBasket::Update(float dt)
{
    if (mBallState == kFlying || mBallState == kScored) {
        if (mBall->Step(dt)) {
            ++mBounces;
            cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("ball"), false);
        }
    }
    cWindow::Update(dt);
}

bool cMgBasket::ProcessInput()
{
    ReturnToAiming();
    Score();
    Aim();
    Throw();
    Preview();
    return cWindow::ProcessInput();
}

void cMgBasket::ReturnToAiming()
{
    if (mBallState != kFlying && mBallState != kScored)
        return;
    // Both conditions are needed: a ball at the top of its arc can be slow as well, but is still
    // in play if it is high.
    const bool resting = Vec3Length(mBall->GetVelocity()) < kRestSpeed && mBall->GetPosition().y < kRestHeight;
    // After the winning goal the ball is no longer brought back.
    if (!(mFlightTimer.IsFinished() || resting) || mGoals > kGoalsToWin - 1)
        return;
    cVector3 launch = mBall->GetHome();
    // The offset is taken from the home position, not the last launch, so it does not add up over
    // throws. A remainder of 40 puts the launch 210 units left of home.
    launch.x = mBall->GetHome().x + float(GameRand() % 100) - 250.0f;
    mBall->SetLaunch(launch);
    mBall->Reset();
    mBallState = kAiming;
    mTrajectory->SetVisible(true);
}

void cMgBasket::Score()
{
    // The ball can stay over basket cells for many frames; the state makes it count once per
    // throw.
    if (mBallState == kScored)
        return;
    const cVector3& at = mBall->GetPosition();
    if (mMask.At(at.x, at.y) != cBasketMask::kBasket)
        return;
    // mGoals does not yet include this goal. The first finds 0 and shows 3 - 1 = 2 left; the third
    // finds 2 and wins.
    if (mGoals < kGoalsToWin - 1) {
        PlayAnimation(cNameId("change"));
        ShowStartText(std::to_string(kGoalsToWin - (mGoals + 1)));
        // Replaces what was left of the flight time, so the ball comes back at most about two
        // seconds after the goal.
        mFlightTimer.Start(kAfterGoalMs, false, false);
    } else {
        Win();
    }
    ++mGoals;
    if (mNet)
        mNet->PlayAnimation(cNameId("start"));
    mBallState = kScored;
}

void cMgBasket::Aim()
{
    const cVector3& launch = mBall->GetLaunch();
    cVector3 d{MouseX() - launch.x, MouseY() - launch.y, 0.0f};
    const float length = Vec3Length(d);
    // With the cursor on the launch point there is no direction to normalise, and the aim stays
    // practically zero.
    if (Vec3LengthSq(d) > 0.0001f)
        Vec3Normalize(d);
    mAim = d * ThrowSpeed(length);
}

void cMgBasket::Throw()
{
    // A click on Skip or help, at either end, is not a throw.
    if (IsMousePressed())
        mPressOnFrame = IsMouseOnFrame();
    // The press has been recorded above even when this returns, so a press made during the lock or
    // a flight is still judged correctly at its release.
    if (!mThrowLock.IsFinished() || !IsMouseReleased() || mBallState != kAiming)
        return;
    if (mPressOnFrame || IsMouseOnFrame())
        return;
    // Aim has just run in the same ProcessInput call, so the throw uses the current cursor
    // position.
    mBall->Launch(mAim);
    mBallState = kFlying;
    mTrajectory->SetVisible(false);
    // A ball that keeps bouncing is taken back after four seconds.
    mFlightTimer.Start(kFlightMs, false, false);
}

void cMgBasket::Preview()
{
    if (!mTrajectory->IsVisible())
        return;
    cVector3 p{mBall->GetPosition().x, mBall->GetPosition().y, 0.0f};
    cVector3 v{mAim.x, mAim.y, 0.0f};
    // Doubled as in BasketBall::Step, or the dots would leave the real path; each substep adds
    // -0.6 to the vertical speed.
    const cVector3 gravity = mBall->GetAcceleration() * (2.0f * kPreviewStep);
    for (size_t i = 0; i < kPreviewDots; ++i) {
        // Twenty substeps of 0.001 seconds set the dots 0.02 seconds apart, so 60 dots show the
        // first 1.2 seconds. The small steps also let the preview find walls between dots.
        for (int s = 0; s < kPreviewSubSteps; ++s) {
            v += gravity;
            p += v * kPreviewStep;
            cVector3 out;
            if (mMask.BounceOffMask(p, v, out))
                v = {out.x, out.y, v.z};
        }
        cQuadRecord* quad = mTrajectory->GetQuad(i);
        quad->x = p.x;
        quad->y = p.y;
    }
}
