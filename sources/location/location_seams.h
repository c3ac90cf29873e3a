#pragma once
// What locations, loaders and window links ask of game parts that are not
// in this program yet: the in-game interface, the inventory panel, the
// hidden-object search, the game services, the hints and the minigames.
// Each hook is empty until its owner installs it; an empty hook does
// nothing and answers false, an empty text or null. Main thread only,
// except the window factories, which loader threads call.

#include "basic/source/name_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

class cGameLocation;
class cSceneObject;
class cWindow;
struct cMatrix;

// cGameInterface, the in-game interface.
struct cGameInterfaceSeam {
    // The interface object exists (fades then go through it).
    std::function<bool()> Exists;
    std::function<void()> HideTooltip;
    std::function<void(bool)> OpenMap;
    std::function<void(cSceneObject*)> RemoveFadesUnder;
    // (object, seconds, hide)
    std::function<void(cSceneObject*, float, bool)> QueueFade;
    // (effect name, world position x, y, z, looped, last parameter)
    std::function<void(const std::string&, float, float, float, bool, float)> SpawnEffect;
    std::function<void()> EnableMapButton;
    // The mouse is over one of its buttons or map icons.
    std::function<bool()> IsMouseOver;
    // Its child "clip_rect" is under the mouse ray.
    std::function<bool()> IsClipRectUnderMouse;
    // The held-item name; empty when nothing is held.
    std::function<std::string()> GetHeldItemName;
    std::function<void(const std::string&)> SetHeldItemName;
    // The picture of an object follows the cursor (null clears it).
    std::function<void(cSceneObject*)> SetCursorPicture;
    std::function<bool()> HasCursorPicture;
    // Builds the interface window ("gui") on the calling thread.
    std::function<cWindow*(cNameId, cSceneObject*)> Create;
    // The hidden-object panel.
    std::function<void(bool)> ShowIspyPanel;
    std::function<bool()> IsIspyPanelShown;
    // (element name such as "diary", on)
    std::function<void(const std::string&, bool)> SetButtonState;
    // SpawnEffect that answers the effect's id (0 when none started).
    std::function<int32_t(const std::string&, float, float, float, bool, float)> SpawnEffectWithId;
    std::function<void(int32_t)> StopEffect;
    // A flying item: (item name, payload, start world matrix, target world
    // matrix, delay seconds); the interface makes its picture.
    std::function<void(const std::string&, int32_t, const cMatrix&, const cMatrix&, float)> AddFlyingItem;
    // The found-items window is going: the interface forgets it when it is
    // the one it holds.
    std::function<void(cWindow*)> ForgetFoundItemsWindow;
};

// cInventoryPanel: the strip of items.
struct cInventoryPanelSeam {
    // Pick (none) drops the held item.
    std::function<void()> DropHeldItem;
    // The slot that will take the item, null when none is free.
    std::function<cSceneObject*(const std::string&)> ReserveSlot;
    // (item name, count) straight into the strip.
    std::function<void(const std::string&, int32_t)> AddItem;
};

// cIspyManager, the hidden-object search.
struct cIspyManagerSeam {
    // A target is left to find.
    std::function<bool()> HasTargets;
    // True when the search took the press on the object (may be null).
    std::function<bool(cSceneObject*)> OnClick;
    // The location is going: no target may point into it any longer.
    std::function<void(cGameLocation*)> ForgetTargets;
};

// The game services, the save of the progress store and the windows that
// can keep the player from acting.
struct cGameServicesSeam {
    std::function<void(const std::string&)> SetGameCursor;
    std::function<void(const std::string&)> StartMinigame;
    // cPersistentData::Save of the current store, unless its profile is
    // the one never saved.
    std::function<void()> SaveProgress;
    // The comics window loading a page, a dialogue that holds the input,
    // the movie window or the game menu shown.
    std::function<bool()> IsInteractionBlocked;
    // The plain game cursor again.
    std::function<void()> ResetGameCursor;
    std::function<void()> StartNewGame;
    std::function<void()> GoToMainMenu;
};

// The window classes that the loaders build. Each takes (name, no parent)
// and runs on a loader thread.
using WindowFactory = std::function<cWindow*(cNameId)>;
struct cGameWindowsSeam {
    WindowFactory CreateDifficultyMenu;
    WindowFactory CreateGameMenuWindow;
    WindowFactory CreateDiaryWindow;
    WindowFactory CreateComicsWindow;
    WindowFactory CreateClickCloseWindow;
};

struct cLocationSeams {
    cGameInterfaceSeam gameInterface;
    cInventoryPanelSeam inventory;
    cIspyManagerSeam ispy;
    cGameServicesSeam services;
    cGameWindowsSeam windows;
};

// The one set of hooks; tests replace members and reset them afterwards.
cLocationSeams& LocationSeams();

// Calls a hook when it is set, else gives the value-initialised result.
template <class R, class... P, class... A>
R CallSeam(const std::function<R(P...)>& hook, A&&... args)
{
    if (!hook) {
        if constexpr (!std::is_void_v<R>)
            return R{};
        else
            return;
    }
    return hook(std::forward<A>(args)...);
}
