/*
 * Turns requests by name or by mode into fades, clips and enabled flags on the interface's
 * elements. Attach has to come first: until then the element pointers are null, and the other
 * methods pass over null elements. Fading buttons go through SetElementState, while the inventory
 * strip and the search's panel are moved by clips, with their state kept in the owner's mode bits.
 * Through those bits one panel learns whether the other is in the way.
 */
#include "sources/interface/bottom_panel.h"

#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/interface_util.h"
#include "sources/objects/mouse_box.h"

void cBottomPanel::Attach()
{
    mDiary = mOwner.FindByMarker("diary");
    if (mDiary)
        mDiary->SetEventHandler(interface_util::ClickEvent(), interface_util::LinkHandler(+[](cSceneObject*) {
                                    if (cGame* game = cGame::GetGame())
                                        game->OnDiaryButton();
                                }));
    mHint = mOwner.FindByMarker("hint");
    mExit = mOwner.FindByMarker("exit");
    // The exit starts disabled and hidden and comes back through SetMinigameMode(true); the skip
    // element starts hidden too.
    if (mExit) {
        mExit->SetEventHandler(interface_util::ClickEvent(),
                               interface_util::ClickHandler(&mOwner, &cGameInterface::OnExitClick));
        mExit->SetEnabled(false);
        mExit->SetVisible(false);
    }
    if (cSceneObject* skip = mOwner.FindByMarker("skip"))
        skip->SetVisible(false);
    mBaggage = mOwner.FindByMarker("baggage");
    if (mBaggage) {
        mBaggage->SetEnabled(true);
        mBaggage->SetVisible(true);
        mBaggage->SetEventHandler(interface_util::ClickEvent(),
                                  interface_util::ClickHandler(&mOwner, &cGameInterface::OnBaggageClick));
    }
    mGoals = mOwner.FindByMarker("goals");
    if (mGoals) {
        mGoals->SetEnabled(true);
        mGoals->SetVisible(true);
        mGoals->SetEventHandler(interface_util::ClickEvent(),
                                interface_util::ClickHandler(&mOwner, &cGameInterface::OnGoalsClick));
    }
    mMenu = mOwner.FindByMarker("menu");
}

void cBottomPanel::OnShow()
{
    if (mDiary && !mDiary->IsVisible())
        mDiary->SetVisible(true);
}

// Visibility is switched on before the fade in but not off before the fade out, as the element
// must still be drawn while it fades. Presses follow at once in both cases, and SetEnabled is
// called even when the visibility already fits.
void cBottomPanel::SetElementState(cSceneObject* element, bool on)
{
    if (!element)
        return;
    if (!on && element->IsVisible()) {
        mOwner.QueueFade(true, element);
    } else if (on && !element->IsVisible()) {
        element->SetVisible(true);
        mOwner.QueueFade(false, element);
    }
    element->SetEnabled(on);
}

void cBottomPanel::SetButtonState(const std::string& name, bool on)
{
    cDayMap& map = mOwner.GetDayMap();
    if (name == "diary") {
        SetElementState(mDiary, on);
    } else if (name == "inventory") {
        SetElementState(mBaggage, on);
    } else if (name == "map_button") {
        map.Open(true);
        SetElementState(map.GetButton(), on);
    } else if (name == "map") {
        map.Open(on);
    } else if (name == "hint") {
        // Switching the hint on also sets the stored charge to 0.999, whatever it was; switching
        // it off leaves the charge alone.
        SetElementState(mHint, on);
        if (on)
            if (cGameProgress* store = cGameProgress::Current)
                store->hintCharge = 0.999f;
    } else if (name == "goals") {
        SetElementState(mGoals, on);
    } else if (name == "panel") {
        if (on) {
            interface_util::PlayClip(mOwner, "panel_show");
        } else {
            interface_util::PlayClip(mOwner, "panel_hide");
            mOwner.GetHintButton().StopFill();
        }
    } else if (name == "exit") {
        // This name acts on the menu button, and on its enabled flag alone, so its visibility
        // stays. The exit button itself belongs to SetMinigameMode.
        if (mMenu)
            mMenu->SetEnabled(on);
    }
}

