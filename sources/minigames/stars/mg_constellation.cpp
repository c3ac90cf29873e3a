/*
 * Shows a figure of linked stars, turned according to the cursor's offset from a random target,
 * until the cursor finds that target. The constructor looks up the objects, scatters the stars in
 * depth, reads their links and draws the target. After Start, repeated calls of Update advance the
 * state, place the stars and then stretch the links between them; Update sees only the cursor
 * position that TrackMouse last stored. It never leaves the finishing state itself: that takes
 * Stop or another Start.
 */
#include "sources/minigames/stars/mg_constellation.h"

#include "basic/source/random.h"
#include "game_scene/source/game_scene.h"
#include "sound/source/dsound/snd.h"
#include "sources/minigames/curve_math.h"
#include "sources/minigames/mini_game.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/line_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kStarDepthSpread = 140.0f;
constexpr float kLinkWidth = 2.4f;
constexpr uint32_t kLinkWhite = 0xFFFFFFFFu;
// The turn per unit of the cursor's distance from the target.
constexpr float kTurnX = 0.001953125f * 160.0f;
// An offset of 512 in x or 384 in y gives 160 either way, which kTurnToRadians makes 1.6 radians.
constexpr float kTurnY = 160.0f / 384.0f;
constexpr float kTurnToRadians = 0.01f;
constexpr float kFigureScale = 1.3f;

cVector3 WorldPosition(const cSceneObject* object)
{
    return object->GetTransform().GetWorldMatrix().GetTranslation();
}

} // namespace

cMgConstellation::cMgConstellation(cSceneObject& minigame, const std::string& prefix, cSceneObject* lineUpEffect)
    : mLineUpEffect(lineUpEffect)
{
    mCentre = FindNeededChild(minigame, prefix + "_center");
    if (!mCentre)
        ShowMissingPart("", "center object name error");
    cSceneObject* lines = FindNeededChild(minigame, prefix + "_lines");
    // The cast yields null for a missing child and for one of another type; the uncast pointer
    // tells the two apart below.
    mLines = dynamic_cast<cLineRender*>(lines);
    if (!lines)
        ShowMissingPart("", "line container name error");
    else if (!mLines) {
        LogWrongKind(minigame, prefix + "_lines", "linerender");
        ShowMissingPart("", "line container name error");
    } else
        mLines->SetName("testbill3");

    if (mCentre) {
        std::vector<cSceneObject*> stars;
        mCentre->GetChildList().CollectNumbered(stars, prefix + "_star", 1);
        for (cSceneObject* star : stars) {
            star->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 0.0f});
            star->SetVisible(false);
            cVector3 at = WorldPosition(star);
            // Shifts the depth by -70 to 69 whole units. With x and y untouched, the figure keeps
            // its shape while unturned and is distorted once it turns.
            at.z += float(GameRand() % int(kStarDepthSpread) - int(kStarDepthSpread) / 2);
            star->GetTransform().SetWorldMatrix(MatrixTranslation(at.x, at.y, at.z));
            // Update computes from this stored position, not from where the star was last put, so
            // errors do not build up.
            mStars.push_back({star, at});
        }
    }
    ReadLinks();

    mMouse = cMiniGame::MousePoint();
    do {
        // Gives x from 112 to 911 and y from 100 to 699, drawn again while too near the cursor, so
        // the figure does not begin lined up.
        mTarget = {float(GameRand() % 800 + 112), float(GameRand() % 600 + 100), 0.0f};
    } while (PlaneDistanceSquared(mTarget, mMouse) < kTargetMargin * kTargetMargin);
}

void cMgConstellation::ReadLinks()
{
    for (size_t i = 0; i < mStars.size(); ++i) {
        cPropertyTable& properties = mStars[i].object->GetProperties();
        for (int k = 1; k <= kMaxLinksPerStar; ++k) {
            // Reading stops at the first gap: without "connect2", "connect3" is ignored. The
            // values count stars from 1, so "4" means index 3.
            const std::string value = properties.Find("connect" + std::to_string(k)).ToString();
            if (value.empty())
                break;
            // A number that names no star links to the first one.
            const long t = std::strtol(value.c_str(), nullptr, 10) - 1;
            const size_t other = (t < 0 || size_t(t) >= mStars.size()) ? 0 : size_t(t);
            // Without a line render the link is still recorded, with a null segment that Update
            // skips.
            cLineSegment* segment = mLines ? mLines->AddSegment({}, {}, kLinkWidth, kLinkWhite) : nullptr;
            mLinks.push_back({i, other, segment});
        }
    }
}

