#pragma once
// What locations, loaders, window links, the game object and the script
// functions ask of game parts that live in other folders: the in-game
// interface, the inventory panel, the hidden-object search, the dialogue
// player, the minigames, the found-items window and the game services.
// Each hook is empty until its owner installs it; an empty hook does
// nothing and answers false, an empty text or null. Main thread only,
// except the window factories, which loader threads call.

#include "basic/source/name_table.h"
#include "graphics/source/directx/matrix.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

class cDialogueManager;
class cGameLocation;
class cMiniGame;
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
    std::function<void(bool)> EnableMapButton;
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
    // The deletion notice lets the interface forget the minigame that is
    // being destroyed.
    std::function<void(cMiniGame*)> OnMinigameDeleted;
    // The property "text" of its descendant marked "gametext" (UTF-8).
    std::function<void(const std::string&)> SetGameText;

    // ---- what the game object and the script functions ask of it
    // Hides the interface (the menu or the close command leave the game).
    std::function<void()> Hide;
    // Ends every queued fade at once.
    std::function<void()> FlushFades;
    // A fade of an object of that name is queued: (name, hide).
    std::function<bool(const std::string&, bool)> HasPendingFade;
    // Shows the text in the tooltip.
    std::function<void(const std::u16string&)> ShowTooltip;
    // (element name, on): "hint", "map_button", "goals", "diary" and more.
    std::function<void(const std::string&, bool)> SetButtonState;
    // Switches the interface into minigame mode or back.
    std::function<void(bool)> SetMinigameMode;
    // The bottom panel shows the hidden-object list (true) or the strip.
    std::function<void(bool)> ShowIspyPanel;
    // Shows the map of the day named.
    std::function<void(const std::string&)> UpdateMap;
    // (icon number, on)
    std::function<void(int, bool)> SetMapIcon;
    // The map icon of that name when it can be travelled to, else null.
    std::function<cSceneObject*(const std::string&)> GetAvailableMapIcon;
    // The map is open (TestMode with the map bit).
    std::function<bool()> IsMapOpen;
    // Sets hintHighlightTime (1 when the map is open already, else 0).
    std::function<void(float)> SetHintHighlightTime;
    // SpawnEffect that answers the new effect's id, -1 when there is no
    // such effect: (name, x, y, z, looped, scale).
    std::function<int(const std::string&, float, float, float, bool, float)> SpawnEffectId;
    // Stops the effect of that id.
    std::function<void(int)> StopEffect;
    // A piece of the item is flying into the strip.
    std::function<bool(const std::string&)> IsItemFlying;
    // Appends a flying item: (item, count, picture "inventory.<item>",
    // start world matrix, target world matrix, delay seconds).
    std::function<void(const std::string&, int, const std::string&, const cMatrix&, const cMatrix&, float)>
        AddFlyingItem;
    // The minigame window the interface treats as open (null clears).
    std::function<void(cWindow*)> SetOpenMinigame;
    // The found-items window the interface holds (null clears).
    std::function<void(cWindow*)> SetFoundItemsWindow;
    // The found-items window it holds, or null.
    std::function<cWindow*()> GetFoundItemsWindow;
    // The bottom panel shows the hidden-object list.
    std::function<bool()> IsIspyPanelShown;
    // The found-items window is going: the interface forgets it when it is
    // the one it holds.
    std::function<void(cWindow*)> ForgetFoundItemsWindow;
};

// cInventoryPanel: the strip of items.
struct cInventoryPanelSeam {
    // Pick (none) drops the held item.
    std::function<void()> DropHeldItem;
    // (item, count) adds count pieces (negative removes).
    std::function<void(const std::string&, int)> AddItem;
    // (item, count): the strip holds at least count pieces.
    std::function<bool(const std::string&, int)> HasItem;
    // Pieces of the item in the strip.
    std::function<int(const std::string&)> GetItemCount;
    // The slot the item will fly into, or null when none is free.
    std::function<cSceneObject*(const std::string&)> ReserveSlot;
    // Rebuilds the strip from the progress store.
    std::function<void()> Rebuild;
};

// cIspyManager, the hidden-object search.
struct cIspyManagerSeam {
    // A target is left to find.
    std::function<bool()> HasTargets;
    // True when the search took the press on the object (may be null).
    std::function<bool(cSceneObject*)> OnClick;
    // The last target was found and the completion is not delivered yet.
    std::function<bool()> IsCompletionPending;
    // Delivers the completion ("onIspyComplete").
    std::function<void()> Complete;
    // The object built from "ispy_hint_effect", or null.
    std::function<cSceneObject*()> GetHintEffect;
    // The location is going: no target may point into it any longer.
    std::function<void(cGameLocation*)> ForgetTargets;
};

// cDialogueManager, the dialogue player.
struct cDialogueSeam {
    // Builds the one player; the game owns it.
    std::function<std::unique_ptr<cDialogueManager>()> Create;
    // The location whose dialogues are asked for next.
    std::function<void(const std::string&)> SetDialogueLocation;
    // (dialogue, location) the manager holds that dialogue.
    std::function<bool(const std::string&, const std::string&)> HasDialogue;
    // A playing dialogue holds the input.
    std::function<bool()> IsHoldingInput;
};

// The minigames (the registry itself is the game's RegisterMinigame).
struct cMinigameSeam {
    // cMiniGame::Current, or null.
    std::function<cWindow*()> GetCurrent;
};

// cFoundItemsWindow, the window of items a script hands over.
struct cFoundItemsSeam {
    // Builds the window "item_found" without parent.
    std::function<cWindow*(cNameId)> Create;
    // (window, item, picture key; empty for the item's own picture)
    std::function<void(cWindow*, const std::string&, const std::string&)> AddItem;
    // Tears the window down at once; its items go into the strip.
    std::function<void(cWindow*)> TearDown;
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
    // The plain game cursor again.
    std::function<bool()> ResetGameCursor;
    // cPersistentData::Save of the current store, unless its profile is
    // the one never saved.
    std::function<void()> SaveProgress;
    // The comics window loading a page, a dialogue that holds the input,
    // the movie window or the game menu shown.
    std::function<bool()> IsInteractionBlocked;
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
    cDialogueSeam dialogue;
    cMinigameSeam minigame;
    cFoundItemsSeam foundItems;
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
