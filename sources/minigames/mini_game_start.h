#pragma once
// The three ways a minigame opens: a location script's loc_game, the
// restart of the minigame a saved game names (cGame::StartMinigame), and
// the developer start "-minigame". All go through the game's registry.
// Main thread only.

#include "basic/source/name_table.h"

#include <cstdint>
#include <optional>
#include <string>

class cMiniGame;
class cSceneObject;

// Makes the minigame of the type under the parent and shows it; with
// toInterface it becomes the interface's open minigame and the interface
// goes into minigame mode. Null without a game, for an unknown type, or
// when the factory makes nothing.
cMiniGame* OpenMinigame(cNameId type, cSceneObject* parent, bool toInterface);

// loc_game (location id, type name, optional handler). The handler becomes
// the one-shot "on_minigame_won" even when no location has the id. A name
// the registry lacks is played as a scripted minigame: the location opens
// it as its zoom and shows its start text as panel text; a name that is no
// scene description either opens nothing and is logged with `place`, the
// script line that gave it.
void StartLocationMinigame(int32_t locationId, const std::string& type, const std::optional<std::string>& handler,
                           const std::string& place = std::string());

// The developer start: the minigame under the scene's camera, shown, with
// no handler and no interface.
bool StartDeveloperMinigame(const std::string& type);
