#pragma once
// The game object as locations see it: the location map, the current
// location, and the flags a location reads or sets on the game. One place
// so that the location code names each use of the game once.

#include <cstdint>
#include <string>

class cGameLocation;
class cSceneObject;

namespace location_game {

// Enters the location in the game's location map under its id; a location
// without a parent also becomes the current one. Any thread.
void RegisterLocation(cGameLocation* location, bool top);
// Leaves the map and, when it was current, the game has none. Any thread.
void UnregisterLocation(cGameLocation* location);
cGameLocation* GetCurrentLocation();

// The player may act in the current location.
bool IsInteractive();
void SetClickedObject(cSceneObject* object);
// While set, loc_music records the music without playing it.
void SetLocationLoading(bool on);
bool IsMouseLocked();
void SetMouseLocked(bool on);
bool IsFreezeEnabled();
bool IsPanelTextMode();
void CancelDelayedClose();
// A scene loader is alive.
bool IsLoaderBusy();
// Saves the current store unless the profile is the one never saved.
void SaveProgress();
void RaiseEvent(const std::string& event);
// Opens the minigame a saved game names again (cGame::StartMinigame).
void StartMinigame(const std::string& type);
bool IsMinigameRunning();
bool IsCursorFrozen();
void FreezeCursor();
// The freeze option of the hidden-object search (on at start).
void SetFreezeEnabled(bool on);
void PlayMovie(const std::string& name);

} // namespace location_game

// Hint sparks over locations: on at start, set by the difficulty choice.
extern bool gSparksEnabled;
