// The parts of the in-game interface that help the player: the hint charge
// and the order in which a hint is looked for, the tooltip and the task
// lines.

#include "basic/source/text_manager.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/effect_sound.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/game_location.h"
#include "sources/location/location_game.h"
#include "sources/minigames/mini_game.h"

#include <algorithm>

namespace {

// A charge at or above this counts as full, both for playing "hint_complete" and for accepting a
// press.
constexpr float kChargeFull = 0.9999f;
constexpr float kTaskLineSeconds = 6.0f;
constexpr float kTooltipBase = 1.0f;
// The count is of bytes, not letters: 20 bytes stay 1.0 + 20 * 0.06 = 2.2 seconds, and a letter
// that takes two bytes in UTF-8 adds 0.12.
constexpr float kTooltipPerByte = 0.06f;
constexpr float kClosingSeconds = 0.03f;

bool IsMinigameOpen()
{
    return cMiniGame::Current != nullptr;
}

} // namespace

// ---- hint charge

void cGameInterface::ShowChargeDisplay()
{
    // The charge, not time, drives this clip: it is stopped as soon as it is started, and
    // SetPosition below places it.
    Play("hint_fill");
    Stop("hint_fill");
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    // A stored charge above 1 comes down to exactly 1, so 1.2 becomes 1.0 and the equality test
    // below holds.
    store->hintCharge = std::min(store->hintCharge, 1.0f);
    GetControllers().SetPosition(cNameId("hint_fill"), store->hintCharge);
    if (store->hintCharge == 1.0f)
        Play("hint_complete");
}

void cGameInterface::UpdateHintCharge(float dt)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store || !(location_game::IsInteractive() || IsMinigameOpen()))
        return;
    if (mHint && mHint->IsEnabled() && store->hintCharge < 1.0f) {
        // With a recharge time of 70 seconds, 7 seconds of play add 0.1. The cap ends the fill at
        // exactly 1, which closes this branch on later updates.
        store->hintCharge = std::min(1.0f, store->hintCharge + dt / gHintRechargeTime);
        GetControllers().SetPosition(cNameId("hint_fill"), store->hintCharge);
        if (store->hintCharge >= kChargeFull)
            Play("hint_complete");
    }
    // The search waits for the same conditions as the charge, but runs on with a full charge or a
    // disabled button.
    if (mSearch)
        mSearch->Update(dt);
}

void cGameInterface::OnHintClick(cSceneObject*)
{
    // This comes before the checks, so a held item is let go even when the press gives no hint.
    mInventory.Pick(nullptr);
    cGame* game = cGame::GetGame();
    if (!location_game::IsInteractive() && !(game && game->IsMinigameActive()))
        return;
    cGameProgress* store = cGameProgress::Current;
    if (!store || store->hintCharge < kChargeFull)
        return;
    PlayEffectSound(cSndResourceHandle("sfx_hint"));
    UseHint();
    // The charge was at least 0.9999 on entry, so a value this low means the hint was spent. If
    // nothing took the hint, the full charge and its clips stay as they are.
    if (store->hintCharge < 0.1f) {
        Stop("hint_complete");
        StopHintFill();
    }
    CallLocationInterface("hint");
}

// Tries each source of a hint in turn and stops at the first that takes it. An open minigame
// always takes it. Only that branch empties the charge here; the others leave it to the code they
// call.
void cGameInterface::UseHint()
{
    cGameProgress* store = cGameProgress::Current;
    if (cMiniGame* minigame = cMiniGame::Current) {
        if (store)
            store->hintCharge = 0.0f;
        minigame->Win();
        return;
    }
    if (mSearch && mSearch->Hint())
        return;
    if (cGame* game = cGame::GetGame(); game && game->UseHint())
        return;
    if (!mMap || !store)
        return;
    for (int32_t index = 0; index < 7; ++index) {
        cSceneObject* icon = GetAvailableMapIcon(index);
        // An icon is passed over once its scene has a stored state, so the lowest-numbered
        // available icon without one is chosen.
        if (!icon || !store->objectStates[icon->GetProperties().GetString("scene")].empty())
            continue;
        if (cSceneObject* effect = mSearch ? mSearch->GetHintEffect() : nullptr) {
            effect->SetVisible(true);
            // The matrix is a copy: the effect takes the icon's place at a depth of its own, and
            // the icon does not move.
            cMatrix world = icon->GetTransform().GetWorldMatrix();
            world(3, 2) = -1500.0f;
            effect->GetTransform().SetWorldMatrix(world);
        }
        // The flag is read before OpenMap. On an open map the timer starts at 1, so the next
        // update with time in it shows the highlight; otherwise a second passes first.
        mHintHighlightTime = TestMode(kMapOpen) ? 1.0f : 0.0f;
        OpenMap(true);
        return;
    }
}

