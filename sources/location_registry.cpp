/*
 * Locations are keyed by id, so a search by name walks the map under the lock. The lock covers
 * only the lookup: the pointers handed out are used after it is released.
 */
#include "sources/location_registry.h"

#include "sources/location/game_location.h"

void cLocationRegistry::Add(cGameLocation* location)
{
    cScopedLock lock(mLock);
    // A second location with the same id replaces the first entry.
    mLocations[location->GetId()] = location;
}

void cLocationRegistry::Remove(cGameLocation* location)
{
    cScopedLock lock(mLock);
    mLocations.erase(location->GetId());
}

cGameLocation* cLocationRegistry::Find(const std::string& name)
{
    cScopedLock lock(mLock);
    // With ids 3 and 7 sharing a name, 3 is returned.
    for (const auto& [id, location] : mLocations)
        if (location->GetLocationName() == name)
            return location;
    return nullptr;
}

cGameLocation* cLocationRegistry::Find(int32_t id)
{
    cScopedLock lock(mLock);
    auto it = mLocations.find(id);
    return it == mLocations.end() ? nullptr : it->second;
}

std::vector<cGameLocation*> cLocationRegistry::FindAll(const std::string& name)
{
    std::vector<cGameLocation*> found;
    cScopedLock lock(mLock);
    for (const auto& [id, location] : mLocations)
        if (location->GetLocationName() == name)
            found.push_back(location);
    return found;
}
