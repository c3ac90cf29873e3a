#include "sources/windows/game_window_seams.h"

#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "sources/game_cursor.h"
#include "sources/ispy/ispy_seams.h"
#include "sources/location/location_seams.h"
#include "sources/location/scene_object_link.h"
#include "sources/menus/difficulty_menu.h"
#include "sources/menus/game_menu_window.h"
#include "sources/windows/click_close_window.h"
#include "sources/windows/comics_window.h"
#include "sources/windows/diary_window.h"
#include "sources/windows/found_items_window.h"

namespace {

template <class T>
WindowFactory FactoryOf()
{
    return [](cNameId name) -> cWindow* { return new T(name, nullptr); };
}

// The cursor rules of the game services, for as long as nobody else
// provides them: a location may switch only from the plain cursors.
void SetCursorIfPlain(const std::string& name)
{
    const std::string& current = GetGameCursorName();
    if (current == name || (current != "cursor" && current != "active"))
        return;
    SetGameCursorName(name);
    SelectCursor(name);
}

void ResetCursor()
{
    if (GetGameCursorName() == "cursor")
        return;
    SetGameCursorName("cursor");
    SelectCursor("cursor");
}

// Lives to the end of the process: its window belongs to the scene tree,
// which may go first.
cSceneObjectLink* MainMenuLink()
{
    static cSceneObjectLink* link = [] {
        auto* made = new cSceneObjectLink(cSceneObjectLink::Kind::kMainMenu);
        made->Setup(cNameId("mainmenu"), cGameScene::GetInstance()->GetCamera(), true);
        return made;
    }();
    return link;
}

} // namespace

void InstallGameWindowSeams()
{
    cLocationSeams& seams = LocationSeams();

    // The found-items window: the script builds it, fills it and attaches
    // it to the current location; the end of the run tears it down.
    seams.foundItems.Create = [](cNameId name) -> cWindow* { return new cFoundItemsWindow(name, nullptr); };
    seams.foundItems.AddItem = [](cWindow* window, const std::string& item, const std::string& pictureKey) {
        if (auto* found = dynamic_cast<cFoundItemsWindow*>(window))
            found->AddItem(item, pictureKey);
    };
    // Its destructor puts what it still holds into the strip.
    seams.foundItems.TearDown = [](cWindow* window) { delete window; };

    seams.windows.CreateDifficultyMenu = FactoryOf<cDifficultyMenu>();
    seams.windows.CreateGameMenuWindow = FactoryOf<cGameMenuWindow>();
    seams.windows.CreateDiaryWindow = FactoryOf<cDiaryWindow>();
    seams.windows.CreateComicsWindow = FactoryOf<cComicsWindow>();
    seams.windows.CreateClickCloseWindow = FactoryOf<cClickCloseWindow>();

    if (!seams.services.SetGameCursor)
        seams.services.SetGameCursor = SetCursorIfPlain;
    if (!seams.services.ResetGameCursor)
        seams.services.ResetGameCursor = [] { ResetCursor(); return true; };
    if (!seams.services.GoToMainMenu)
        seams.services.GoToMainMenu = ShowMainMenu;
}

void ShowMainMenu()
{
    DeliverPendingSearch();
    MainMenuLink()->Show();
}
