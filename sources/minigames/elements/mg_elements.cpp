/*
 * Runs a puzzle in which pairs of ring elements are combined into new ones. A click takes an
 * element out of mRing into mSelection and sends it to the centre; once two have arrived, Combine
 * puts both back and adds the result if the pair has one that is not on the ring. Between calls an
 * element is in one of the two lists or, if not yet made, in neither, and Update moves the slots
 * through these lists.
 */
#include "sources/minigames/elements/mg_elements.h"

#include "basic/source/random.h"
#include "basic/source/text_manager.h"
#include "graphics/source/directx/win32_input.h"
#include "sources/input_codes.h"
#include "sources/game_text.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/game_particles.h"
#include "sources/objects/mouse_box.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kKeyEnter = 0x1C;

std::string Numbered(const char* format, int n)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

std::string HintKey(int first, int second)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "_%d_%d", first, second);
    return buffer;
}

void PlayStartAt(cSceneObject* effect, const cVector3& at)
{
    if (!effect)
        return;
    cMatrix world = effect->GetTransform().GetWorldMatrix();
    // The effect keeps its rotation and scale and is moved to the point, 50 lower in z.
    world.SetTranslation({at.x, at.y, at.z - 50.0f});
    effect->GetTransform().SetWorldMatrix(world);
    effect->PlayAnimation(cNameId("start"));
}

} // namespace

const std::array<cMgElements::Rule, cMgElements::kRules>& cMgElements::Rules()
{
    // Elements are numbered from 0. Each rule uses elements of the start ring or results of
    // earlier rules, and no result appears twice. The 5 start elements and 13 results therefore
    // make up all 18, and since combining uses nothing up, the puzzle cannot reach a dead end. A
    // change to the table has to keep this.
    static const std::array<Rule, kRules> rules{{
        {3, 13, 12},
        {13, 5, 0},
        {13, 6, 9},
        {3, 12, 2},
        {5, 12, 4},
        {11, 12, 1},
        {0, 9, 15},
        {9, 11, 7},
        {2, 7, 17},
        {1, 15, 10},
        {4, 9, 8},
        {10, 17, 14},
        {10, 8, 16},
    }};
    return rules;
}

const std::array<int, 5>& cMgElements::StartRing()
{
    static const std::array<int, 5> ring{3, 6, 13, 5, 11};
    return ring;
}

cMgElements::cMgElements(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    if (cSceneObject* centre = FindRequiredChild(*this, "center"))
        mCentre = centre->GetTransform().GetWorldMatrix().GetTranslation();
    cSceneObject* mover = FindRequiredChild(*this, "mover");
    for (int e = 0; e < kElements; ++e) {
        ElementSlot& slot = mSlots[size_t(e)];
        // Child names count from 1, so element 3 is "click4".
        slot.object = FindRequiredChild(*this, Numbered("click%d", e + 1));
        // Elements wait at the middle of the path; one made later starts its ring move from there.
        slot.mover.Init(mover, 0.5f);
        if (slot.object)
            slot.object->SetVisible(false);
    }
    for (int b = 0; b < kBalls; ++b) {
        mBalls[size_t(b)] = FindNeededChild(*this, Numbered("ball_%d", b + 1));
        mBallSmokes[size_t(b)] = FindNeededChild(*this, Numbered("p_elements_smoke_ball_%d", b + 1));
    }
    for (const int e : StartRing()) {
        mRing.push_back(e);
        if (cSceneObject* object = mSlots[size_t(e)].object)
            object->SetVisible(true);
    }
    // The five start elements spread out from 0.5 to 0, 0.25, 0.5, 0.75 and 1.
    for (size_t i = 0; i < mRing.size(); ++i)
        mSlots[size_t(mRing[i])].mover.Retarget(RingFraction(i, mRing.size()));
    mFlash = FindNeededChild(*this, "p_elements_flash");
    mBallFlash = FindNeededChild(*this, "p_elements_ball_flash");
}

cMgElements::~cMgElements() = default;

bool cMgElements::IsOnRing(int element) const
{
    return std::find(mRing.begin(), mRing.end(), element) != mRing.end();
}

int cMgElements::GetBallsLeft() const
{
    return int(std::count_if(mBalls.begin(), mBalls.end(), [](const cSceneObject* b) { return b != nullptr; }));
}

void cMgElements::RelayoutRing()
{
    for (size_t i = 0; i < mRing.size(); ++i)
        mSlots[size_t(mRing[i])].mover.Retarget(RingFraction(i, mRing.size()));
}

bool cMgElements::ProcessInput()
{
    if (cWin32Input::GetInstance()->IsKeyPressed(kDeviceKeyboard * 256 + kKeyEnter))
        for (cSceneObject* ball : mBalls)
            if (ball)
                ball->SetVisible(false);
    if (mSelection.empty() && (mPicked || GetSkipMeter() >= kStartTextSeconds))
        ShowHint();
    SelectClicked();
    Combine();
    return cWindow::ProcessInput();
}

