#pragma once
// The menu opened from the in-game interface: the engine's options window
// with a "mainmenu" button that leaves the game for the main menu, except
// while a dialogue is on screen. Deleted once hidden. Main thread only.

#include "game_scene/source/options_window.h"

class cGameMenuWindow : public cOptionsWindow {
public:
    cGameMenuWindow(cNameId name, cSceneObject* parent);

    void OnMainMenu(cSceneObject* sender);
};
