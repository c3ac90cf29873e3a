// The services the rest of the game calls on the game object: moving
// between the main menu, the game and its locations, closing zooms,
// minigames, panel texts, hints and the click penalty.

#include "sources/game.h"

#include "basic/source/win32/log.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/scene_loader_base.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/window.h"
#include "script/source/script_state.h"
#include "sound/source/dsound/snd.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/interface/game_interface.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/game_location.h"
#include "sources/minigames/mini_game.h"

namespace {

constexpr float kMarkerDepth = -1500.0f;
constexpr int kMapIcons = 7;

void PlayEffectSound(const char* name)
{
    cSndResourceHandle sound(name);
    cSnd::GetInstance()->GetEffects().Play(sound, false);
}

void StopHintCharge(cWindow* gui)
{
    if (cGameProgress* store = cGameProgress::Current)
        store->hintCharge = 0.0f;
    if (gui)
        StopObjectAnimation(gui, "hint_complete");
}

// The hint marker shows and plays "ispy_hint" where the object is, in front.
void PlaceMarker(cSceneObject* marker, const cSceneObject* at)
{
    cMatrix world = at->GetTransform().GetWorldMatrix();
    world.m[3][2] = kMarkerDepth;
    marker->SetVisible(true);
    marker->PlayAnimation(cNameId("ispy_hint"));
    marker->GetTransform().SetWorldMatrix(world);
}

} // namespace

void cGame::LeaveLocation(bool flushFades)
{
    if (cMiniGame::Current)
        cMiniGame::Current->SettleWin();
    if (mCurrentLocation && GetInterface()) {
        if (cGameInterface* gui = cGameInterface::Get()) {
            gui->DeliverPendingSearch();
            if (flushFades)
                gui->FlushFades();
        }
    }
    if (mCurrentLocation) {
        if (cGameProgress* store = cGameProgress::Current) {
            for (cGameLocation* location = mCurrentLocation; location; location = location->GetZoom())
                store->StoreLocationState(location);
        }
        cGameLocation* location = mCurrentLocation;
        location->Stop();
        mCurrentLocation = nullptr;
    }
    if (GetInterface())
        if (cGameInterface* gui = cGameInterface::Get())
            gui->Hide();
}

void cGame::GoToMainMenu()
{
    cSnd::GetInstance()->GetMusic().StopAll();
    const bool wasPlaying = mPlaying;
    mPlaying = false;
    LeaveLocation(false);
    // What was done in the location is saved now, not only at exit: a game
    // ended from the menu by a crash or a power cut keeps it.
    if (wasPlaying)
        SaveProgress();
    mMainMenuLink.Show();
}

void cGame::StartNewGame()
{
    mPlaying = true;
    cGameProgress* store = cGameProgress::Current;
    if (store && store->currentLocation.empty() && mMainScript && mMainScript->GetState())
        mMainScript->GetState()->Call("on_start_game");
    if (GetInterface()) {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->GetInventory().Rebuild();
        // The next location load builds a fresh one through the link.
        mInterfaceLink.DeleteWindow();
    }
}

void cGame::OpenGameMenu()
{
    mGameMenuLink.Show();
}

void cGame::OnDiaryButton()
{
    PlayEffectSound("diary_page");
    if (mCurrentLocation)
        mCurrentLocation.load()->CallScript("onInterface", "diary");
    mDiaryLink.Show();
}

void cGame::OnMapButton(cSceneObject* button)
{
    const std::string target = button ? button->GetProperties().GetString("scene") : std::string();
    if (!IsInteractive() || target.empty() || !mCurrentLocation || target == mCurrentLocation.load()->GetLocationName())
        return;
    PlayEffectSound("new_ico_map_click");
    if (cGameProgress* store = cGameProgress::Current)
        store->currentLocation = target;
    cGameLocation* leaving = mCurrentLocation;
    leaving->SetDeleteWhenHidden(true);
    leaving->Close();
    mCurrentLocation = nullptr;
    // Disabled for the journey only: the next location's first update
    // enables it again. Hiding it would lose the map for the rest of the game.
    if (cGameInterface* gui = cGameInterface::Get())
        gui->EnableMapButton(false);
}

void cGame::OnLocationLoaded(cSceneObject*)
{
    mInterfaceLink.Show();
    // The interface holds the pictures now.
    DeleteInterfacePrimer();
    RaiseEvent("on_location_loaded");
}

