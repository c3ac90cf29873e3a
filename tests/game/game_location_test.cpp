#include "location_fixture.h"
#include "game_interface_fixture.h"
#include "game_object_fixture.h"

#include "basic/source/text_manager.h"
#include "sources/game_cursor.h"
#include "sources/game_text.h"
#include "sources/interface/game_interface.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/location/ispy_list.h"

#include <functional>
#include <thread>

using namespace location_test;

namespace {

class GameLocationTest : public LocationTest {
protected:
    // The hall: a background, a door behind a chest that overlaps it, a
    // visible but disabled ghost in front of both, and a back button.
    void WriteHall()
    {
        Scene("hall", "<object name=\"bg\" marker=\"background\" " + At(0, 0, 50) +
                          "/>\n"
                          "<object name=\"door\" " +
                          At(100, 100, 10) +
                          "/>\n"
                          "<object name=\"chest\" " +
                          At(150, 100, 5) +
                          "/>\n"
                          "<object name=\"ghost\" " +
                          At(100, 100, 1) +
                          "/>\n"
                          "<object name=\"if\"><object name=\"note\"/></object>\n"
                          "<object name=\"if_key\"/>\n");
        Write("hall.lua", kTraceScript);
        Scene("gui", interface_test::GuiScene());
    }
    void TearDown() override
    {
        delete mGui;
        LocationTest::TearDown();
    }
    // The in-game interface over the hall, its elements without boxes.
    cGameInterface* Gui()
    {
        if (!mGui)
            mGui = new cGameInterface(cNameId("gui"), mScene->GetRoot());
        return mGui;
    }
    // The search of the interface with those targets in the current location.
    cIspyManager* SearchFor(std::initializer_list<const char*> names)
    {
        mStore->ispyTargets.assign(names.begin(), names.end());
        mStore->searchChanged = true;
        cIspyManager* search = Gui()->GetIspySearch();
        search->Update(0.016f);
        return search;
    }

    cGameInterface* mGui = nullptr;
};

TEST_F(GameLocationTest, BuiltFromItsDescriptionRunsTheScriptOnLoadRunAndStop)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    EXPECT_EQ(Trace(hall), "load:" + std::to_string(hall->GetId()) + ";");
    EXPECT_NE(hall->GetId(), 0);
    EXPECT_EQ(hall->GetBackground(), hall->FindChild("bg"));
    EXPECT_EQ(hall->GetRoots(), std::vector<cSceneObject*>{hall});
    EXPECT_EQ(cGameLocation::GetTopLocation(), hall);
    // AddRoot disabled the children and hid the visible "if_" ones.
    EXPECT_FALSE(hall->FindChild("door")->IsEnabled());
    EXPECT_FALSE(hall->FindChild("if_key")->IsVisible());
    EXPECT_EQ(mStore->locations.count("hall"), 1u);

    ClearTrace(hall);
    mStore->locations["hall"].onExit = "on_exit";
    hall->Run();
    EXPECT_EQ(Trace(hall), "run;");
    EXPECT_EQ(hall->GetState(), cWindow::kAppearing);
    EXPECT_FALSE(hall->FindByPath("if\\note")->IsVisible());

    hall->Stop();
    hall->Stop(); // once only
    EXPECT_EQ(Trace(hall), "run;stop;exit;");
    EXPECT_EQ(hall->GetState(), cWindow::kDisappearing);
}

