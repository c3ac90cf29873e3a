#pragma once
// What locations, loaders and window links ask of game parts that are not
// in this program yet: the in-game interface, the inventory panel, the
// hidden-object search, the game services, the hints and the minigames.
// Each hook is empty until its owner installs it; an empty hook does
// nothing and answers false, an empty text or null. Main thread only,
// except the window factories, which loader threads call.

#include "basic/source/name_table.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

class cGameLocation;
class cMiniGame;
class cSceneObject;
class cWindow;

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
    // Where the cursor picture sits from the mouse point (x, y, z).
    std::function<void(float, float, float)> SetCursorPictureOffset;
    // Builds the interface window ("gui") on the calling thread.
    std::function<cWindow*(cNameId, cSceneObject*)> Create;
    // Minigames: the bottom panel shows the hidden-object list (true) or
    // the inventory; the minigame mode of the buttons; one button's state.
    std::function<void(bool)> ShowIspyPanel;
    std::function<void(bool)> SetMinigameMode;
    std::function<void(const std::string&, bool)> SetButtonState;
    // The interface's openMinigame; the deletion notice lets it forget the
    // minigame that is being destroyed.
    std::function<void(cMiniGame*)> SetOpenMinigame;
    std::function<void(cMiniGame*)> OnMinigameDeleted;
    // The property "text" of its descendant marked "gametext" (UTF-8).
    std::function<void(const std::string&)> SetGameText;
};

// cInventoryPanel: the strip of items.
struct cInventoryPanelSeam {
    // Pick (none) drops the held item.
    std::function<void()> DropHeldItem;
};

// cIspyManager, the hidden-object search.
struct cIspyManagerSeam {
    // A target is left to find.
    std::function<bool()> HasTargets;
    // True when the search took the press on the object (may be null).
    std::function<bool(cSceneObject*)> OnClick;
};

// The game services, the save of the progress store and the windows that
// can keep the player from acting.
struct cGameServicesSeam {
    std::function<void(const std::string&)> SetGameCursor;
    // cGame::StartMinigame with the store's minigameName.
    std::function<void(const std::string&)> StartMinigame;
    // ShowGameText (section, group, key, suffix) and cGame::ShowPanelText
    // (section, group, key): texts of the text table in the interface.
    std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&)> ShowGameText;
    std::function<bool(const std::string&, const std::string&, const std::string&)> ShowPanelText;
    std::function<bool()> ResetGameCursor;
    // cPersistentData::Save of the current store, unless its profile is
    // the one never saved.
    std::function<void()> SaveProgress;
    // The comics window loading a page, a dialogue that holds the input,
    // the movie window or the game menu shown.
    std::function<bool()> IsInteractionBlocked;
};

// The window classes that the loaders build. Each takes (name, no parent)
// and runs on a loader thread.
using WindowFactory = std::function<cWindow*(cNameId)>;
struct cGameWindowsSeam {
    WindowFactory CreateDifficultyMenu;
    WindowFactory CreateGameMenuWindow;
    WindowFactory CreateDiaryWindow;
    WindowFactory CreateComicsWindow;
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
