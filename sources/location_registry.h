#pragma once
// The loaded locations by id. Locations enter when built (on a loader
// thread) and leave when destroyed, so every access takes the lock.

#include "basic/source/critical_section.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cGameLocation;

class cLocationRegistry {
public:
    void Add(cGameLocation* location);
    void Remove(cGameLocation* location);
    // The first of that name, in id order, or null.
    cGameLocation* Find(const std::string& name);
    cGameLocation* Find(int32_t id);
    // Every one of that name, in id order.
    std::vector<cGameLocation*> FindAll(const std::string& name);

private:
    cCriticalSection mLock;                       // guards mLocations
    std::map<int32_t, cGameLocation*> mLocations; // not owned
};
