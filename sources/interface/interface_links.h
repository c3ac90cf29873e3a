#pragma once
// What the in-game interface asks of game parts built elsewhere: the game
// services behind its buttons, the dialogue player and the minigames. Their
// owners fill the hooks at start-up; an empty hook does nothing and answers
// false or null. The minigame base calls NotifyMinigameDeleted from its
// destructor, so the interface never keeps a minigame that deleted itself.
// Main thread only.

#include "sources/location/location_seams.h"

#include <functional>

class cSceneObject;
class cWindow;

struct cInterfaceLinks {
    // cGame::OnDiaryButton, cGame::OpenGameMenu, cGame::OnMapButton (icon).
    std::function<void()> OnDiaryButton;
    std::function<void()> OpenGameMenu;
    std::function<void(cSceneObject*)> OnMapButton;
    // cGame::ClosePanelLocation: the exit button outside a minigame.
    std::function<void()> ClosePanelLocation;
    // cGame::UseHint: the location's own hint; true when it gave one.
    std::function<bool()> UseHint;
    // The dialogue player: one runs, its input step, its update.
    std::function<bool()> IsDialogueRunning;
    std::function<void()> DialogueInput;
    std::function<void(float)> DialogueUpdate;
    // The live minigame window (cMiniGame::Current), or null.
    std::function<cWindow*()> CurrentMinigame;
    // Wins that minigame (cMiniGame::Win).
    std::function<void(cWindow*)> WinMinigame;
};

// The one set of hooks; tests replace members and reset them afterwards.
cInterfaceLinks& InterfaceLinks();

// The minigame window is being deleted: the interface forgets it.
void NotifyMinigameDeleted(cWindow* minigame);
