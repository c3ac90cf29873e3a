#include "tests/game/message_recorder.h"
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
        mGui->SetButtonState(c.name, false);
        EXPECT_FALSE(element->IsEnabled());
        EXPECT_TRUE(mGui->HasPendingFade(c.element, true));
        mGui->FlushFades();
        EXPECT_FALSE(element->IsVisible());
        mGui->SetButtonState(c.name, true);
        EXPECT_TRUE(element->IsVisible());
        EXPECT_TRUE(element->IsEnabled());
        EXPECT_TRUE(mGui->HasPendingFade(c.element, false));
        mGui->FlushFades();
    }
    // "exit" touches only the menu button; unknown names nothing.
    mGui->SetButtonState("exit", false);
    EXPECT_FALSE(Find("menu")->IsEnabled());
    EXPECT_FALSE(Find("exit")->IsVisible());
    mGui->SetButtonState("nonsense", false);
    // Switching the hint on refills the charge.
    mStore->hintCharge = 0.0f;
    mGui->SetButtonState("hint", true);
    EXPECT_FLOAT_EQ(mStore->hintCharge, 0.999f);
}

TEST_F(InterfaceTest, MapButtonOffStillOpensTheMap)
{
    BuildGui();
    mGui->OpenMap(false); // the saved states opened it at construction
    mClips.Stop();
    mGui->SetButtonState("map_button", false);
    EXPECT_TRUE(mGui->TestMode(cGameInterface::kMapOpen));
    EXPECT_FALSE(Find("map_button")->IsEnabled());
    EXPECT_TRUE(Played("open"));
    mClips.Stop();
    mGui->SetButtonState("map", false);
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kMapOpen));
}

TEST_F(InterfaceTest, MinigameModeShowsExitAndSkipAndHidesHint1)
{
    BuildGui();
    mGui->SetMinigameMode(true);
    EXPECT_TRUE(Find("exit")->IsVisible());
    EXPECT_TRUE(Find("exit")->IsEnabled());
    EXPECT_TRUE(Find("skip")->IsVisible());
    EXPECT_FALSE(Find("hint1")->IsVisible());
    mGui->SetMinigameMode(false);
    EXPECT_FALSE(Find("exit")->IsVisible());
    EXPECT_TRUE(Find("hint1")->IsVisible());
}

TEST_F(InterfaceTest, BagClicksToggleTheStripAndMenuAndExitCallTheGame)
{
    BuildGui();
    ClickAt(350, 50); // the bag
    EXPECT_TRUE(mGui->TestMode(cGameInterface::kInventoryShown));
    EXPECT_TRUE(Played("show_inv_panel"));
    ClickAt(350, 50);
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kInventoryShown));
    EXPECT_TRUE(Played("hide_inv_panel"));

    mGui->SetMinigameMode(true);
    mGame->SetMinigameActive(true);
    GiveBoxes(mGui);
    // A zoom minigame's panel: the game's close of it puts the plain cursor back.
    mGame->ShowPanelText("mg", "mg_start", "about");
    SetGameCursorName("active");
    ClickAt(550, 50); // exit, no minigame open: the game closes the panel location
    EXPECT_EQ(GetGameCursorName(), "cursor");
    EXPECT_FALSE(mGame->IsMinigameActive());
    EXPECT_FALSE(Find("exit")->IsVisible());

    ClickAt(50, 50); // menu: the game's menu window is built and shown
    EXPECT_TRUE(UpdateUntil([&] { return mGame->GetGameMenuLink().GetWindow() != nullptr; }));
}

TEST_F(InterfaceTest, TheStripStaysWhileTheSearchPanelShowsAndThePanelPlaysOnce)
{
    BuildGui();
    mGui->ShowIspyPanel(true);
    mGui->ShowIspyPanel(true);
    EXPECT_EQ(PlayCount("show_ispy_panel"), 1);
    mGui->ShowInventoryStrip(true);
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kInventoryShown));
    mClips.Stop();
    Find("gametext")->GetProperties().SetString("text", "found");
    mGui->ShowIspyPanel(false);
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kIspyPanelShown));
    EXPECT_EQ(Text("gametext"), "");
}

// ---- map

