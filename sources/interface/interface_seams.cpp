#include "sources/interface/interface_seams.h"

#include "game_scene/source/model_component.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"
#include "sources/interface/ispy_search.h"
#include "sources/location/location_seams.h"

namespace {

cGameInterface* Gui()
{
    return cGameInterface::Get();
}

} // namespace

void InstallGameInterfaceSeams()
{
    cGameInterfaceSeam& gui = LocationSeams().gameInterface;
    gui.Exists = [] { return Gui() != nullptr; };
    gui.HideTooltip = [] {
        if (cGameInterface* g = Gui())
            g->HideTooltip();
    };
    gui.OpenMap = [](bool open) {
        if (cGameInterface* g = Gui())
            g->OpenMap(open);
    };
    gui.RemoveFadesUnder = [](cSceneObject* object) {
        if (cGameInterface* g = Gui())
            g->RemoveFadesUnder(object);
    };
    // The interface's fades all take the same time.
    gui.QueueFade = [](cSceneObject* object, float, bool hide) {
        if (cGameInterface* g = Gui())
            g->QueueFade(hide, object);
    };
    gui.SpawnEffect = [](const std::string& name, float x, float y, float z, bool loop, float scale) {
        if (cGameInterface* g = Gui())
            g->SpawnEffect(name, {x, y, z}, loop, scale);
    };
    gui.EnableMapButton = [] {
        if (cGameInterface* g = Gui())
            if (cSceneObject* button = g->FindByMarker("map_button"))
                button->SetEnabled(true);
    };
    gui.IsMouseOver = [] {
        cGameInterface* g = Gui();
        return g && g->IsMouseOver();
    };
    gui.IsClipRectUnderMouse = [] {
        cGameInterface* g = Gui();
        cSceneObject* clip = g ? g->GetClipRect() : nullptr;
        return clip && clip->GetCollision().GetLocalBox().IntersectsSegment(clip->GetTransform().GetLocalMouseRay());
    };
    gui.GetHeldItemName = [] {
        cGameInterface* g = Gui();
        return g ? g->GetHeldItemName() : std::string();
    };
    gui.SetHeldItemName = [](const std::string& name) {
        if (cGameInterface* g = Gui())
            g->SetHeldItemName(name);
    };
    gui.SetCursorPicture = [](cSceneObject* object) {
        cGameInterface* g = Gui();
        if (!g)
            return;
        auto* model = object ? dynamic_cast<cModelComponent*>(object->GetComponent()) : nullptr;
        if (model)
            g->SetCursorPicture(model->GetPicture());
        else
            g->ClearCursorPicture();
    };
    gui.HasCursorPicture = [] {
        cGameInterface* g = Gui();
        return g && g->HasCursorPicture();
    };
    gui.Create = [](cNameId name, cSceneObject* parent) -> cWindow* { return new cGameInterface(name, parent); };

    LocationSeams().inventory.DropHeldItem = [] {
        if (cGameInterface* g = Gui())
            g->GetInventory().Pick(nullptr);
    };

    cIspyManagerSeam& ispy = LocationSeams().ispy;
    ispy.HasTargets = [] {
        cGameInterface* g = Gui();
        return g && g->GetIspySearch() && g->GetIspySearch()->HasTargets();
    };
    ispy.OnClick = [](cSceneObject* picked) {
        cGameInterface* g = Gui();
        return g && g->GetIspySearch() && g->GetIspySearch()->OnClick(picked);
    };
}
