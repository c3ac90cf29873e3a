/*
 * Joins the in-game interface to the rest of the game through tables of hooks. One direction lets
 * locations, scripts and the game object reach the interface; the other lets the interface reach
 * the game and its minigames. The hooks capture nothing and look up the current interface or game
 * when called, so they may be installed before either exists and stay valid when one is replaced.
 * InstallGameInterfaceSeams is the entry point and calls the other two installers itself.
 */
#include "sources/interface/interface_seams.h"

#include "game_scene/source/model_component.h"
#include "game_scene/source/screen_helpers.h"
#include "sources/game.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"
#include "sources/interface/interface_links.h"
#include "sources/location/location_seams.h"
#include "sources/game_progress.h"
#include "sources/interface/flying_item.h"
#include "sources/minigames/mini_game.h"
#include "basic/source/win32/text_helpers.h"

#include <cstdlib>

namespace {

// Null while there is no interface, so callers test the result each time instead of keeping it.
cGameInterface* Gui()
{
    return cGameInterface::Get();
}

// The game's services behind the interface's buttons and its hint.
void InstallInterfaceLinks()
{
    // The dialogue hooks in this table are not touched here and keep whatever they held.
    cInterfaceLinks& links = InterfaceLinks();
    links.OnDiaryButton = [] {
        if (cGame* game = cGame::GetGame())
            game->OnDiaryButton();
    };
    links.OpenGameMenu = [] {
        if (cGame* game = cGame::GetGame())
            game->OpenGameMenu();
    };
    links.OnMapButton = [](cSceneObject* icon) {
        if (cGame* game = cGame::GetGame())
            game->OnMapButton(icon);
    };
    links.ClosePanelLocation = [] {
        if (cGame* game = cGame::GetGame())
            game->ClosePanelLocation();
    };
    links.UseHint = [] {
        // Without a game the answer is false, which tells the caller that no hint was given.
        cGame* game = cGame::GetGame();
        return game && game->UseHint();
    };
    links.CurrentMinigame = []() -> cWindow* { return cMiniGame::Current; };
    links.WinMinigame = [](cWindow* minigame) {
        // The link passes a plain window, so the cast picks out a minigame; null or another kind
        // of window wins nothing.
        if (auto* game = dynamic_cast<cMiniGame*>(minigame))
            game->Win();
    };
}

} // namespace

// Fills the tables by plain assignment, so a second call sets the same hooks again and does no
// harm, but it also replaces any hook put there in between.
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
        // The order of arguments differs: the hook takes the object first and the hide flag last,
        // while the interface takes the flag first.
        if (cGameInterface* g = Gui())
            g->QueueFade(hide, object);
    };
    gui.SpawnEffect = [](const std::string& name, float x, float y, float z, bool loop, float scale) {
        // The effect's number is dropped, so a caller that must stop the effect later needs
        // SpawnEffectId instead.
        if (cGameInterface* g = Gui())
            g->SpawnEffect(name, {x, y, z}, loop, scale);
    };
    gui.EnableMapButton = [](bool on) {
        // Both the interface and the button may be missing; either way nothing happens.
        if (cGameInterface* g = Gui())
            if (cSceneObject* button = g->FindByMarker("map_button"))
                button->SetEnabled(on);
    };
    gui.IsMouseOver = [] {
        cGameInterface* g = Gui();
        return g && g->IsMouseOver();
    };
    gui.IsClipRectUnderMouse = [] {
        cGameInterface* g = Gui();
        cSceneObject* clip = g ? g->GetClipRect() : nullptr;
        // Box and mouse ray are both in the clip object's own space, so the test holds however the
        // object is moved or scaled.
        return clip && clip->GetCollision().GetLocalBox().IntersectsSegment(clip->GetTransform().GetLocalMouseRay());
    };
    gui.GetHeldItemName = [] {
        cGameInterface* g = Gui();
        // Without an interface the name is an empty string.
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
        // A null object, or one whose component is not a model, gives no model here and so clears
        // the cursor picture. Passing null is thus the way to remove it.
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
    // This hook needs no current interface, since it makes one; the new window is handed back as a
    // bare pointer.
    gui.Create = [](cNameId name, cSceneObject* parent) -> cWindow* { return new cGameInterface(name, parent); };

    // This one inventory hook is set here and the others in the service installer, so both
    // functions are needed for a full inventory table.
    LocationSeams().inventory.DropHeldItem = [] {
        if (cGameInterface* g = Gui())
            g->GetInventory().Pick(nullptr);
    };

    gui.SetCursorPictureOffset = [](float x, float y, float z) {
        if (cGameInterface* g = Gui())
            g->SetCursorPictureOffset({x, y, z});
    };
    gui.SetGameText = [](const std::string& text) {
        if (cGameInterface* g = Gui())
            WriteTextProperty(g->FindByMarker("gametext"), "text", text);
    };

    InstallInterfaceLinks();
    // The service hooks go into the same tables but into other members, so nothing set above is
    // overwritten.
    InstallGameInterfaceServiceSeams();
}

