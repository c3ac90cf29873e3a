#include "sources/location/location_game.h"

#include "sources/location/game_location.h"
#include "game_scene/source/scene_loader_base.h"
#include "sources/location/location_seams.h"

#include <map>
#include <mutex>

bool sparksEnabled = true;

namespace location_game {
namespace {

struct cGameState {
    std::mutex lock; // the map: loader threads register locations
    std::map<int32_t, cGameLocation*> locations;
    std::atomic<cGameLocation*> current{nullptr};
    cSceneObject* clicked = nullptr;
    bool loading = false;
    bool mouseLocked = false;
};

cGameState& State()
{
    static cGameState state;
    return state;
}

} // namespace

void RegisterLocation(cGameLocation* location, bool top)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().locations[location->GetId()] = location;
    if (top)
        State().current = location;
}

void UnregisterLocation(cGameLocation* location)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().locations.erase(location->GetId());
    cGameLocation* self = location;
    State().current.compare_exchange_strong(self, nullptr);
}

cGameLocation* GetCurrentLocation()
{
    return State().current;
}

bool IsInteractive()
{
    cGameLocation* current = GetCurrentLocation();
    return current && current->GetState() == cWindow::kWorking &&
           !CallSeam(LocationSeams().services.IsInteractionBlocked);
}

void SetClickedObject(cSceneObject* object)
{
    State().clicked = object;
}

void SetLocationLoading(bool on)
{
    State().loading = on;
}

bool IsMouseLocked()
{
    return State().mouseLocked;
}

void SetMouseLocked(bool on)
{
    State().mouseLocked = on;
}

bool IsFreezeEnabled()
{
    return true;
}

bool IsPanelTextMode()
{
    return false;
}

void CancelDelayedClose() {}

bool IsLoaderBusy()
{
    return cSceneLoaderBase::IsLoading();
}

void SaveProgress() {}

void RaiseEvent(const std::string&) {}

void PlayMovie(const std::string&) {}

} // namespace location_game