// A byte counts as on unless it is 0: {1, 0, 1, 1} shows hint, goals and diary and fades the map
// button out if it was visible.
void cBottomPanel::ApplyStoredButtons(const std::array<uint8_t, 4>& states)
{
    SetButtonState("hint", states[0] != 0);
    // The map button without opening the map: a started or loaded game
    // shows the map only when the player opens it.
    SetElementState(mOwner.GetDayMap().GetButton(), states[1] != 0);
    SetButtonState("goals", states[2] != 0);
    SetButtonState("diary", states[3] != 0);
}

void cBottomPanel::SetMinigameMode(bool on)
{
    if (mExit) {
        mExit->SetEnabled(on);
        mExit->SetVisible(on);
    }
    if (cSceneObject* skip = mOwner.FindByMarker("skip"))
        skip->SetVisible(on);
    if (cSceneObject* hint1 = mOwner.FindByMarker("hint1"))
        hint1->SetVisible(!on);
}

void cBottomPanel::ShowInventoryStrip(bool on)
{
    // While either clip still runs a request is dropped, not queued, so this method starts no clip
    // over a running one.
    const bool playing =
        interface_util::IsPlayingOn(mOwner.GetInventoryPanelObject(), "show_inv_panel", "hide_inv_panel");
    if (on) {
        if (!mOwner.TestMode(cGameInterface::kInventoryShown | cGameInterface::kIspyPanelShown) && !playing) {
            interface_util::PlayClip(mOwner, "show_inv_panel");
            // The bit changes as the clip starts, so it tells where the strip is heading, not
            // where it is.
            mOwner.SetMode(cGameInterface::kInventoryShown, true);
        }
    } else if (mOwner.TestMode(cGameInterface::kInventoryShown) && !playing) {
        interface_util::PlayClip(mOwner, "hide_inv_panel");
        mOwner.SetMode(cGameInterface::kInventoryShown, false);
    }
}

// The task lines are hidden in both directions, even when the panel is already as asked. Opening
// clears the way first, map then strip; closing is ignored while a panel clip runs.
void cBottomPanel::ShowIspyPanel(bool on)
{
    mOwner.ShowTaskLines(false);
    cDayMap& map = mOwner.GetDayMap();
    if (on) {
        if (mOwner.TestMode(cGameInterface::kIspyPanelShown))
            return;
        // Close has to leave IsWanted as it was, since that decides below whether the map returns.
        if (mOwner.TestMode(cGameInterface::kMapOpen))
            map.Close();
        if (mOwner.TestMode(cGameInterface::kInventoryShown)) {
            interface_util::PlayClip(mOwner, "hide_inv_panel");
            mOwner.SetMode(cGameInterface::kInventoryShown, false);
        }
        if (!interface_util::IsPlayingOn(&mOwner, "show_ispy_panel", "hide_ispy_panel"))
            interface_util::PlayClip(mOwner, "show_ispy_panel");
        mOwner.SetMode(cGameInterface::kIspyPanelShown, true);
        return;
    }
    if (!mOwner.TestMode(cGameInterface::kIspyPanelShown) ||
        interface_util::IsPlayingOn(&mOwner, "show_ispy_panel", "hide_ispy_panel"))
        return;
    interface_util::PlayClip(mOwner, "hide_ispy_panel");
    mOwner.SetMode(cGameInterface::kIspyPanelShown, false);
    if (cSceneObject* text = mOwner.FindByMarker("gametext"))
        text->GetProperties().SetString("text", std::string());
    // The map comes back as it was before the panel closed it.
    if (map.IsWanted())
        map.Open(true);
}

bool cBottomPanel::IsMouseOverButton() const
{
    // An element that was not found or is hidden is passed over, since a hidden button's box may
    // still lie under the mouse. The minigame's exit and skip are not among those asked.
    for (cSceneObject* element : {mBaggage, mDiary, mGoals, mOwner.GetDayMap().GetButton(), mMenu, mHint})
        if (element && element->IsVisible() && IsMouseOverBox(element))
            return true;
    return false;
}
