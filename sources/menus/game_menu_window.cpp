#include "sources/menus/game_menu_window.h"

#include "game_scene/source/screen_helpers.h"
#include "sources/location/location_seams.h"

cGameMenuWindow::cGameMenuWindow(cNameId name, cSceneObject* parent) : cOptionsWindow(name, parent)
{
    SetDeleteWhenHidden(true);
    SetChildHandler(cNameId("mainmenu"), cNameId("on_click"), ScreenHandler(this, &cGameMenuWindow::OnMainMenu));
}

void cGameMenuWindow::OnMainMenu(cSceneObject*)
{
    if (!CallSeam(LocationSeams().dialogue.IsHoldingInput))
        CallSeam(LocationSeams().services.GoToMainMenu);
    Hide();
}
