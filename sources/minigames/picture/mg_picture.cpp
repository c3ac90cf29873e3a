/*
 * Runs the painting puzzle: a mouse press paints the regions under the cursor, compares the
 * painted table with the solution and then picks a pot. Painting records the pot's index in the
 * table at once and starts a colour fade, which Update carries on frame by frame. The table is
 * static and shared by every instance, while the selected pot, the fades and the solved flag
 * belong to one instance.
 */
#include "sources/minigames/picture/mg_picture.h"

#include "game_scene/source/game_scene.h"
#include "sources/interface/game_interface.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/mouse_box.h"

#include <string>

namespace {

// Effects are spawned a little in front of the pot.
constexpr float kPotEffectLift = 100.0f;

// Entry i is the pot index that region "kartina" + i needs. Entry 3 is 2, so "kartina3" wants pot
// index 2, which is "color3".
constexpr std::array<int, cMgPicture::kRegionCount> kSolution = {0, 0, 4, 2, 4, 3, 3, 4, 0, 2, 4, 1, 0, 2, 4,
                                                                 0, 4, 3, 3, 4, 4, 0, 3, 3, 0, 0, 3, 0, 1, 4};

// The other entries start as 0, which is a valid pot index. Region 0 gets -1, which no pot has, so
// the fresh table cannot equal the solution before region 0 is painted.
std::array<int, cMgPicture::kRegionCount> StartingTable()
{
    std::array<int, cMgPicture::kRegionCount> table{};
    table[0] = -1;
    return table;
}

// Without an interface no effect is shown, and the painting goes on.
void SpawnEffect(const char* effect, const cVector3& at)
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->SpawnEffect(effect, at, false, 1.0f);
}

} // namespace

const std::array<cColor, cMgPicture::kPotCount>& cMgPicture::PaintColours()
{
    // The leading 0x80 is the alpha, 128 of 255, so about half of what lies below shows through.
    static const std::array<cColor, kPotCount> colours = {
        cColor::FromARGB(0x80362DA9), cColor::FromARGB(0x80B39C26), cColor::FromARGB(0x80B33924),
        cColor::FromARGB(0x808D3DCC), cColor::FromARGB(0x80005F11),
    };
    return colours;
}

const std::array<int, cMgPicture::kRegionCount>& cMgPicture::Solution()
{
    return kSolution;
}

std::array<int, cMgPicture::kRegionCount>& cMgPicture::PaintedTable()
{
    static std::array<int, kRegionCount> gTable = StartingTable();
    return gTable;
}

void cMgPicture::ResetPaintedTable()
{
    PaintedTable() = StartingTable();
}

cMgPicture::cMgPicture(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false)
{
    mFinalPicture = FindNeededChild(*this, "finalpic");
    if (mFinalPicture && mFinalPicture->IsVisible())
        mFinalPicture->SetVisible(false);
    for (int i = 0; i < kRegionCount; ++i) {
        cSceneObject* region = FindNeededChild(*this, "kartina" + std::to_string(i));
        // A missing region stays in the array as null, which keeps the indices in step with the
        // solution; the loops over regions skip it.
        mRegions[size_t(i)] = region;
        if (!region)
            continue;
        region->SetVisible(false);
        // Alpha 0 makes the first fade start from fully transparent.
        region->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    // Pot names count from 1 and the array from 0: mPots[0] is "color1".
    for (int i = 0; i < kPotCount; ++i)
        mPots[size_t(i)] = FindNeededChild(*this, "color" + std::to_string(i + 1));
}

cMgPicture::~cMgPicture() = default;

void cMgPicture::AddColourFade(cSceneObject* region, const cColor& colour)
{
    // Two fades on one region would both set its colour each frame, so the older one goes first.
    mFades.remove_if([region](const ColourFade& fade) { return fade.object == region; });
    ColourFade& fade = mFades.emplace_back();
    fade.object = region;
    fade.timer.Start(kColourFadeMs, false, false);
    fade.target = colour;
    fade.start = region->GetTransform().GetWorldColor();
}

void cMgPicture::Update(float dt)
{
    for (auto it = mFades.begin(); it != mFades.end();) {
        const float p = it->timer.GetProgress();
        const cColor& t = it->target;
        const cColor& s = it->start;
        // A linear blend per channel: with p at 0.25, an alpha going from 0 to 0.5 stands at
        // 0.125. The colour is set before the finished check, so a fade still writes its colour in
        // the pass that erases it.
        it->object->GetTransform().SetLocalColor(
            {p * t.r + (1 - p) * s.r, p * t.g + (1 - p) * s.g, p * t.b + (1 - p) * s.b, p * t.a + (1 - p) * s.a});
        if (it->timer.IsFinished())
            it = mFades.erase(it);
        else
            ++it;
    }
    cWindow::Update(dt);
}

bool cMgPicture::ProcessInput()
{
    if (IsMousePressed()) {
        // The pot is chosen last, so a press paints with the pot picked by an earlier press, and a
        // new pot counts from the next one.
        Paint();
        TestWin();
        ChoosePot();
    }
    return cWindow::ProcessInput();
}

void cMgPicture::Paint()
{
    // No pot has been chosen yet.
    if (mSelected < 0)
        return;
    // Every region under the cursor takes the paint.
    for (int i = 0; i < kRegionCount; ++i) {
        cSceneObject* region = mRegions[size_t(i)];
        if (!region || !IsMouseOverShape(region))
            continue;
        if (!region->IsVisible())
            region->SetVisible(true);
        AddColourFade(region, PaintColours()[size_t(mSelected)]);
        // The table changes now, not when the fade ends, so TestWin can succeed in this same
        // press.
        PaintedTable()[size_t(i)] = mSelected;
        SpawnEffect("select_fx", cGameScene::GetInstance()->GetMouseRay().origin);
    }
}

void cMgPicture::TestWin()
{
    // Once solved, the table still equals the solution on later presses; mSolved keeps them from
    // queueing the fade and winning again.
    if (mSolved || PaintedTable() != kSolution || !mFinalPicture)
        return;
    if (cGameInterface* gui = cGameInterface::Get())
        gui->QueueFade(false, mFinalPicture);
    else
        mFinalPicture->SetVisible(true);
    mSolved = true;
    Win();
}

void cMgPicture::ChoosePot()
{
    // Of overlapping pots the last one is chosen.
    for (int i = 0; i < kPotCount; ++i) {
        cSceneObject* pot = mPots[size_t(i)];
        if (!pot || !IsMouseOverBox(pot))
            continue;
        mSelected = i;
        cVector3 at = pot->GetTransform().GetWorldMatrix().GetTranslation();
        // The translation is a copy, so the lift moves the effect and not the pot.
        at.z -= kPotEffectLift;
        SpawnEffect("paint_fx", at);
    }
}