TEST_F(GameLocationTest, AClickPicksTheNearestPickableObjectAndCallsTheClickHandler)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    for (const char* name : {"door", "chest", "bg"})
        hall->SetObjectEnabled(true, name);
    hall->SetObjectVisible(true, "ghost"); // visible, still disabled
    mStore->locations["hall"].onClick = "on_click";
    mStore->locations["hall"].onMouseUp = "on_up";
    RunToWorking(hall);
    ClearTrace(hall);

    // Door (z 10) and chest (z 5) overlap at 160; the ghost (z 1) is
    // disabled and never taken.
    Click(160, 150, hall);
    EXPECT_EQ(hall->GetUnderMouse(), hall->FindChild("chest"));
    EXPECT_EQ(hall->GetPressed(), hall->FindChild("chest"));
    Click(120, 150, hall);
    EXPECT_EQ(Trace(hall), "click:" + std::to_string(hall->GetId()) +
                               ":chest;up:chest;click:" + std::to_string(hall->GetId()) + ":door;up:door;");

    // With an item held the inventory handler gets the item's name, and the
    // item is dropped unless the script locked the mouse.
    Gui()->SetHeldItemName("key");
    mStore->locations["hall"].onInventory = "on_use";
    ClearTrace(hall);
    Click(160, 150, hall);
    EXPECT_EQ(Trace(hall), "use:chest:key;up:chest;");
    EXPECT_EQ(Gui()->GetHeldItemName(), "") << "dropped";
}

TEST_F(GameLocationTest, NoPickWhileNotInteractiveOrOverTheInterface)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    hall->SetObjectEnabled(true, "door");
    mStore->locations["hall"].onClick = "on_click";
    hall->Run(); // appearing: not interactive
    ClearTrace(hall);
    Click(120, 150, hall);
    EXPECT_EQ(Trace(hall), "");

    RunToWorking(hall);
    ClearTrace(hall);
    // The interface's menu button under the mouse.
    cSceneObject* menu = Gui()->FindByMarker("menu");
    GiveBox(menu, 1000.0f);
    mScene->GetRoot()->UpdateWorldState(false, false);
    Click(120, 150, hall);
    EXPECT_EQ(Trace(hall), "");
    // The search takes the press before the script sees it.
    menu->SetVisible(false);
    SearchFor({"door"});
    Click(120, 150, hall);
    EXPECT_TRUE(mStore->ispyTargets.empty()) << "the door was found";
    EXPECT_EQ(Trace(hall), "");

    // A minigame over the location takes the hovered object's cursor away.
    PointAt(120, 150);
    Frame(false, hall);
    ASSERT_EQ(GetGameCursorName(), "active");
    mGame->SetMinigameActive(true);
    Frame(false, hall);
    EXPECT_EQ(GetGameCursorName(), "cursor");
    mGame->SetMinigameActive(false);
}

// However the hover ends with the pointer held still (an item taken up
// over the object, a jump onto the inventory strip, a minigame over a
// location that had stopped taking input, a search begun under it), the
// hovered object's cursor goes; a cursor chosen since stays. Back over the
// object, it comes again.
TEST_F(GameLocationTest, TheHoveredObjectsCursorGoesWithTheHover)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    hall->SetObjectEnabled(true, "door");
    RunToWorking(hall);
    cSceneObject* strip = Gui()->FindByPath("inv_panel\\clip_rect");
    ASSERT_TRUE(strip);
    GiveBox(strip);
    mScene->GetRoot()->UpdateWorldState(false, false);

    const struct {
        const char* what;
        std::function<void()> takeOver, giveBack;
        const char* cursor;
    } cases[] = {
        {"an item taken up", [&] { Gui()->SetHeldItemName("key"); }, [&] { Gui()->SetHeldItemName(""); }, "cursor"},
        {"the inventory strip", [&] { PointAt(50, 650); }, [] {}, "cursor"},
        {"the location stops taking input, then a minigame",
         [&] {
             hall->SetState(cWindow::kAppearing);
             Frame(false, hall);
             hall->SetState(cWindow::kWorking);
             mGame->SetMinigameActive(true);
         },
         [&] { mGame->SetMinigameActive(false); }, "cursor"},
        {"a dialogue's cursor chosen meanwhile",
         [&] {
             SetGameCursor("dialog");
             mGame->SetMinigameActive(true);
         },
         [&] {
             mGame->SetMinigameActive(false);
             ResetGameCursor();
         },
         "dialog"},
        {"a search begun meanwhile, then a minigame",
         [&] {
             SearchFor({"chest"});
             mGame->SetMinigameActive(true);
         },
         [&] {
             mGame->SetMinigameActive(false);
             Gui()->GetIspySearch()->ClearPanel();
         },
         "cursor"},
    };
    for (const auto& c : cases) {
        PointAt(120, 150);
        Frame(false, hall);
        ASSERT_EQ(GetGameCursorName(), "active") << c.what;
        c.takeOver();
        Frame(false, hall);
        Frame(false, hall);
        EXPECT_EQ(GetGameCursorName(), c.cursor) << c.what;
        c.giveBack();
        PointAt(120, 150);
        Frame(false, hall);
        EXPECT_EQ(GetGameCursorName(), "active") << c.what << ": over the object again";
        PointAt(-500, -500);
        Frame(false, hall);
    }
}