uint32_t cMgConstellation::LinkColor(float alpha)
{
    // Clamped first, since a value outside 0 to 1 would not fit the alpha byte. 0.5 becomes 127,
    // giving 0x7FFFFFFF.
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return (uint32_t(a * 255.0f) << 24) | 0x00FFFFFFu;
}

cVector3 cMgConstellation::CentrePosition() const
{
    return mCentre ? WorldPosition(mCentre) : cVector3{};
}

void cMgConstellation::Start()
{
    mState = kAppearing;
    mTimer.Start(kAppearMs, false, false);
    for (Star& star : mStars)
        star.object->SetVisible(true);
}

void cMgConstellation::TrackMouse()
{
    mMouse = cMiniGame::MousePoint();
}

void cMgConstellation::Stop()
{
    mState = kIdle;
    for (Star& star : mStars)
        star.object->SetVisible(false);
    if (mLines)
        mLines->Clear();
    // The pointers must go with the cleared segments, or Update would write through them.
    for (Link& link : mLinks)
        link.segment = nullptr;
}

void cMgConstellation::Update()
{
    // Only an active figure can line up, so a cursor already on the target waits for the appearing
    // to end. Offsets of 6 and 7 count (85 is under 100), 6 and 8 do not.
    if (mState == kActive && PlaneDistanceSquared(mMouse, mTarget) < kLineUpDistance * kLineUpDistance) {
        mState = kFinishing;
        mTimer.Start(kFinishMs, false, false);
        cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("bell_space"), false);
        if (mLineUpEffect)
            mLineUpEffect->PlayAnimation(cNameId("start"));
    }

    float a = 0.0f;
    float b = 0.0f;
    // When finishing, both angles stay 0: the figure faces straight ahead wherever the cursor
    // goes.
    if (mState != kFinishing) {
        a = (mMouse.x - mTarget.x) * kTurnX;
        b = (mMouse.y - mTarget.y) * kTurnY;
    }
    if (mState == kAppearing) {
        const float p = mTimer.GetProgress();
        mAlpha = p;
        mScale = p * p;
        if (p > 0.999f)
            mState = kActive;
    } else if (mState == kFinishing) {
        const float p = mTimer.GetProgress();
        // As p runs from 0 to 1 the scale grows from 1 to about 11.3, slowly at first: at 0.5 it
        // is about 1.24, with alpha near 0.44.
        mScale = std::pow(p * p * p * p + 1.0f, 3.5f);
        mAlpha = std::pow(1.0f - p, 1.2f);
    }

    // The scaling comes after the rotations and leaves z alone, so it resizes the turned figure in
    // x and y without changing its depth.
    mTurn = MatrixRotationX(b * kTurnToRadians) * MatrixRotationY(-a * kTurnToRadians) *
            MatrixScaling(kFigureScale * mScale, kFigureScale * mScale, 1.0f);
    const cVector3 c = CentrePosition();
    for (Star& star : mStars) {
        const cVector3 p = c + Vec3TransformCoord(star.home - c, mTurn);
        star.object->GetTransform().SetWorldMatrix(MatrixTranslation(p.x, p.y, p.z));
        star.object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, mAlpha});
    }
    const uint32_t color = LinkColor(mAlpha);
    for (Link& link : mLinks) {
        if (!link.segment)
            continue;
        // Read after the star loop, so the ends match this update's positions. Both ends take the
        // centre's depth, which keeps the lines in one plane.
        const cVector3 from = WorldPosition(mStars[link.first].object);
        const cVector3 to = WorldPosition(mStars[link.second].object);
        link.segment->a = {from.x, from.y, c.z};
        link.segment->b = {to.x, to.y, c.z};
        link.segment->color = color;
    }
}