void cMgElements::ShowHint()
{
    for (const Rule& rule : Rules()) {
        if (!IsOnRing(rule.first) || !IsOnRing(rule.second) || IsOnRing(rule.result))
            continue;
        std::string key = HintKey(rule.first, rule.second);
        const std::string section = GetTypeName();
        // The text may be stored under either order of the pair: for 13 and 6 "_13_6" is tried
        // first, and "_6_13" is used if that text is empty.
        if (cTextManager::GetInstance()->GetText(cTextKey(cNameId(section), cNameId(section), cNameId(key))).empty())
            key = HintKey(rule.second, rule.first);
        ShowGameText(section, section, key, std::string());
        return;
    }
}

void cMgElements::SelectClicked()
{
    if (mSelection.size() >= 2 || !IsMousePressed())
        return;
    for (size_t u = 0; u < mRing.size(); ++u) {
        const int element = mRing[u];
        ElementSlot& slot = mSlots[size_t(element)];
        if (!slot.object || !IsMouseOverBox(slot.object))
            continue;
        mRing.erase(mRing.begin() + std::ptrdiff_t(u));
        mSelection.push_back(element);
        mPicked = true;
        slot.SendToCentre(RingFraction(u, mRing.size()));
        RelayoutRing();
        // One press picks one element, and the erase has shifted the indices this loop runs over.
        return;
    }
}

void cMgElements::Combine()
{
    if (mSelection.size() != 2)
        return;
    const int first = mSelection[0], second = mSelection[1];
    if (!mSlots[size_t(first)].HasArrivedAtCentre() || !mSlots[size_t(second)].HasArrivedAtCentre())
        return;
    // The first pick returns to the front of the ring and the second to the back, wherever they
    // were taken from.
    mRing.insert(mRing.begin(), first);
    mRing.push_back(second);
    const size_t n = mRing.size();
    for (size_t i = 0; i < n; ++i) {
        ElementSlot& slot = mSlots[size_t(mRing[i])];
        const float fraction = RingFraction(i, n);
        if (slot.HasArrivedAtCentre()) {
            // Placing the mover first fixes the ring point, so the element flies straight from the
            // centre to its new end of the ring instead of also sliding along the path.
            slot.mover.Place(fraction);
            slot.ReturnToRing(fraction);
        } else {
            slot.mover.Retarget(fraction);
        }
    }
    const auto rule = std::find_if(Rules().begin(), Rules().end(), [&](const Rule& r) {
        return (r.first == first && r.second == second) || (r.first == second && r.second == first);
    });
    if (rule != Rules().end() && !IsOnRing(rule->result)) {
        // The result goes into the middle. With n = 7 this gives 3 or 4 at random; with an even n
        // such as 6 both draws give 3.
        const size_t at = (n + size_t(GameRand() % 2)) / 2;
        mRing.insert(mRing.begin() + std::ptrdiff_t(at), rule->result);
        ElementSlot& made = mSlots[size_t(rule->result)];
        if (made.object)
            made.object->SetVisible(true);
        made.ReturnToRing(RingFraction(at, mRing.size()));
        // The insertion changes the even spacing, so the others need new fractions. Retargeting
        // leaves the blends alone, and the three elements coming from the centre continue their
        // flight.
        RelayoutRing();
        TakeBall();
        PlayStartAt(mFlash, mCentre);
    }
    // Cleared in the same call that put both back on the ring, so Update does not move them twice
    // in a frame.
    mSelection.clear();
}

void cMgElements::TakeBall()
{
    // Draw until a ball still there comes up; none left, none is drawn.
    if (GetBallsLeft() == 0)
        return;
    size_t b = 0;
    do
        b = size_t(GameRand() % kBalls);
    while (!mBalls[b]);
    PlayStartAt(mBallFlash, mBalls[b]->GetTransform().GetWorldMatrix().GetTranslation());
    mBalls[b]->SetVisible(false);
    if (auto* smoke = dynamic_cast<cGameParticles*>(mBallSmokes[b]))
        smoke->Stop();
    // Null marks the ball as taken, for the draw above and for GetBallsLeft.
    mBalls[b] = nullptr;
    mBallSmokes[b] = nullptr;
}

void cMgElements::Update(float dt)
{
    // A full ring means that everything is made and nothing is selected. The win still waits until
    // the last elements from the centre have landed, and mWon keeps Win from being called again.
    if (!mWon && mRing.size() == size_t(kElements) &&
        std::none_of(mRing.begin(), mRing.end(), [this](int e) { return mSlots[size_t(e)].IsComingFromCentre(); })) {
        Win();
        mWon = true;
    }
    for (const int e : mRing)
        mSlots[size_t(e)].Update(dt, mCentre);
    for (const int e : mSelection)
        mSlots[size_t(e)].Update(dt, mCentre);
    cWindow::Update(dt);
}