void cGame::CloseLocation(cGameLocation* location, const std::string& event)
{
    // Only zooms close this way; the top location never does.
    if (!location || location == mCurrentLocation)
        return;
    location->Stop();
    mDeferredClose.Cancel();
    if (mPanelText) {
        mPanelText = false;
        ResetGameCursor();
        if (cWindow* gui = GetInterface())
            if (cSceneObject* line = gui->GetChildList().FindByMarker(cNameId("gametext")))
                line->GetProperties().SetString("text", std::string());
        if (cGameInterface* gui = cGameInterface::Get())
            gui->ShowIspyPanel(false);
    }
    if (!event.empty())
        RaiseEvent(event);
}

bool cGame::ClosePanelLocation()
{
    if (!mPanelText)
        return false;
    ResetGameCursor();
    if (mCurrentLocation)
        CloseLocation(mCurrentLocation.load()->GetInnermostZoom(), std::string());
    return true;
}

bool cGame::ShowPanelText(const std::string& section, const std::string& group, const std::string& key)
{
    const bool shown = ShowGameText(section, group, key, std::string());
    if (GetInterface())
        if (cGameInterface* gui = cGameInterface::Get())
            gui->ShowIspyPanel(true);
    mPanelText = true;
    return shown;
}

bool cGame::UseHint()
{
    if (!IsInteractive())
        return true;
    cWindow* gui = GetInterface();
    if (mPanelText) {
        CloseLocation(mCurrentLocation ? mCurrentLocation.load()->GetInnermostZoom() : nullptr, "on_minigame_won");
        StopHintCharge(gui);
        return true;
    }
    cGameInterface* owner = cGameInterface::Get();
    cIspyManager* search = owner ? owner->GetIspySearch() : nullptr;
    cSceneObject* marker = search ? search->GetHintEffect() : nullptr;
    cGameProgress* store = cGameProgress::Current;
    if (!marker || !store || !mCurrentLocation)
        return true;
    cGameLocation* inner = mCurrentLocation.load()->GetInnermostZoom();

    if (const cHintRecord* hint = store->FindHint(inner->GetLocationName())) {
        if (cSceneObject* object = inner->FindObject(hint->object)) {
            if (hint->target.empty())
                StopHintCharge(gui);
            PlaceMarker(marker, object);
        }
        return true;
    }
    if (cGameLocation* parent = inner->GetParentLocation(); parent && store->FindHint(parent->GetLocationName())) {
        cSceneObject* exit = inner->FindObject("exit");
        if (!exit)
            return false;
        PlaceMarker(marker, exit);
        return true;
    }
    // The marker came from the interface, so it exists here.
    // Index 0 is the icon "map1".
    for (int i = 0; i < kMapIcons; ++i) {
        cSceneObject* icon = owner->GetAvailableMapIcon(i);
        if (!icon || !store->FindHint(icon->GetProperties().GetString("scene")))
            continue;
        owner->SetHintHighlightTime(owner->TestMode(cGameInterface::kMapOpen) ? 1.0f : 0.0f);
        cMatrix world = icon->GetTransform().GetWorldMatrix();
        world.m[3][2] = kMarkerDepth;
        marker->GetTransform().SetWorldMatrix(world);
        owner->OpenMap(true);
        return true;
    }
    return false;
}

void cGame::FreezeCursor()
{
    mClickPenalty.Start();
    auto* window = new cWindow(cNameId("freeze_cursor"), nullptr);
    cResourceHandle<cResourceScene> description(cNameId("freeze_cursor"));
    if (description && description->GetRoot())
        window->ApplyDescription(*description->GetRoot());
    window->SetDeleteWhenHidden(true);
    window->Show();
    cSceneObject* under = GetInterface();
    if (!under)
        under = cGameScene::GetInstance()->GetCamera();
    cGameScene::GetInstance()->QueueSetParent(window, under, cFunctorRef());
    PlayEffectSound("freze_screen");
}

bool cGame::IsInteractive() const
{
    const cGameLocation* current = GetCurrentLocation();
    if (!current || current->GetState() != cWindow::kWorking)
        return false;
    // While the comics window is shown it holds the input, so no click gets
    // past it; the location plays on behind it (hint charge, sparks) unless
    // a page is loading or a dialogue holds the input. Once it leaves, the
    // rules below keep the location still until it has gone.
    const cWindow* comics = mComicsLink.GetWindow();
    if (comics && comics->IsShown())
        return !cSceneLoaderBase::IsLoading() && !cDialogueManager::IsHoldingInput();
    if (IsInteractionBlocked())
        return false;
    return !mMinigameRunning && !IsCursorFrozen();
}