void cGameInterface::UpdateHintHighlight(float dt)
{
    // A negative time means that no highlight is waiting.
    if (mHintHighlightTime < 0.0f)
        return;
    mHintHighlightTime += dt;
    if (mHintHighlightTime <= 1.0f)
        return;
    mHintHighlightTime = -1.0f;
    if (cSceneObject* effect = mSearch ? mSearch->GetHintEffect() : nullptr) {
        effect->SetVisible(true);
        Play("ispy_hint");
    }
}

// ---- tooltip

void cGameInterface::ShowTooltip(const std::string& text)
{
    if (!mTooltip)
        return;
    mTooltip->GetProperties().SetString("text", text);
    // A negative time means the tooltip is down. New text over one still up only restarts its
    // time, without the opening clip.
    if (mTooltipTime < 0.0f)
        Play("tooltip_show");
    mTooltipActive = true;
    mTooltipTime = kTooltipBase + kTooltipPerByte * static_cast<float>(text.size());
    // Tooltip and task lines share one timer, so a new tooltip sends the task lines away; true
    // asks for a fade out.
    if (TestMode(kTaskLinesShown)) {
        QueueFade(true, Element("task1"));
        QueueFade(true, Element("task2"));
        mModeFlags &= ~kTaskLinesShown;
    }
}

void cGameInterface::HideTooltip()
{
    if (!mTooltip || mTooltipTime <= 0.0f)
        return;
    mTooltip->GetProperties().SetString("text", std::string());
    // With the time negative and the active flag off, UpdateTooltip will not play the closing clip
    // a second time.
    mTooltipTime = -1.0f;
    mTooltipActive = false;
    Play("tooltip_hide");
}

void cGameInterface::UpdateTooltip(float dt)
{
    if (!mTooltipActive)
        return;
    // The time is left below zero when it runs out, which is how the show methods know that the
    // opening clip is needed again.
    mTooltipTime -= dt;
    if (mTooltipTime >= 0.0f)
        return;
    mTooltipActive = false;
    Play("tooltip_hide");
    if (TestMode(kTaskLinesShown)) {
        QueueFade(true, Element("task1"));
        QueueFade(true, Element("task2"));
        mModeFlags &= ~kTaskLinesShown;
    }
}

// ---- task lines

void cGameInterface::ShowTaskLines(bool on)
{
    if (!on) {
        if (TestMode(kTaskLinesShown)) {
            QueueFade(true, Element("task1"));
            QueueFade(true, Element("task2"));
            mModeFlags &= ~kTaskLinesShown;
        }
        // A small positive time lets UpdateTooltip run out and play the closing clip, rather than
        // repeating that here.
        if (mTooltipTime > 0.0f)
            mTooltipTime = kClosingSeconds;
        return;
    }
    if (!TestMode(kTaskLinesShown)) {
        QueueFade(false, Element("task1"));
        QueueFade(false, Element("task2"));
        mModeFlags |= kTaskLinesShown;
    }
    if (mTooltipTime < 0.0f && mTooltip)
        mTooltip->GetControllers().Play(cNameId("tooltip_show"));
    // The task lines borrow the tooltip's clip and timer, so its old text must go or it would
    // stand beside them.
    if (mTooltip)
        mTooltip->GetProperties().SetString("text", std::string());
    mTooltipActive = true;
    mTooltipTime = kTaskLineSeconds;
}

void cGameInterface::OnGoalsClick(cSceneObject*)
{
    PlayEffectSound(cSndResourceHandle("diary_page"));
    ShowTaskLines(!TestMode(kTaskLinesShown));
    CallLocationInterface("task");
}

// A task's line is the text ("tasks", "tasks", task name) of the text table.
void cGameInterface::UpdateTaskLines()
{
    cGameProgress* store = cGameProgress::Current;
    if (!store || !store->tasksChanged)
        return;
    store->tasksChanged = false;
    // The layout sets the number of lines: the loop ends at the first missing element. With three
    // lines and one task, the second and third are emptied.
    for (size_t n = 1;; ++n) {
        cSceneObject* line = Element(("task" + IntToString(static_cast<int32_t>(n))).c_str());
        if (!line)
            break;
        std::string text;
        if (n <= store->tasks.size()) {
            const cTextKey key(cNameId("tasks"), cNameId("tasks"), cNameId(store->tasks[n - 1]));
            text = WideToUtf8(cTextManager::GetInstance()->GetText(key));
        }
        line->GetProperties().SetString("text", text);
    }
}
