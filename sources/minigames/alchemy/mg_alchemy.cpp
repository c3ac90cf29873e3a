/*
 * Runs the recipe book as a chain of steps polled from ProcessInput: a click starts a flight, its
 * arrival is judged against the current step, and a right one starts the page turn. Update only
 * advances the flight and the two fades; their results are picked up in ProcessInput. mChosen
 * carries the clicked number from the start of the flight to its arrival. mStep moves on as soon
 * as the ingredient is accepted, so during the page turn it already names the next page.
 */
#include "sources/minigames/alchemy/mg_alchemy.h"

#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/game_particles.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The ingredients each recipe page accepts; 0 matches nothing. Row 0 is
// never used.
constexpr std::array<std::array<int32_t, 4>, 6> kRecipes{{
    {0, 0, 0, 0},
    {1, 27, 0, 0},
    {2, 18, 20, 0},
    {3, 13, 24, 0},
    {4, 0, 0, 0},
    {5, 35, 0, 0},
}};

constexpr float kHandleLength = 200.0f;
constexpr float kWobble = 100.0f;
constexpr float kPageFadeSeconds = 1.0f;
constexpr int kPagePauseMs = 500;

cVec2 WorldXY(const cSceneObject* object)
{
    const cVector3 at = object->GetTransform().GetWorldMatrix().GetTranslation();
    return {at.x, at.y};
}

float WorldDepth(const cSceneObject* object)
{
    return object->GetTransform().GetWorldMatrix().GetTranslation().z;
}

void Play(cSceneObject* object, const char* clip)
{
    if (object)
        object->PlayAnimation(cNameId(clip));
}

bool IsUnderMouse(cSceneObject* object)
{
    // The ray is taken in the object's own space, so it can be tested against the local box
    // wherever the object stands.
    const cRay ray = object->GetTransform().GetLocalMouseRay();
    return object->GetCollision().GetLocalBox().IntersectsSegment(ray);
}

} // namespace

cMgAlchemy::cMgAlchemy(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    mSmoke = FindNeededChild(*this, "p_chem_smoke");
    mShining = FindNeededChild(*this, "p_chem_shining");
    mSelect = FindNeededChild(*this, "p_select");
    mBoomWrong = FindNeededChild(*this, "p_chem_boom_wrong");
    mBoomTrue = FindNeededChild(*this, "p_chem_boom_true");
    GetChildList().CollectNumbered(mIngredients, "item", 1);
    GetChildList().CollectNumbered(mPages, "book_item", 1);
    // The numbers run to the first one missing: each page needs one of
    // its ingredients among them, and every page up to the last.
    const auto held = [this](int32_t item) { return item > 0 && size_t(item) <= mIngredients.size(); };
    // Row 0 is left out because it holds no ingredient and would always count as missing. With
    // three items found, row 4 accepts only 4, so "item4" is logged.
    if (std::any_of(kRecipes.begin() + 1, kRecipes.end(),
                    [&](const auto& row) { return std::none_of(row.begin(), row.end(), held); }))
        LogMissingPart(*this, "item" + std::to_string(mIngredients.size() + 1));
    if (mPages.size() < size_t(kLastStep))
        LogMissingPart(*this, "book_item" + std::to_string(mPages.size() + 1));
    // Page 1 stays visible from the start; the later ones wait transparent until TurnPages fades
    // them in.
    for (int page = 2; page <= kLastStep; ++page)
        if (cSceneObject* object = Page(page))
            object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 0.0f});
}

cMgAlchemy::~cMgAlchemy() = default;

bool cMgAlchemy::IsRight(int step, int ingredient)
{
    // Past the last page the book has no row.
    if (step < 1 || step > kLastStep || ingredient < 1)
        return false;
    // The check for numbers below 1 keeps the zero padding from matching. One ingredient of the
    // row is enough: step 2 takes 2, 18 or 20.
    const auto& row = kRecipes[size_t(step)];
    return std::find(row.begin(), row.end(), ingredient) != row.end();
}

