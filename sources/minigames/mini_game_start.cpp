/*
 * Opens minigames by type name, for location scripts and for the developer start. Both ways end in
 * OpenMinigame, which finds the factory through the game object, makes the minigame, shows it and,
 * if asked, hands it to the interface. A script's name that has no factory is tried as a zoom of
 * its location instead.
 */
#include "sources/minigames/mini_game_start.h"

#include "basic/source/win32/log.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/location/game_location.h"
#include "sources/interface/game_interface.h"
#include "sources/minigames/mini_game.h"

cMiniGame* OpenMinigame(cNameId type, cSceneObject* parent, bool toInterface)
{
    cGame* game = cGame::GetGame();
    // Without a game the factory is null too, so both cases leave by the same check.
    MiniGameFactory factory = game ? game->FindMinigame(type) : nullptr;
    if (!factory)
        return nullptr;
    cMiniGame* minigame = factory(type, parent);
    if (!minigame)
        return nullptr;
    minigame->Show();
    // The interface is told only after Show, and a minigame that could not be made never reaches
    // it.
    if (toInterface) {
        if (cGameInterface* gui = cGameInterface::Get()) {
            gui->SetOpenMinigame(minigame);
            gui->SetMinigameMode(true);
        }
    }
    return minigame;
}

void StartLocationMinigame(int32_t locationId, const std::string& type, const std::optional<std::string>& handler,
                           const std::string& place)
{
    cGame* game = cGame::GetGame();
    if (!game)
        return;
    cGameLocation* location = game->FindLocation(locationId);
    // Stored before the location is checked and before anything opens, so the handler is in place
    // by the time a win is reported.
    if (handler)
        if (cGameProgress* progress = cGameProgress::Current)
            progress->eventHandlers["on_minigame_won"] = *handler;
    if (!location)
        return;
    const cNameId id(type);
    if (game->FindMinigame(id)) {
        // The result is not looked at: a registered type whose factory makes nothing opens
        // nothing, and does not fall through to the zoom.
        OpenMinigame(id, location, true);
        return;
    }
    // Not a registered minigame: a zoom of that name plays it. Without a
    // description the zoom would be empty and the mouse stay locked.
    if (!cResourceScene::GetRegistry().Find(id)) {
        CF_LOG_INFO("loc_game: '%s' is neither a minigame nor a scene description%s%s%s\n", type.c_str(),
                    place.empty() ? "" : " (", place.c_str(), place.empty() ? "" : ")");
        return;
    }
    // OpenZoom takes no name, so the record has to hold it first.
    location->GetRecord().openZoom = type;
    location->OpenZoom();
    game->SetMouseLocked(true);
    game->ShowPanelText(type, "mg_start", "about");
}

bool StartDeveloperMinigame(const std::string& type)
{
    // The camera is the parent here, as there is no location.
    if (cMiniGame* minigame = OpenMinigame(cNameId(type), cGameScene::GetInstance()->GetCamera(), false)) {
        minigame->SetEndsProgram();
        return true;
    }
    return false;
}
