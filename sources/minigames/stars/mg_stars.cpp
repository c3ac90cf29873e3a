/*
 * Runs three cMgConstellation figures in sequence, with mCurrent marking the one that gets input
 * and updates. The constructor builds them all and starts the first. ProcessInput() passes the
 * cursor to the current figure, while Update() advances it, stops it once its finishing timer has
 * run out, and then starts the next or wins. The figures share two effects from the tree, so these
 * must be looked up before the figures are built.
 */
#include "sources/minigames/stars/mg_stars.h"

#include "sound/source/dsound/snd.h"
#include "sources/game_text.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"

namespace {

constexpr const char* kPrefixes[cMgStars::kFigureCount] = {"bat", "lapa", "roze"};

void PlayStart(cSceneObject* effect)
{
    if (effect)
        effect->PlayAnimation(cNameId("start"));
}

} // namespace

cMgStars::cMgStars(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    mBoom = FindRequiredChild(*this, "p_boom");
    mThroughSpace = FindRequiredChild(*this, "p_throught_the_space");
    // The last figure ends with the flight through space, the others burst.
    for (size_t i = 0; i < kFigureCount; ++i)
        mFigures[i] =
            std::make_unique<cMgConstellation>(*this, kPrefixes[i], i + 1 == kFigureCount ? mThroughSpace : mBoom);
    mFigures[0]->Start();
    PlayStart(mThroughSpace);
}

cMgStars::~cMgStars() = default;

bool cMgStars::ProcessInput()
{
    if (mCurrent < kFigureCount) {
        cMgConstellation& figure = *mFigures[mCurrent];
        if (figure.GetState() == cMgConstellation::kAppearing || figure.GetState() == cMgConstellation::kActive)
            figure.TrackMouse();
    }
    return cWindow::ProcessInput();
}

void cMgStars::Update(float dt)
{
    if (!mSoundStarted) {
        cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("space"), true);
        mSoundStarted = true;
    }
    if (mCurrent < kFigureCount) {
        cMgConstellation& figure = *mFigures[mCurrent];
        if (figure.GetState() != cMgConstellation::kIdle)
            figure.Update();
        // The limit is 0.999 rather than 1, so a float just short of the end still counts. Stop()
        // has to take the figure out of kFinishing: mCurrent stays on the last figure, which would
        // otherwise win again on the next frame.
        if (figure.GetState() == cMgConstellation::kFinishing && figure.GetTimer().GetProgress() > 0.999f) {
            figure.Stop();
            // How many of the figures are found.
            ShowGameText(GetTypeName(), "mg_start", "done",
                         std::to_string(mCurrent + 1) + "/" + std::to_string(kFigureCount));
            if (mCurrent + 1 == kFigureCount) {
                // The index stays on the last figure, which is idle now.
                Win();
            } else {
                ++mCurrent;
                mFigures[mCurrent]->Start();
            }
        }
    }
    cWindow::Update(dt);
}

void cMgStars::Hide()
{
    cSnd::GetInstance()->GetEffects().Stop(cSndResourceHandle("space"));
    cMiniGame::Hide();
}
