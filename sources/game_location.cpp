/*
 * Ties a location's lifetime to the game's location map and to its parent's open-zoom pointer.
 */
#include "sources/game_location.h"

#include "sources/game.h"

#include <atomic>

namespace {

// Atomic because loader threads build locations too; ids count up from 1 in order of construction.
std::atomic<int32_t> s_nextLocationId{1};

} // namespace

cGameLocation::cGameLocation(cNameId name, cSceneObject* parent)
    : cSceneObject(name, parent), mId(s_nextLocationId.fetch_add(1))
{
    if (cGame* game = cGame::GetGame())
        game->AddLocation(this);
}

cGameLocation::~cGameLocation()
{
    // Cleared only while it still names this zoom, so another one opened since stays linked; left
    // set, GetInnermostZoom would step into a destroyed object.
    if (auto* outer = dynamic_cast<cGameLocation*>(GetParent()); outer && outer->mOpenZoom == this)
        outer->mOpenZoom = nullptr;
    if (cGame* game = cGame::GetGame())
        game->RemoveLocation(this);
}

cGameLocation* cGameLocation::GetInnermostZoom()
{
    cGameLocation* zoom = this;
    while (zoom->mOpenZoom)
        zoom = zoom->mOpenZoom;
    return zoom;
}

cSceneObject* cGameLocation::FindObject(const std::string& path) const
{
    return path.empty() ? nullptr : FindByPath(path.c_str());
}

void cGameLocation::CallFunction(const std::string&, int32_t) {}

void cGameLocation::RemoveAmbient(const std::string&) {}