// What the game object and the script functions ask of the interface.
void InstallGameInterfaceServiceSeams()
{
    cGameInterfaceSeam& gui = LocationSeams().gameInterface;
    gui.Hide = [] {
        if (cGameInterface* g = Gui())
            g->Hide();
    };
    gui.FlushFades = [] {
        if (cGameInterface* g = Gui())
            g->FlushFades();
    };
    gui.HasPendingFade = [](const std::string& name, bool hide) {
        cGameInterface* g = Gui();
        return g && g->HasPendingFade(name, hide);
    };
    gui.ShowTooltip = [](const std::u16string& text) {
        // The hook takes UTF-16 and the interface UTF-8. The tooltip's time on screen follows the
        // length of the converted text in bytes.
        if (cGameInterface* g = Gui())
            g->ShowTooltip(WideToUtf8(text));
    };
    gui.SetButtonState = [](const std::string& name, bool on) {
        if (cGameInterface* g = Gui())
            g->SetButtonState(name, on);
    };
    gui.SetMinigameMode = [](bool on) {
        if (cGameInterface* g = Gui())
            g->SetMinigameMode(on);
    };
    gui.ShowIspyPanel = [](bool on) {
        if (cGameInterface* g = Gui())
            g->ShowIspyPanel(on);
    };
    gui.IsIspyPanelShown = [] {
        cGameInterface* g = Gui();
        // Without an interface the panel counts as not shown.
        return g && g->TestMode(cGameInterface::kIspyPanelShown);
    };
    gui.UpdateMap = [](const std::string& day) {
        if (cGameInterface* g = Gui())
            g->UpdateMap(day);
    };
    gui.SetMapIcon = [](int icon, bool on) {
        if (cGameInterface* g = Gui())
            g->SetMapIcon(icon, on);
    };
    // Map icons are named "map" and their number.
    gui.GetAvailableMapIcon = [](const std::string& name) -> cSceneObject* {
        cGameInterface* g = Gui();
        // The length test asks for at least one character after "map", so "map" alone is refused
        // before any number is read.
        if (!g || name.size() <= 3 || name.compare(0, 3, "map") != 0)
            return nullptr;
        char* end = nullptr;
        const long index = std::strtol(name.c_str() + 3, &end, 10);
        // The whole rest of the name must be a number: "map12" gives 12, while "map12a" stops at
        // the "a" and is refused, as is "map-1". The upper limit also turns away numbers too large
        // for strtol, and keeps the cast below from losing digits.
        if (*end != '\0' || index < 0 || index > 1000)
            return nullptr;
        return g->GetAvailableMapIcon(int32_t(index));
    };
    gui.IsMapOpen = [] {
        cGameInterface* g = Gui();
        return g && g->TestMode(cGameInterface::kMapOpen);
    };
    gui.SetHintHighlightTime = [](float seconds) {
        if (cGameInterface* g = Gui())
            g->SetHintHighlightTime(seconds);
    };
    gui.SpawnEffectId = [](const std::string& name, float x, float y, float z, bool loop, float scale) {
        cGameInterface* g = Gui();
        // Minus one stands both for no interface and for an effect that could not be started, so
        // callers need only one check.
        return g ? int(g->SpawnEffect(name, {x, y, z}, loop, scale)) : -1;
    };
    gui.StopEffect = [](int id) {
        if (cGameInterface* g = Gui())
            g->StopEffect(id);
    };
    gui.IsItemFlying = [](const std::string& item) {
        cGameInterface* g = Gui();
        return g && g->IsItemFlying(item);
    };
    gui.AddFlyingItem = [](const std::string& item, int count, const std::string& picture, const cMatrix& start,
                           const cMatrix& target, float delay) {
        cGameInterface* g = Gui();
        if (!g)
            return;
        // The picture arrives as a name and is turned into an item reference here, so callers need
        // not know that type.
        cGSceneItemRef ref;
        ref.SetByName(cQualifiedName(picture));
        g->AddFlyingItem(cFlyingItem(item, count, ref, start, target, delay));
    };
    gui.SetOpenMinigame = [](cWindow* minigame) {
        if (cGameInterface* g = Gui())
            g->SetOpenMinigame(minigame);
    };
    gui.OnMinigameDeleted = [](cMiniGame* minigame) {
        if (cGameInterface* g = Gui())
            g->OnMinigameDeleted(minigame);
    };
    gui.SetFoundItemsWindow = [](cWindow* window) {
        if (cGameInterface* g = Gui())
            g->SetFoundItemsWindow(window);
    };
    // A window that goes away leaves no pointer to itself behind.
    gui.ForgetFoundItemsWindow = [](cWindow* window) {
        cGameInterface* g = Gui();
        // Only the window now registered is forgotten. If a second window has been set before the
        // first goes away, the second stays.
        if (g && g->GetFoundItemsWindow() == window)
            g->SetFoundItemsWindow(nullptr);
    };
    gui.GetFoundItemsWindow = []() -> cWindow* {
        cGameInterface* g = Gui();
        return g ? g->GetFoundItemsWindow() : nullptr;
    };

    cInventoryPanelSeam& inventory = LocationSeams().inventory;
    inventory.AddItem = [](const std::string& item, int count) {
        if (cGameInterface* g = Gui())
            g->GetInventory().AddItem(item, count);
    };
    inventory.HasItem = [](const std::string& item, int count) {
        // False without an interface, even for a count of zero.
        cGameInterface* g = Gui();
        return g && g->GetInventory().HasItem(item, count);
    };
    inventory.GetItemCount = [](const std::string& item) {
        cGameInterface* g = Gui();
        // Without an interface the count is 0, the same as for an item the player does not have.
        return g ? int(g->GetInventory().GetCount(item)) : 0;
    };
    inventory.ReserveSlot = [](const std::string& item) -> cSceneObject* {
        cGameInterface* g = Gui();
        // The slot may be null, at the least when there is no interface, so the caller must test
        // it.
        return g ? g->GetInventory().ReserveSlot(item) : nullptr;
    };
    inventory.Rebuild = [] {
        if (cGameInterface* g = Gui())
            g->GetInventory().Rebuild();
    };
}