TEST_F(GameLocationTest, StateIsStoredAndABuiltAgainLocationRestoresItWithoutLoading)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    hall->SetObjectVisible(false, "door");
    hall->SetObjectEnabled(true, "chest");
    delete hall;
    ASSERT_EQ(mStore->objectStates.count("hall"), 1u);
    EXPECT_FALSE(mStore->objectStates["hall"]["door"].visible);
    EXPECT_TRUE(mStore->objectStates["hall"]["chest"].enabled);

    mStore->locationRoots["hall"] = {"if", "missing"};
    hall = Build("hall");
    EXPECT_EQ(Trace(hall), ""); // no second onLoadLocation
    EXPECT_FALSE(hall->FindChild("door")->IsVisible());
    EXPECT_TRUE(hall->FindChild("chest")->IsEnabled());
    EXPECT_EQ(hall->GetRoots(), (std::vector<cSceneObject*>{hall, hall->FindChild("if")}));
}

TEST_F(GameLocationTest, MissingObjectsAreLoggedAndTestsAnswerFalse)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    hall->SetObjectVisible(true, "nothing");
    EXPECT_EQ(hall->FadeObject(true, "nothing"), nullptr);
    EXPECT_FALSE(hall->IsObjectVisible("nothing"));
    EXPECT_FALSE(hall->IsObjectEnabled("nothing"));
    // A path reaches below the roots' children.
    EXPECT_TRUE(hall->IsObjectVisible("if\\note"));
}

TEST_F(GameLocationTest, TheTimerFiresOnceAndAPendingHandlerRunsOnStop)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    RunToWorking(hall);
    ClearTrace(hall);
    cLocationRecord& record = mStore->locations["hall"];
    record.timerHandler = "on_timer";
    record.timerDelay = "1";
    hall->SetTimerRemaining(0.02f);
    mScene->Update(0.016f);
    EXPECT_EQ(Trace(hall), "");
    mScene->Update(0.016f);
    EXPECT_EQ(Trace(hall), "timer;");
    EXPECT_TRUE(record.timerDelay.empty());
    mScene->Update(0.016f);
    EXPECT_EQ(Trace(hall), "timer;");

    record.timerHandler = "on_timer";
    ClearTrace(hall);
    hall->Stop();
    EXPECT_EQ(Trace(hall), "timer;stop;");
    EXPECT_EQ(record.timerDelay, std::string(1, '\xFF'));
    EXPECT_TRUE(record.timerHandler.empty());
}

