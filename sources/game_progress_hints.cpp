// The hints scripts register, and which of them can be given now.

#include "sources/game_progress.h"

#include "game_scene/source/scene_object.h"
#include "sources/game.h"
#include "sources/location/game_location.h"

#include <algorithm>

// Counting stops at the first zero: counts of 2, 1, 0, 3 give 2, and the last item is not seen.
size_t cHintRecord::GetItemCount() const
{
    size_t n = 0;
    while (n < kMaxItems && items[n].count != 0)
        ++n;
    return n;
}

bool cHintRecord::AddItem(const std::string& name, int32_t count)
{
    const size_t place = GetItemCount();
    if (place >= kMaxItems)
        return false;
    // An item added with count 0 leaves the place free, so the next call overwrites it.
    items[place].name = name;
    items[place].count = count;
    return true;
}

// Checks the items first, then the object: the live one if its location is on screen, else its
// saved state.
bool cHintRecord::IsAvailable() const
{
    cGame* game = cGame::GetGame();
    for (size_t i = 0, n = GetItemCount(); i < n; ++i) {
        const cHintItem& item = items[i];
        const int32_t held = game ? game->GetInventoryCount(item.name) : 0;
        if (held >= item.count)
            continue;
        // One item still flying to the inventory counts as held: with 3 needed, 2 held and one
        // flying pass, but 1 held does not.
        if (held >= item.count - 1 && game && game->IsItemFlying(item.name))
            continue;
        return false;
    }

    if (cGameLocation* current = game ? game->GetCurrentLocation() : nullptr) {
        cGameLocation* shown = nullptr;
        if (current->GetLocationName() == location)
            shown = current;
        else if (current->GetOpenZoom() && current->GetInnermostZoom()->GetLocationName() == location)
            shown = current->GetInnermostZoom();
        if (shown) {
            const cSceneObject* found = shown->FindObject(object);
            return found && found->IsVisible() && found->IsEnabled();
        }
    }

    const cGameProgress* progress = cGameProgress::Current;
    // A location with no saved states does not hold the hint back, but once it has some, an object
    // without a record counts as unavailable.
    if (!progress || !progress->HasObjectStates(location))
        return true;
    const cObjectState* state = progress->FindObjectState(location, object);
    return state && state->visible && state->enabled;
}

cHintRecord& cGameProgress::AddHint(const std::string& location, const std::string& object)
{
    return AddHint(location, object, std::string());
}

cHintRecord& cGameProgress::AddHint(const std::string& location, const std::string& object, const std::string& target)
{
    // The reference points into the vector, so fill the record in before hints are added or
    // removed again.
    cHintRecord& record = hints.emplace_back();
    record.location = location;
    record.object = object;
    record.target = target;
    return record;
}

void cGameProgress::RemoveHints(const std::string& location, const std::string& object, const std::string& item)
{
    // This clears everything even when an item is given; the item narrows the removal only
    // together with a location or object.
    if (location.empty() && object.empty()) {
        hints.clear();
        return;
    }
    std::erase_if(hints, [&](const cHintRecord& h) {
        return (location.empty() || h.location == location) && (object.empty() || h.object == object) &&
               (item.empty() || h.items[0].name == item);
    });
}

const cHintRecord* cGameProgress::FindHint(const std::string& location) const
{
    std::vector<std::string> visited;
    return FindHint(location, visited);
}

const cHintRecord* cGameProgress::FindHint(const std::string& location, std::vector<std::string>& visited) const
{
    // Doors that lead round in a circle end the search instead of recursing.
    if (std::find(visited.begin(), visited.end(), location) != visited.end())
        return nullptr;
    // The list is shared by the whole search: if hall and cellar have only doors to each other,
    // the second visit to hall gives null and the search ends.
    visited.push_back(location);
    for (const cHintRecord& h : hints)
        if (h.location == location && h.target.empty() && h.IsAvailable())
            return &h;
    // Returns the door here, not the hint behind it, so the result always belongs to the location
    // asked for.
    for (const cHintRecord& h : hints)
        if (h.location == location && !h.target.empty() && h.IsAvailable() && FindHint(h.target, visited))
            return &h;
    return nullptr;
}

void cGameProgress::CollectHintObjects(const std::string& location, std::vector<std::string>& objects) const
{
    // Names are appended, plain hints before doors, and the vector is not cleared first.
    for (const cHintRecord& h : hints)
        if (h.location == location && h.target.empty() && h.IsAvailable())
            objects.push_back(h.object);
    // Each door starts a search with its own visited list, so places seen behind one door do not
    // rule out another.
    for (const cHintRecord& h : hints)
        if (h.location == location && !h.target.empty() && h.IsAvailable() && FindHint(h.target))
            objects.push_back(h.object);
}