// Every icon is described, the story's sixth (the tower) as the first five.
TEST_F(InterfaceTest, TheDayMapShowsAvailableIconsAndTheirHoverTexts)
{
    mStore->variables["global"]["CurDayName"] = "day1";
    for (int i = 1; i <= 7; ++i)
        mStore->variables["global"]["map" + std::to_string(i)] = "true";
    cTextManager::GetInstance()->AddText(cNameId("map_description"), cNameId("day1"), cNameId("map5"), u"Cellar");
    cTextManager::GetInstance()->AddText(cNameId("map_description"), cNameId("day1"), cNameId("map6"), u"Tower");
    BuildGui();
    ASSERT_NE(mGui->GetMap(), nullptr);
    EXPECT_FALSE(Find("map_button")->FindChild("map_day_1")->IsVisible());
    cSceneObject* map3 = mGui->GetMap()->FindChild("map3");
    EXPECT_TRUE(map3->IsVisible());
    EXPECT_EQ(mGui->GetAvailableMapIcon(2), map3);
    EXPECT_EQ(mGui->GetAvailableMapIcon(7), nullptr);

    mGui->OpenMap(true);
    // The icons lie at x 110 i from the map button's 800, y 300.
    PointAt(800 - 800 + 5 * 110 + 50, 350);
    Step(0.016f);
    EXPECT_EQ(mGui->GetHoveredMapIcon(), "map5");
    PointAt(6 * 110 + 50, 350);
    Step(0.016f);
    EXPECT_EQ(mGui->GetHoveredMapIcon(), "map6");
    EXPECT_EQ(mGui->GetCursorText(), u"Tower");
    PointAt(512, 700); // off every icon
    Step(0.016f);
    EXPECT_EQ(mGui->GetHoveredMapIcon(), "");
    EXPECT_FALSE(mGui->HasCursorText());

    mStore->variables["global"]["map2"] = "false";
    mGui->SetMapIcon(2, true);
    EXPECT_EQ(mStore->variables["global"]["map2"], "true");
    mGui->SetMapIcon(2, false);
    EXPECT_FALSE(mGui->GetMap()->FindChild("map2")->IsVisible());
    EXPECT_EQ(mStore->variables["global"]["map2"], "false");
}

// The map stays as the player left it: a started or loaded game keeps it
// closed, a search panel or a minigame gives back what it closed, and a
// location reached opens it only when the player had it open. Only a new
// icon opens it by itself; an icon given again at a load does not.
TEST_F(InterfaceTest, TheMapStaysAsThePlayerLeftIt)
{
    mStore->variables["global"]["CurDayName"] = "day1";
    mStore->variables["global"]["map1"] = "true";
    BuildGui();
    auto open = [&] { return mGui->TestMode(cGameInterface::kMapOpen); };
    auto panel = [&] {
        mGui->ShowIspyPanel(true);
        EXPECT_FALSE(open());
        mClips.Stop();
        mGui->ShowIspyPanel(false);
        mClips.Stop();
    };
    EXPECT_FALSE(open()) << "the stored map button opened the map";
    mGui->OnLocationRun();
    EXPECT_FALSE(open()) << "a loaded game's first location opened the map";
    mGui->SetMapIcon(1, true);
    EXPECT_FALSE(open()) << "an icon given again opened the map";

    mGui->OnMapClick(nullptr);
    ASSERT_TRUE(open());
    panel();
    EXPECT_TRUE(open()) << "the panel did not give the open map back";
    mGui->OnLocationRun();
    EXPECT_TRUE(open());

    mGui->OnMapClick(nullptr);
    ASSERT_FALSE(open());
    panel();
    EXPECT_FALSE(open()) << "the panel opened the map the player closed";
    mGui->OnLocationRun();
    EXPECT_FALSE(open()) << "the next location opened the map the player closed";
    mStore->buttonStates = {1, 1, 1, 1};
    mGame->OnProgressLoaded(*mStore);
    EXPECT_FALSE(open()) << "a load opened the map";

    mGui->SetMapIcon(2, true);
    EXPECT_TRUE(open()) << "a new icon did not show itself";
}