TEST_F(GameLocationTest, AZoomOpensFromTheRecordAndClosesOnAClickBesideItsBackground)
{
    WriteHall();
    Scene("hall_zoom", "<object name=\"bg\" marker=\"background\" " + At(300, 300, 0) +
                           "/>\n<object name=\"back\" marker=\"back\" visible=\"false\"/>\n");
    Write("hall_zoom.lua", kTraceScript);
    Open();
    cGameLocation* hall = Build("hall");
    RunToWorking(hall);
    mStore->locations["hall"].openZoom = "hall_zoom";
    mScene->Update(0.016f);
    cGameLocation* zoom = hall->GetZoom();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetParent(), hall);
    EXPECT_EQ(zoom->GetSort(), 1);
    EXPECT_EQ(hall->GetInnermostZoom(), zoom);
    EXPECT_TRUE(zoom->FindChild("back")->IsVisible());
    GiveBox(zoom->GetBackground());
    mScene->Update(0.016f);
    mScene->Update(0.016f);
    ASSERT_EQ(zoom->GetState(), cWindow::kWorking);

    // The hall passes the input on while its zoom is open.
    Click(350, 350, zoom); // on the background
    EXPECT_EQ(zoom->GetState(), cWindow::kWorking);
    Click(10, 10, zoom); // beside it
    EXPECT_EQ(zoom->GetState(), cWindow::kDisappearing);
    EXPECT_TRUE(mStore->locations["hall"].openZoom.empty());
    EXPECT_NE(Trace(zoom).find("stop;"), std::string::npos);
    // Hidden, then deleted by its parent; the parent forgets it.
    for (int i = 0; i < 3 && hall->GetZoom(); ++i)
        mScene->Update(0.016f);
    EXPECT_EQ(hall->GetZoom(), nullptr);
    EXPECT_EQ(hall->FindChild("hall_zoom"), nullptr);
}

TEST_F(GameLocationTest, QuickPressesDuringASearchStartTheClickPenalty)
{
    // The pause before the presses passes on a clock of the test's own.
    cManualCounter clock;
    cWin32Data::GetInstance()->SetCounter(&clock);
    struct RealClockAgain {
        ~RealClockAgain() { cWin32Data::GetInstance()->SetCounter(nullptr); }
    } realClockAgain;
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    RunToWorking(hall);
    ASSERT_TRUE(SearchFor({"door"})->HasTargets());
    clock.ms += 520;
    // The first press after a pause counts 0; the sixth quick one is over
    // the limit of 4.
    for (int press = 1; press <= 6; ++press) {
        EXPECT_FALSE(mGame->IsCursorFrozen()) << press;
        Click(500, 500, hall);
        EXPECT_EQ(hall->GetMisclickCount(), press - 1);
    }
    EXPECT_EQ(mGame->GetPenaltyElapsed(), 0.0f);
    // Frozen, the location takes no more presses.
    mGame->Update(0.1f);
    Click(500, 500, hall);
    EXPECT_EQ(hall->GetMisclickCount(), 5);
}

TEST_F(GameLocationTest, HiddenObjectListsTakeGroupsOfTheSameWord)
{
    Scene("attic", "<object name=\"cup\" ispy=\"1\"/>\n<object name=\"mug\" ispy=\"3\"/>\n"
                   "<object name=\"box\"><object name=\"pen\" ispy=\"2\"/></object>\n"
                   "<object name=\"plain\"/>\n");
    Open();
    // cup and mug show the same word; pen has no text entry of its own.
    const cNameId ispy("ispy");
    cTextManager::GetInstance()->AddText(ispy, ispy, cNameId("cup"), u"cup");
    cTextManager::GetInstance()->AddText(ispy, ispy, cNameId("mug"), u"cup");
    cGameLocation* attic = Build("attic");

    const std::vector<cIspyGroup> groups = CollectIspyGroups(attic);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].text, u"");
    EXPECT_EQ(groups[0].weight, 2);
    EXPECT_EQ(groups[1].text, u"cup");
    EXPECT_EQ(groups[1].weight, 3);
    EXPECT_EQ(groups[1].candidates.size(), 2u);

    // More asked than there are groups: every group, each candidate enabled.
    attic->GenerateIspyList(5);
    std::vector<std::string> targets(mStore->ispyTargets.begin(), mStore->ispyTargets.end());
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"cup", "mug", "pen"}));
    EXPECT_TRUE(attic->FindByPath("box\\pen")->IsEnabled());
    EXPECT_TRUE(mStore->searchChanged);

    // Again: every group already listed, nothing appended.
    mStore->searchChanged = false;
    attic->GenerateIspyList(5);
    EXPECT_EQ(mStore->ispyTargets.size(), 3u);
    EXPECT_FALSE(mStore->searchChanged);

    attic->FindChild("cup")->SetVisible(false);
    attic->RestartIspy();
    EXPECT_TRUE(attic->FindChild("cup")->IsVisible());
}

