#include "platform/shell/message_box.h"
#include "tests/game/game_interface_fixture.h"

#include <chrono>
#include <thread>

namespace {

using interface_test::InterfaceTest;

// ---- panel buttons

TEST_F(InterfaceTest, ButtonStatesShowHideAndEnableTheirElements)
{
    BuildGui();
    struct Case {
        const char* name;
        const char* element;
    };
    const Case cases[] = {{"diary", "diary"}, {"inventory", "baggage"}, {"goals", "goals"}, {"hint", "hint"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cSceneObject* element = Find(c.element);
        gui->SetButtonState(c.name, false);
        EXPECT_FALSE(element->IsEnabled());
        EXPECT_TRUE(gui->HasPendingFade(c.element, true));
        gui->FlushFades();
        EXPECT_FALSE(element->IsVisible());
        gui->SetButtonState(c.name, true);
        EXPECT_TRUE(element->IsVisible());
        EXPECT_TRUE(element->IsEnabled());
        EXPECT_TRUE(gui->HasPendingFade(c.element, false));
        gui->FlushFades();
    }
    // "exit" touches only the menu button; unknown names nothing.
    gui->SetButtonState("exit", false);
    EXPECT_FALSE(Find("menu")->IsEnabled());
    EXPECT_FALSE(Find("exit")->IsVisible());
    gui->SetButtonState("nonsense", false);
    // Switching the hint on refills the charge.
    store->hintCharge = 0.0f;
    gui->SetButtonState("hint", true);
    EXPECT_FLOAT_EQ(store->hintCharge, 0.999f);
}

TEST_F(InterfaceTest, MapButtonOffStillOpensTheMap)
{
    BuildGui();
    gui->OpenMap(false); // the saved states opened it at construction
    clips.Stop();
    gui->SetButtonState("map_button", false);
    EXPECT_TRUE(gui->TestMode(cGameInterface::kMapOpen));
    EXPECT_FALSE(Find("map_button")->IsEnabled());
    EXPECT_TRUE(Played("open"));
    clips.Stop();
    gui->SetButtonState("map", false);
    EXPECT_FALSE(gui->TestMode(cGameInterface::kMapOpen));
}

TEST_F(InterfaceTest, MinigameModeShowsExitAndSkipAndHidesHint1)
{
    BuildGui();
    gui->SetMinigameMode(true);
    EXPECT_TRUE(Find("exit")->IsVisible());
    EXPECT_TRUE(Find("exit")->IsEnabled());
    EXPECT_TRUE(Find("skip")->IsVisible());
    EXPECT_FALSE(Find("hint1")->IsVisible());
    gui->SetMinigameMode(false);
    EXPECT_FALSE(Find("exit")->IsVisible());
    EXPECT_TRUE(Find("hint1")->IsVisible());
}

TEST_F(InterfaceTest, BagClicksToggleTheStripAndMenuAndExitCallTheGame)
{
    int menus = 0, closes = 0;
    InterfaceLinks().OpenGameMenu = [&] { ++menus; };
    InterfaceLinks().ClosePanelLocation = [&] { ++closes; };
    BuildGui();
    ClickAt(350, 50); // the bag
    EXPECT_TRUE(gui->TestMode(cGameInterface::kInventoryShown));
    EXPECT_TRUE(Played("show_inv_panel"));
    ClickAt(350, 50);
    EXPECT_FALSE(gui->TestMode(cGameInterface::kInventoryShown));
    EXPECT_TRUE(Played("hide_inv_panel"));

    ClickAt(50, 50); // menu
    EXPECT_EQ(menus, 1);

    gui->SetMinigameMode(true);
    game->SetMinigameActive(true);
    GiveBoxes(gui);
    ClickAt(550, 50); // exit, no minigame open
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(game->IsMinigameActive());
    EXPECT_FALSE(Find("exit")->IsVisible());
}

TEST_F(InterfaceTest, TheStripStaysWhileTheSearchPanelShowsAndThePanelPlaysOnce)
{
    BuildGui();
    gui->ShowIspyPanel(true);
    gui->ShowIspyPanel(true);
    EXPECT_EQ(PlayCount("show_ispy_panel"), 1);
    gui->ShowInventoryStrip(true);
    EXPECT_FALSE(gui->TestMode(cGameInterface::kInventoryShown));
    clips.Stop();
    Find("gametext")->GetProperties().SetString("text", "found");
    gui->ShowIspyPanel(false);
    EXPECT_FALSE(gui->TestMode(cGameInterface::kIspyPanelShown));
    EXPECT_EQ(Text("gametext"), "");
}

// ---- map

TEST_F(InterfaceTest, TheDayMapShowsAvailableIconsAndHoverTextsForTheFirstFive)
{
    store->variables["global"]["CurDayName"] = "day1";
    for (int i = 1; i <= 7; ++i)
        store->variables["global"]["map" + std::to_string(i)] = "true";
    cTextManager::GetInstance()->AddText(cNameId("map_description"), cNameId("day1"), cNameId("map5"), u"Cellar");
    cTextManager::GetInstance()->AddText(cNameId("map_description"), cNameId("day1"), cNameId("map6"), u"Tower");
    BuildGui();
    ASSERT_NE(gui->GetMap(), nullptr);
    EXPECT_FALSE(Find("map_button")->FindChild("map_day_1")->IsVisible());
    cSceneObject* map3 = gui->GetMap()->FindChild("map3");
    EXPECT_TRUE(map3->IsVisible());
    EXPECT_EQ(gui->GetAvailableMapIcon(2), map3);
    EXPECT_EQ(gui->GetAvailableMapIcon(7), nullptr);

    gui->OpenMap(true);
    // The icons lie at x 110 i from the map button's 800, y 300.
    PointAt(800 - 800 + 5 * 110 + 50, 350);
    Step(0.016f);
    EXPECT_EQ(gui->GetHoveredMapIcon(), "map5");
    PointAt(6 * 110 + 50, 350);
    Step(0.016f);
    EXPECT_EQ(gui->GetHoveredMapIcon(), "");
    EXPECT_FALSE(gui->HasCursorText());

    store->variables["global"]["map2"] = "false";
    gui->SetMapIcon(2, true);
    EXPECT_EQ(store->variables["global"]["map2"], "true");
    gui->SetMapIcon(2, false);
    EXPECT_FALSE(gui->GetMap()->FindChild("map2")->IsVisible());
    EXPECT_EQ(store->variables["global"]["map2"], "false");
}

TEST_F(InterfaceTest, AMapOffTheScreenDescribesNoIconAndAJourneyKeepsItsButton)
{
    store->variables["global"]["CurDayName"] = "day1";
    store->variables["global"]["map5"] = "true";
    cTextManager::GetInstance()->AddText(cNameId("map_description"), cNameId("day1"), cNameId("map5"), u"Cellar");
    BuildGui();
    gui->OpenMap(true);
    PointAt(5 * 110 + 50, 350);
    Step(0.016f);
    ASSERT_EQ(gui->GetHoveredMapIcon(), "map5");

    // The way the game goes by the map: the button is only disabled until
    // the next location takes over, and it stays with its map.
    LocationSeams().gameInterface.EnableMapButton(false);
    EXPECT_FALSE(Find("map_button")->IsEnabled());
    EXPECT_TRUE(Find("map_button")->IsVisible());
    LocationSeams().gameInterface.EnableMapButton(true);
    EXPECT_TRUE(Find("map_button")->IsEnabled());

    // Hidden with its button, the map leaves no label under the mouse.
    gui->SetButtonState("map_button", false);
    Step(0.5f);
    ASSERT_FALSE(Find("map_button")->IsVisible());
    Step(0.016f);
    EXPECT_EQ(gui->GetHoveredMapIcon(), "");
    EXPECT_FALSE(gui->HasCursorText());
}

TEST_F(InterfaceTest, HideSavesTheFourButtonsAndShowMovesTheInterfaceForward)
{
    BuildGui();
    gui->SetButtonState("goals", false);
    gui->FlushFades();
    gui->Hide();
    EXPECT_EQ(store->buttonStates, (std::array<uint8_t, 4>{1, 1, 0, 1}));
    gui->Show();
    EXPECT_FLOAT_EQ(gui->GetTransform().GetLocalMatrix()(3, 2), -100.0f);
}

TEST_F(InterfaceTest, AnIconOfTheCurrentLocationStaysDisabledAndTheMouseTestSeesButtonsAndIcons)
{
    store->variables["global"]["CurDayName"] = "day1";
    BuildGui();
    cGameLocation* here = Build("loc3");
    game->SetCurrentLocation(here);
    gui->SetMapIcon(3, true);
    cSceneObject* icon = gui->GetMap()->FindChild("map3");
    EXPECT_TRUE(icon->IsVisible());
    EXPECT_FALSE(icon->IsEnabled());
    gui->SetMapIcon(4, true);
    EXPECT_TRUE(gui->GetMap()->FindChild("map4")->IsEnabled());

    PointAt(150, 50); // diary
    scene->GetRoot()->UpdateWorldState(false, false);
    EXPECT_TRUE(gui->IsMouseOver());
    PointAt(4 * 110 + 50, 350); // map4, enabled
    EXPECT_TRUE(gui->IsMouseOver());
    PointAt(3 * 110 + 50, 350); // map3, disabled
    EXPECT_FALSE(gui->IsMouseOver());
    game->SetCurrentLocation(nullptr);
}

// ---- effects

TEST_F(InterfaceTest, EffectsSpawnStopAndAMissingTemplateLeavesNoChild)
{
    std::vector<std::string> boxes;
    platform::SetMessageBoxesHeadless(true);
    platform::SetMessageBoxHook([&](platform::MessageBoxIcon, const std::string& caption, const std::string& text) {
        boxes.push_back(caption + ": " + text);
    });
    BuildGui();
    EXPECT_EQ(gui->SpawnEffect("spark", {10, 20, 0}, true, 1.0f), 1);
    EXPECT_EQ(gui->SpawnEffect("no_such", {0, 0, 0}, false, 1.0f), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Message: Can't found particles effect named no_such!");
    EXPECT_EQ(gui->FindChild("part_2"), nullptr);
    EXPECT_EQ(gui->SpawnEffect("spark", {0, 0, 0}, false, 1.0f), 2);
    ASSERT_NE(gui->FindChild("part_2"), nullptr);

    gui->StopEffect(1);
    gui->StopEffect(99); // no such record
    for (int i = 0; i < 200 && gui->FindChild("part_1"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Flume_Update();
        Flume_DelFinishedEmitterGroups();
        Step(0.016f);
    }
    EXPECT_EQ(gui->FindChild("part_1"), nullptr);
    platform::SetMessageBoxHook(nullptr);
    platform::SetMessageBoxesHeadless(false);
}

// ---- fades

TEST_F(InterfaceTest, FadesRunTheirTimeAndFlushEndsThemAtOnce)
{
    BuildGui();
    cSceneObject* thing = Find("diary");
    gui->QueueFade(true, thing);
    Step(0.15f);
    EXPECT_TRUE(thing->IsVisible());
    EXPECT_NEAR(thing->GetTransform().GetLocalColor().a, 0.5f, 0.01f);
    Step(0.2f);
    EXPECT_FALSE(thing->IsVisible());
    EXPECT_FLOAT_EQ(thing->GetTransform().GetLocalColor().a, 1.0f);

    gui->QueueFade(false, thing);
    gui->QueueFade(true, Find("goals"));
    gui->FlushFades();
    EXPECT_TRUE(thing->IsVisible());
    EXPECT_FALSE(Find("goals")->IsVisible());
    EXPECT_FALSE(gui->HasPendingFade("diary", false));

    gui->QueueFade(true, gui->GetMap() ? gui->GetMap() : Find("map_button")->GetChildList().GetChild(0));
    gui->RemoveFadesUnder(Find("map_button"));
    EXPECT_FALSE(gui->HasPendingFade("day1", true));
}

// ---- cursor

TEST_F(InterfaceTest, TheCursorLabelPictureAndHeldNameAreCleared)
{
    BuildGui();
    gui->SetCursorText("inventory", "inventory", "key");
    gui->SetCursorText("", "", "");
    EXPECT_FALSE(gui->HasCursorText());
    cGSceneItemRef empty;
    gui->SetCursorPicture(empty);
    EXPECT_FALSE(gui->HasCursorPicture());
    gui->SetHeldItemName("lamp");
    EXPECT_EQ(gui->GetHeldItemName(), "lamp");
    gui->GetInventory().Pick(nullptr);
    EXPECT_EQ(gui->GetHeldItemName(), "");
}

// ---- the open minigame

TEST_F(InterfaceTest, AMinigameDeletedWhileOpenIsForgotten)
{
    BuildGui();
    auto* minigame = new cWindow(cNameId("mg"), scene->GetRoot());
    gui->SetOpenMinigame(minigame);
    // What the minigame base's destructor does.
    NotifyMinigameDeleted(minigame);
    delete minigame;
    EXPECT_EQ(gui->GetOpenMinigame(), nullptr);
    gui->SetMinigameMode(true);
    GiveBoxes(gui);
    int closes = 0;
    InterfaceLinks().ClosePanelLocation = [&] { ++closes; };
    ClickAt(550, 50);
    EXPECT_EQ(closes, 1);
}

TEST_F(InterfaceTest, TheExitButtonHidesTheOpenMinigame)
{
    BuildGui();
    auto* minigame = new cWindow(cNameId("mg"), scene->GetRoot());
    minigame->Show();
    gui->SetOpenMinigame(minigame);
    gui->OnExitClick(nullptr);
    EXPECT_EQ(gui->GetOpenMinigame(), nullptr);
    EXPECT_NE(minigame->GetState(), cWindow::kWorking);
    delete minigame;
}

} // namespace