cSceneObject* cMgAlchemy::Page(int number) const
{
    if (number < 1 || size_t(number) > mPages.size())
        return nullptr;
    return mPages[size_t(number - 1)];
}

void cMgAlchemy::Update(float dt)
{
    mFlight.Update(dt * kFlightSpeed);
    mPageOut.Update(dt);
    mPageIn.Update(dt);
    cWindow::Update(dt);
}

bool cMgAlchemy::ProcessInput()
{
    SendIngredients();
    TakeArrival();
    TurnPages();
    if (mShining) {
        // The glitter is placed on every call, not only in flight, and keeps its own depth.
        const cVec2& at = mFlight.GetCurrentPoint();
        const cVec2& wobble = mFlight.GetWobble();
        mShining->GetTransform().SetWorldMatrix(
            MatrixTranslation(at.x + wobble.x, at.y + wobble.y, WorldDepth(mShining)));
    }
    return cWindow::ProcessInput();
}

void cMgAlchemy::SendIngredients()
{
    // One flight at a time: a release during a flight is dropped, so mChosen cannot change before
    // the arrival is judged.
    if (!IsMouseReleased() || !mFlight.IsDone())
        return;
    // The fixed point replaces a missing smoke object as the end; the vector passed to Start below
    // points to it in both cases.
    const cVec2 end = mSmoke ? WorldXY(mSmoke) : cVec2{512.0f, 612.0f};
    // Every hit starts a flight, so of overlapping ingredients the last in
    // number order flies.
    for (size_t i = 0; i < mIngredients.size(); ++i) {
        cSceneObject* ingredient = mIngredients[i];
        if (!IsUnderMouse(ingredient))
            continue;
        // Recipe numbers count from 1 and the vector from 0, so index 17 is ingredient 18.
        mChosen = int(i) + 1;
        const cVec2 start = WorldXY(ingredient);
        mFlight.Start(start, {512.0f - start.x, 612.0f - start.y}, kHandleLength, end, {0.0f, 1.0f}, kHandleLength,
                      kWobble);
        Play(mShining, "start");
        if (mSelect) {
            mSelect->GetTransform().SetWorldMatrix(MatrixTranslation(start.x, start.y, WorldDepth(mSelect)));
            Play(mSelect, "start");
        }
    }
}

void cMgAlchemy::TakeArrival()
{
    if (!mFlight.TakeArrived())
        return;
    // The member is a plain scene object and may be null; the cast gives null for that and for
    // other types, and Stop is then skipped.
    if (auto* shining = dynamic_cast<cGameParticles*>(mShining))
        shining->Stop();
    if (IsRight(mStep, mChosen)) {
        Play(mBoomTrue, "start");
        // The fade must take its page before the step goes up, or the next page would fade out
        // instead.
        mPageOut.Start(Page(mStep), kPageFadeSeconds, AlphaFader::kFadeOut);
        ++mStep;
    } else {
        Play(mBoomWrong, "start");
    }
}

void cMgAlchemy::TurnPages()
{
    if (mPageOut.TakeFinished()) {
        // After the fifth right ingredient mStep is 6, so the win comes once the last page has
        // faded out.
        if (mStep > kLastStep) {
            Win();
        } else {
            // Between the two fades lies a pause of half a second, during which the book's own
            // animation is started.
            mPageTimer.Start(kPagePauseMs, false, false);
            mPageWait = true;
            PlayAnimation(cNameId("book_next"));
        }
    }
    if (mPageWait && mPageTimer.IsFinished()) {
        mPageIn.Start(Page(mStep), kPageFadeSeconds, AlphaFader::kFadeIn);
        // Clearing the flag lets the finished timer start the fade only once; otherwise each later
        // call would restart it.
        mPageWait = false;
    }
}
