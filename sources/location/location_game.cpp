#include "sources/location/location_game.h"

#include "game_scene/source/scene_loader_base.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/dialogue/dialogue_manager.h"

#include <atomic>

bool gSparksEnabled = true;

namespace location_game {
namespace {

// Read on the main thread only; loc_freeze_enable writes it there.
bool gFreezeEnabled = true;

} // namespace

void RegisterLocation(cGameLocation* location, bool top)
{
    cGame* game = cGame::GetGame();
    if (!game)
        return;
    game->AddLocation(location);
    if (top)
        game->SetCurrentLocation(location);
}

void UnregisterLocation(cGameLocation* location)
{
    if (cGame* game = cGame::GetGame())
        game->RemoveLocation(location);
}

cGameLocation* GetCurrentLocation()
{
    cGame* game = cGame::GetGame();
    return game ? game->GetCurrentLocation() : nullptr;
}

bool IsInteractive()
{
    cGame* game = cGame::GetGame();
    cGameLocation* current = game ? game->GetCurrentLocation() : nullptr;
    if (!current || current->GetState() != cWindow::kWorking)
        return false;
    // While the comics window is shown it holds the input, so no click gets
    // past it; the location plays on behind it (hint charge, sparks) unless
    // a page is loading or a dialogue holds the input. Once it leaves, the
    // rules below keep the location still until it has gone.
    const cWindow* comics = game->GetComicsLink().GetWindow();
    if (comics && comics->IsShown())
        return !cSceneLoaderBase::IsLoading() && !cDialogueManager::IsHoldingInput();
    if (game->IsInteractionBlocked())
        return false;
    return !game->IsMinigameActive() && !game->IsCursorFrozen();
}

void SetClickedObject(cSceneObject* object)
{
    if (cGame* game = cGame::GetGame())
        game->SetClickedObject(object);
}

void SetLocationLoading(bool on)
{
    if (cGame* game = cGame::GetGame())
        game->SetMusicHeld(on);
}

bool IsMouseLocked()
{
    cGame* game = cGame::GetGame();
    return game && game->IsMouseLocked();
}

void SetMouseLocked(bool on)
{
    if (cGame* game = cGame::GetGame())
        game->SetMouseLocked(on);
}

bool IsFreezeEnabled()
{
    return gFreezeEnabled;
}

void SetFreezeEnabled(bool on)
{
    gFreezeEnabled = on;
}

bool IsPanelTextMode()
{
    cGame* game = cGame::GetGame();
    return game && game->IsPanelTextShown();
}

void CancelDelayedClose()
{
    if (cGame* game = cGame::GetGame())
        game->CancelClose();
}

bool IsLoaderBusy()
{
    return cSceneLoaderBase::IsLoading();
}

void SaveProgress()
{
    cGame::SaveProgress();
}

void StartMinigame(const std::string& type)
{
    if (cGame* game = cGame::GetGame())
        game->StartMinigame(type);
}

void RaiseEvent(const std::string& event)
{
    if (cGame* game = cGame::GetGame())
        game->RaiseEvent(event);
}

void PlayMovie(const std::string& name)
{
    if (cGame* game = cGame::GetGame())
        game->PlayMovie(name);
}

bool IsMinigameRunning()
{
    cGame* game = cGame::GetGame();
    return game && game->IsMinigameActive();
}

bool IsCursorFrozen()
{
    cGame* game = cGame::GetGame();
    return game && game->IsCursorFrozen();
}

void FreezeCursor()
{
    if (cGame* game = cGame::GetGame())
        game->FreezeCursor();
}

} // namespace location_game
