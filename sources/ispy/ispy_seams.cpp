#include "sources/ispy/ispy_seams.h"

#include "sources/interface/game_interface.h"
#include "sources/interface/ispy_search.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/location_seams.h"

#include <memory>

void PointIspySeamsAt(std::function<cIspySearch*()> current)
{
    cIspyManagerSeam& ispy = LocationSeams().ispy;
    ispy.HasTargets = [current] {
        const cIspySearch* search = current();
        return search && search->HasTargets();
    };
    ispy.OnClick = [current](cSceneObject* picked) {
        cIspySearch* search = current();
        return search && search->OnClick(picked);
    };
    ispy.IsCompletionPending = [current] {
        const cIspySearch* search = current();
        return search && search->IsCompletionPending();
    };
    ispy.Complete = [current] {
        if (cIspySearch* search = current())
            search->Complete();
    };
    ispy.GetHintEffect = [current]() -> cSceneObject* {
        const cIspySearch* search = current();
        return search ? search->GetHintEffect() : nullptr;
    };
    ispy.ForgetTargets = [current](cGameLocation* location) {
        if (cIspySearch* search = current())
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
    if (CallSeam(ispy.IsCompletionPending))
        CallSeam(ispy.Complete);
}