TEST_F(InterfaceTest, AMapOffTheScreenDescribesNoIconAndAJourneyKeepsItsButton)
{
    mStore->variables["global"]["CurDayName"] = "day1";
    mStore->variables["global"]["map5"] = "true";
    cTextManager::GetInstance()->AddText(cNameId("map_description"), cNameId("day1"), cNameId("map5"), u"Cellar");
    BuildGui();
    mGui->OpenMap(true);
    PointAt(5 * 110 + 50, 350);
    Step(0.016f);
    ASSERT_EQ(mGui->GetHoveredMapIcon(), "map5");

    // The way the game goes by the map: the button is only disabled until
    // the next location takes over, and it stays with its map.
    mGui->EnableMapButton(false);
    EXPECT_FALSE(Find("map_button")->IsEnabled());
    EXPECT_TRUE(Find("map_button")->IsVisible());
    mGui->EnableMapButton(true);
    EXPECT_TRUE(Find("map_button")->IsEnabled());

    // Closed for a search panel or a minigame, it takes its label along.
    mGui->ShowIspyPanel(true);
    EXPECT_EQ(mGui->GetHoveredMapIcon(), "");
    EXPECT_FALSE(mGui->HasCursorText());
    Step(0.5f);
    mClips.Stop(); // the panel's clip is over
    mGui->ShowIspyPanel(false);
    Step(0.5f);
    Step(0.016f);
    ASSERT_EQ(mGui->GetHoveredMapIcon(), "map5");

    // Hidden with its button, the map leaves no label under the mouse.
    mGui->SetButtonState("map_button", false);
    Step(0.5f);
    ASSERT_FALSE(Find("map_button")->IsVisible());
    Step(0.016f);
    EXPECT_EQ(mGui->GetHoveredMapIcon(), "");
    EXPECT_FALSE(mGui->HasCursorText());
}

// A search or a minigame hides the diary while it runs; leaving then keeps
// the states the scripts asked for, so a loaded game gets its diary back.
TEST_F(InterfaceTest, HideKeepsTheStoredButtonsAndShowMovesTheInterfaceForward)
{
    BuildGui();
    mStore->buttonStates = {1, 1, 0, 1};
    mGui->SetButtonState("diary", false);
    mGui->FlushFades();
    ASSERT_FALSE(Find("diary")->IsVisible());
    mGui->Hide();
    EXPECT_EQ(mStore->buttonStates, (std::array<uint8_t, 4>{1, 1, 0, 1}));
    mGui->Show();
    EXPECT_FLOAT_EQ(mGui->GetTransform().GetLocalMatrix()(3, 2), -100.0f);
}

TEST_F(InterfaceTest, AnIconOfTheCurrentLocationStaysDisabledAndTheMouseTestSeesButtonsAndIcons)
{
    mStore->variables["global"]["CurDayName"] = "day1";
    BuildGui();
    cGameLocation* here = Build("loc3");
    mGame->SetCurrentLocation(here);
    mGui->SetMapIcon(3, true);
    cSceneObject* icon = mGui->GetMap()->FindChild("map3");
    EXPECT_TRUE(icon->IsVisible());
    EXPECT_FALSE(icon->IsEnabled());
    mGui->SetMapIcon(4, true);
    EXPECT_TRUE(mGui->GetMap()->FindChild("map4")->IsEnabled());

    PointAt(150, 50); // diary
    mScene->GetRoot()->UpdateWorldState(false, false);
    EXPECT_TRUE(mGui->IsMouseOver());
    PointAt(4 * 110 + 50, 350); // map4, enabled
    EXPECT_TRUE(mGui->IsMouseOver());
    PointAt(3 * 110 + 50, 350); // map3, disabled
    EXPECT_FALSE(mGui->IsMouseOver());
    mGame->SetCurrentLocation(nullptr);
}

// ---- effects

