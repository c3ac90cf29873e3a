/*
 * Drives the main menu and the difficulty panel that can come between "start" and a new game. Show
 * looks the panel up and binds its buttons; OnStart opens it or, when no choice is needed, goes
 * straight to ConfirmDifficulty, which hides the menu and starts the game. Each selection is
 * written at once to the game, the script variable and gHintRechargeTime, so confirming has
 * nothing left to store and closing the panel leaves the last selection in force.
 */
#include "sources/menus/difficulty_menu.h"

#include "game_scene/source/motion_controller.h"
#include "game_scene/source/screen_helpers.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_cursor.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/interface/game_interface.h"

namespace {

constexpr float kTutorialRecharge = 24.0f;
constexpr float kPlainRecharge = 70.0f;

std::string* GlobalVariableSlot(const char* name)
{
    // Null while there is no current progress, so callers test the slot before they read or write
    // it.
    cGameProgress* store = cGameProgress::Current;
    return store ? &store->variables["global"][name] : nullptr;
}

void SetChildVisible(cSceneObject* panel, const char* name, bool visible)
{
    cSceneObject* child = panel ? panel->GetChildList().FindChild(cNameId(name)) : nullptr;
    // SetVisible is called only on a real change; a missing panel or mark is skipped.
    if (child && child->IsVisible() != visible)
        child->SetVisible(visible);
}

} // namespace

cDifficultyMenu::cDifficultyMenu(cNameId name, cSceneObject* parent) : cMainMenuWindow(name, parent)
{
    const cNameId onClick("on_click");
    SetChildHandler(cNameId("start"), onClick, ScreenHandler(this, &cDifficultyMenu::OnStart));
    SetChildHandler(cNameId("exit"), onClick, ScreenHandler(this, &cDifficultyMenu::OnExit));
}

void cDifficultyMenu::Show()
{
    mDifficulty = GetChildList().FindChild(cNameId("difficulty"));
    if (mDifficulty) {
        // The panel stays disabled until OnStart opens it, while its buttons are already bound.
        mDifficulty->SetEnabled(false);
        const cNameId onClick("on_click");
        cChildList& parts = mDifficulty->GetChildList();
        if (cSceneObject* cancel = parts.FindChild(cNameId("cancel")))
            cancel->SetEventHandler(onClick, ScreenHandler(this, &cDifficultyMenu::CloseDifficulty));
        if (cSceneObject* ok = parts.FindChild(cNameId("ok")))
            ok->SetEventHandler(onClick, ScreenHandler(this, &cDifficultyMenu::ConfirmDifficulty));
        if (cSceneObject* easy = parts.FindChild(cNameId("easy"))) {
            easy->SetEnabled(true);
            easy->SetEventHandler(onClick, ScreenHandler(this, &cDifficultyMenu::SelectEasy));
        }
        if (cSceneObject* hard = parts.FindChild(cNameId("hard"))) {
            hard->SetEnabled(true);
            hard->SetEventHandler(onClick, ScreenHandler(this, &cDifficultyMenu::SelectHard));
        }
    }
    cMainMenuWindow::Show();
    cSnd::GetInstance()->GetMusic().Play(cSndResourceHandle("main_menu"), false);
    SelectCursor("menu");
}

void cDifficultyMenu::OnStart(cSceneObject*)
{
    const std::string* played = GlobalVariableSlot("kp_timeout");
    // A non-empty variable or a missing panel skips the choice. No Select method runs then, so the
    // tutorial variable, the sparks and the recharge time keep their present values.
    if ((played && !played->empty()) || !mDifficulty) {
        ConfirmDifficulty();
        return;
    }
    // Selecting easy first means that "ok" pressed without another click still confirms a definite
    // choice, and that the tick agrees with it.
    SelectEasy();
    mDifficulty->SetEnabled(true);
    mDifficulty->PlayAnimation(cNameId("diff_show"));
    // The menu behind must not react while the panel is open; CloseDifficulty enables it again.
    EnableMenuButtons(false);
}

void cDifficultyMenu::OnExit(cSceneObject*)
{
    if (cGame* game = cGame::GetGame())
        game->RequestQuit(true);
    else
        AskToQuit();
}

void cDifficultyMenu::SelectEasy(cSceneObject*)
{
    if (cGame* game = cGame::GetGame())
        game->SetSparksEnabled(true);
    if (std::string* tutorial = GlobalVariableSlot("tutorial"))
        *tutorial = "1";
    gHintRechargeTime = kTutorialRecharge;
    MarkChoice("tick1", "tick2");
}

void cDifficultyMenu::SelectHard(cSceneObject*)
{
    if (cGame* game = cGame::GetGame())
        game->SetSparksEnabled(false);
    if (std::string* tutorial = GlobalVariableSlot("tutorial"))
        *tutorial = "0";
    gHintRechargeTime = kPlainRecharge;
    MarkChoice("tick2", "tick1");
}

void cDifficultyMenu::MarkChoice(const char* shown, const char* hidden)
{
    SetChildVisible(mDifficulty, shown, true);
    SetChildVisible(mDifficulty, hidden, false);
}

void cDifficultyMenu::CloseDifficulty(cSceneObject*)
{
    if (!mDifficulty)
        return;
    mDifficulty->SetEnabled(false);
    mDifficulty->PlayAnimation(cNameId("diff_hide"));
    EnableMenuButtons(true);
}

void cDifficultyMenu::ConfirmDifficulty(cSceneObject*)
{
    // Does nothing without a panel, which is how OnStart's direct call can arrive here.
    CloseDifficulty();
    if (mDifficulty) {
        // Straight to the end of the slide: the menu is leaving anyway.
        mDifficulty->GetControllers().SetPosition(cNameId("diff_hide"), 1.0f);
        // The motion is moved to its end as well as the controller, so both parts of the slide
        // finish together.
        if (cMotionController* motion = mDifficulty->GetMotion())
            motion->SetTime(motion->GetDuration());
    }
    Hide();
    ResetGameCursor();
    if (cGame* game = cGame::GetGame())
        game->StartNewGame();
}

void cDifficultyMenu::EnableMenuButtons(bool on)
{
    // Buttons absent from the layout are skipped.
    for (const char* marker : {"start", "options", "exit", "profile"})
        if (cSceneObject* button = FindByMarker(marker))
            button->SetEnabled(on);
}