TEST_F(GameLocationTest, FadesGoThroughTheInterfaceWhenItExists)
{
    WriteHall();
    Open();
    cGameLocation* hall = Build("hall");
    // Without an interface: at once, colour white.
    hall->FadeObject(true, "door");
    EXPECT_FALSE(hall->FindChild("door")->IsVisible());

    Gui();
    cSceneObject* chest = hall->FindChild("chest");
    chest->SetEnabled(true);
    hall->HideForDialogue("chest");
    EXPECT_FALSE(chest->IsEnabled());
    EXPECT_TRUE(chest->IsVisible()); // until the fade ends
    EXPECT_EQ(chest->GetTransform().GetLocalColor(), (cColor{0, 1, 1, 1}));
    hall->FadeObject(true, "door"); // already hidden: nothing
    hall->RestoreHiddenObjects();
    EXPECT_TRUE(chest->IsEnabled());
    std::vector<std::pair<cSceneObject*, bool>> fades;
    for (const cGameInterface::Fade& fade : Gui()->GetFades()) {
        if (IsBelow(fade.object, Gui()))
            continue; // the interface's own buttons
        EXPECT_FLOAT_EQ(fade.remaining, 0.3f);
        fades.emplace_back(fade.object, fade.hide);
    }
    EXPECT_EQ(fades, (std::vector<std::pair<cSceneObject*, bool>>{{chest, true}}));
}

} // namespace

namespace {

TEST_F(LocationTest, AmbientSoundsLoopWithoutAPauseAndPlayOnceAfterIt)
{
    sound_test::TestSound wind("amb_wind", sound_test::PatternWav(4410));
    sound_test::TestSound drip("amb_drip", sound_test::PatternWav(4410));
    Scene("yard", "");
    Open();
    cGameLocation* yard = Build("yard");
    cSndGroup& effects = cSnd::GetInstance()->GetEffects();

    // The name is taken in lower case; the same sound again keeps one record.
    yard->AddAmbient("AMB_Wind", 0.0f, 0.0f);
    yard->AddAmbient("amb_wind", 0.0f, 0.0f);
    ASSERT_EQ(yard->GetAmbients().GetSounds().size(), 1u);
    EXPECT_TRUE(effects.IsPlaying(wind.Handle()));

    yard->AddAmbient("amb_drip", 1.0f, 2.0f);
    const float pause = yard->GetAmbients().GetSounds()[1].pause;
    EXPECT_GE(pause, 1.0f);
    EXPECT_LE(pause, 2.0f);
    yard->Update(pause - 0.5f);
    EXPECT_FALSE(effects.IsPlaying(drip.Handle()));
    yard->Update(0.6f);
    EXPECT_TRUE(effects.IsPlaying(drip.Handle()));

    // Removal by exact name, then all at once.
    yard->RemoveAmbient("AMB_WIND");
    EXPECT_EQ(yard->GetAmbients().GetSounds().size(), 2u);
    yard->RemoveAmbient("amb_wind");
    cSnd::GetInstance()->Update(0.0f); // stopped channels leave the group
    EXPECT_FALSE(effects.IsPlaying(wind.Handle()));
    yard->RemoveAmbient("");
    cSnd::GetInstance()->Update(0.0f);
    EXPECT_TRUE(yard->GetAmbients().GetSounds().empty());
    EXPECT_FALSE(effects.IsPlaying(drip.Handle()));
}

} // namespace