TEST_F(InterfaceTest, EffectsSpawnStopAndAMissingTemplateLeavesNoChild)
{
    cMessageRecorder recorder;
    const std::vector<std::string>& boxes = recorder.messages;
    BuildGui();
    EXPECT_EQ(mGui->SpawnEffect("spark", {10, 20, 0}, true, 1.0f), 1);
    EXPECT_EQ(mGui->SpawnEffect("no_such", {0, 0, 0}, false, 1.0f), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Message|Can't found particles effect named no_such!");
    EXPECT_EQ(mGui->FindChild("part_2"), nullptr);
    EXPECT_EQ(mGui->SpawnEffect("spark", {0, 0, 0}, false, 1.0f), 2);
    ASSERT_NE(mGui->FindChild("part_2"), nullptr);
    // A number kept for a loader thread's script is skipped by the next
    // effect and taken later by the one started under it.
    const int32_t reserved = mGui->ReserveEffectId();
    EXPECT_EQ(reserved, 3);
    EXPECT_EQ(mGui->SpawnEffect("spark", {0, 0, 0}, false, 1.0f), 4);
    EXPECT_TRUE(mGui->SpawnEffectAs(reserved, "spark", {0, 0, 0}, false, 1.0f));
    EXPECT_NE(mGui->FindChild("part_3"), nullptr);
    EXPECT_FALSE(mGui->SpawnEffectAs(mGui->ReserveEffectId(), "no_such", {0, 0, 0}, false, 1.0f));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(mGui->FindChild("part_5"), nullptr);

    mGui->StopEffect(1);
    mGui->StopEffect(99); // no such record
    for (int i = 0; i < 200 && mGui->FindChild("part_1"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Flume_Update();
        Flume_DelFinishedEmitterGroups();
        Step(0.016f);
    }
    EXPECT_EQ(mGui->FindChild("part_1"), nullptr);
}

// ---- fades

TEST_F(InterfaceTest, FadesRunTheirTimeAndFlushEndsThemAtOnce)
{
    BuildGui();
    cSceneObject* thing = Find("diary");
    mGui->QueueFade(true, thing);
    Step(0.15f);
    EXPECT_TRUE(thing->IsVisible());
    EXPECT_NEAR(thing->GetTransform().GetLocalColor().a, 0.5f, 0.01f);
    Step(0.2f);
    EXPECT_FALSE(thing->IsVisible());
    EXPECT_FLOAT_EQ(thing->GetTransform().GetLocalColor().a, 1.0f);

    mGui->QueueFade(false, thing);
    mGui->QueueFade(true, Find("goals"));
    mGui->FlushFades();
    EXPECT_TRUE(thing->IsVisible());
    EXPECT_FALSE(Find("goals")->IsVisible());
    EXPECT_FALSE(mGui->HasPendingFade("diary", false));

    mGui->QueueFade(true, mGui->GetMap() ? mGui->GetMap() : Find("map_button")->GetChildList().GetChild(0));
    mGui->RemoveFadesUnder(Find("map_button"));
    EXPECT_FALSE(mGui->HasPendingFade("day1", true));
    // An object's own fade goes with it, not only those under it.
    mGui->QueueFade(true, Find("goals"));
    mGui->RemoveFadesUnder(Find("goals"));
    EXPECT_FALSE(mGui->HasPendingFade("goals", true));
}

TEST_F(InterfaceTest, ALocationDeletedWhileItFadesTakesItsFadesAlong)
{
    BuildGui();
    cGameLocation* location = Build("hall");
    ASSERT_NE(location->FindObject("thing"), nullptr);
    mGui->QueueFade(true, location);
    mGui->QueueFade(true, location->FindObject("thing"));
    mGui->QueueFade(false, Find("diary"));
    delete location;
    EXPECT_FALSE(mGui->HasPendingFade("hall", true));
    EXPECT_FALSE(mGui->HasPendingFade("thing", true));
    EXPECT_TRUE(mGui->HasPendingFade("diary", false));
    // The fades left touch only live objects.
    Step(0.5f);
    EXPECT_FALSE(mGui->HasPendingFade("diary", false));
}

// ---- cursor

TEST_F(InterfaceTest, TheCursorLabelPictureAndHeldNameAreCleared)
{
    BuildGui();
    mGui->SetCursorText("inventory", "inventory", "key");
    mGui->SetCursorText("", "", "");
    EXPECT_FALSE(mGui->HasCursorText());
    cGSceneItemRef empty;
    mGui->SetCursorPicture(empty);
    EXPECT_FALSE(mGui->HasCursorPicture());
    mGui->SetHeldItemName("lamp");
    EXPECT_EQ(mGui->GetHeldItemName(), "lamp");
    mGui->GetInventory().Pick(nullptr);
    EXPECT_EQ(mGui->GetHeldItemName(), "");
}

// ---- the open minigame

TEST_F(InterfaceTest, AMinigameDeletedWhileOpenIsForgotten)
{
    BuildGui();
    auto* minigame = new cWindow(cNameId("mg"), mScene->GetRoot());
    mGui->SetOpenMinigame(minigame);
    // What the minigame base's destructor does.
    mGui->OnMinigameDeleted(minigame);
    delete minigame;
    EXPECT_EQ(mGui->GetOpenMinigame(), nullptr);
    mGui->SetMinigameMode(true);
    GiveBoxes(mGui);
    mGame->ShowPanelText("mg", "mg_start", "about");
    SetGameCursorName("active");
    ClickAt(550, 50);
    EXPECT_EQ(GetGameCursorName(), "cursor") << "the exit went to the game, not to the minigame";
}

TEST_F(InterfaceTest, TheExitButtonHidesTheOpenMinigame)
{
    BuildGui();
    auto* minigame = new cWindow(cNameId("mg"), mScene->GetRoot());
    minigame->Show();
    mGui->SetOpenMinigame(minigame);
    mGui->OnExitClick(nullptr);
    EXPECT_EQ(mGui->GetOpenMinigame(), nullptr);
    EXPECT_NE(minigame->GetState(), cWindow::kWorking);
    delete minigame;
}

} // namespace
