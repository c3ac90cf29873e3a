/*
 * Sets up the in-game options window and handles its main menu button, which leaves the game only
 * when no dialogue holds the input.
 */
#include "sources/menus/game_menu_window.h"

#include "game_scene/source/screen_helpers.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/game.h"
#include "sources/interface/game_interface.h"

cGameMenuWindow::cGameMenuWindow(cNameId name, cSceneObject* parent) : cOptionsWindow(name, parent)
{
    SetDeleteWhenHidden(true);
    // Over the interface and a minigame, whose pieces sort above the room.
    SetSort(cGameInterface::kWindowSort, true);
    SetChildHandler(cNameId("mainmenu"), cNameId("on_click"), ScreenHandler(this, &cGameMenuWindow::OnMainMenu));
}

void cGameMenuWindow::OnMainMenu(cSceneObject*)
{
    if (!cDialogueManager::IsHoldingInput())
        if (cGame* game = cGame::GetGame())
            game->GoToMainMenu();
    // Runs in either case, and last, because hiding this window leads to its deletion.
    Hide();
}
