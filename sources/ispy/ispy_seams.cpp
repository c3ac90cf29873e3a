/*
 * Fills the locations' table of search callbacks with functions that forward to the current
 * search. Each asks gLookup at call time, so the search may come and go without the callbacks
 * being set again; with no search they answer false or null, or do nothing. InstallIspySeams sets
 * both the factory that builds the search and the lookup that finds it.
 */
#include "sources/ispy/ispy_seams.h"

#include "sources/interface/game_interface.h"
#include "sources/interface/ispy_search.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/location_seams.h"

#include <memory>

namespace {

IspySearchLookup gLookup = nullptr; // main thread

cIspySearch* Current()
{
    return gLookup ? gLookup() : nullptr;
}

} // namespace

void PointIspySeamsAt(IspySearchLookup current)
{
    gLookup = current;
    cIspyManagerSeam& ispy = LocationSeams().ispy;
    ispy.HasTargets = [] {
        const cIspySearch* search = Current();
        return search && search->HasTargets();
    };
    ispy.OnClick = [](cSceneObject* picked) {
        cIspySearch* search = Current();
        return search && search->OnClick(picked);
    };
    ispy.IsCompletionPending = [] {
        const cIspySearch* search = Current();
        return search && search->IsCompletionPending();
    };
    ispy.Complete = [] {
        if (cIspySearch* search = Current())
            search->Complete();
    };
    ispy.GetHintEffect = []() -> cSceneObject* {
        const cIspySearch* search = Current();
        return search ? search->GetHintEffect() : nullptr;
    };
    ispy.ForgetTargets = [](cGameLocation* location) {
        if (cIspySearch* search = Current())
            search->ForgetTargets(location);
    };
}

void InstallIspySeams()
{
    // The interface owns the search it builds with this.
    SetIspySearchFactory([](cGameInterface& owner) -> std::unique_ptr<cIspySearch> {
        return std::make_unique<cIspyManager>(&owner);
    });
    PointIspySeamsAt([]() -> cIspySearch* {
        cGameInterface* gui = cGameInterface::Get();
        return gui ? gui->GetIspySearch() : nullptr;
    });
}

void DeliverPendingSearch()
{
    cIspyManagerSeam& ispy = LocationSeams().ispy;
    // The question comes first because Complete also ends a search that still has targets, which
    // must not happen here.
    if (CallSeam(ispy.IsCompletionPending))
        CallSeam(ispy.Complete);
}
