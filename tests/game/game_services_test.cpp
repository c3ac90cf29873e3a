/*
 * Drives a game and a scripted location, the den, through the services around a location: leaving,
 * new games, zooms, panel text, hints, the map, the cursor, start and loading. Many tests bring
 * the den to its working state, clear its trace, call a method of mGame and read the outcome from
 * mStore, Trace(mDen) and the windows. Loads run beside the test, so their windows and locations
 * are looked for after the queue is flushed or SettleLoaders returns. The two GameText tests use
 * no fixture and check UTF-8 decoding, one sequence at a time and then whole strings.
 */
#include "script_fixture.h"

#include "basic/source/text_manager.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/main_menu_base.h"
#include "script/source/script_resource.h"
#include "sources/game_cursor.h"
#include "sources/game_text.h"

using namespace script_test;

namespace {

class GameServices : public ScriptTest {
protected:
    // The den shown and working, with its zoom open.
    cGameLocation* DenWithZoom()
    {
        BuildDen();
        RunToWorking(mDen);
        // OpenZoom takes no argument, so the name of the zoom is put into the store before the
        // call.
        mStore->locations["den"].openZoom = "den_zoom";
        cGameLocation* zoom = mDen->OpenZoom();
        for (cSceneObject* child : zoom->GetChildList().GetChildren())
            location_test::GiveBox(child);
        return zoom;
    }
};

TEST_F(GameServices, GoingToTheMainMenuRecordsAndStopsTheLocationThenShowsTheMenu)
{
    cGameLocation* zoom = DenWithZoom();
    mGame->SetPlaying(true);
    // Emptied so that the states found below can come from leaving the location alone, not from
    // opening it.
    mStore->objectStates.clear();
    ClearTrace(mDen);
    mGame->GoToMainMenu();
    EXPECT_FALSE(mGame->IsPlaying());
    EXPECT_EQ(mGame->GetCurrentLocation(), nullptr);
    EXPECT_EQ(Trace(mDen), "stop;");
    EXPECT_TRUE(mStore->HasObjectStates("den"));
    EXPECT_TRUE(mStore->HasObjectStates("den_zoom"));
    (void)zoom;
    // The menu is built by a loader and shown.
    SettleLoaders();
    EXPECT_TRUE(mGame->GetMainMenuLink().IsVisible());
}

// The close command's first step; its end of the loop is one-way for a
// process, so the real-window test sees that part.
TEST_F(GameServices, LeavingForTheCloseCommandFlushesFadesThenStoresAndStopsTheLocation)
{
    DenWithZoom();
    InstallInterface();
    // A fade still running when the location goes: it ends before the
    // location's states are stored.
    cSceneObject* lamp = mDen->FindChild("lamp");
    // The lamp starts visible and must be stored as hidden. Had the states been taken before the
    // fade was ended, the stored value would still be true.
    lamp->SetVisible(true);
    cGameInterface::Get()->QueueFade(true, lamp);
    mStore->objectStates.clear();
    ClearTrace(mDen);
    mGame->LeaveLocation(true);
    EXPECT_FALSE(cGameInterface::Get()->HasPendingFade("lamp", true));
    EXPECT_FALSE(mStore->objectStates["den"]["lamp"].visible);
    EXPECT_EQ(Trace(mDen), "stop;");
    EXPECT_EQ(mGame->GetCurrentLocation(), nullptr);
    EXPECT_TRUE(mStore->HasObjectStates("den"));
}

TEST_F(GameServices, ANewGameCallsTheMainScriptOnceForAFreshProfileAndRebuildsTheStripFirst)
{
    // The counter is a Lua global, so each call of on_start_game stays visible to the test in the
    // script's state.
    Write("main.lua", "starts = 0\nfunction on_start_game() starts = starts + 1 end\n");
    Open();
    mGame.reset(); // the main script is taken when the game is made
    mGame = std::make_unique<cGame>();
    // This handle reaches the same Lua state the game calls into, which is what lets the counter
    // be read from here.
    cResourceHandle<cScriptResource> main("main");
    ASSERT_TRUE(main && main->GetState());
    auto starts = [&] {
        lua_State* lua = main->GetState()->GetLuaState();
        lua_getglobal(lua, "starts");
        const int n = int(lua_tointeger(lua, -1));
        // lua_getglobal pushed one value; popping it leaves the stack that the game shares as it
        // was.
        lua_pop(lua, 1);
        return n;
    };

    InstallInterface();
    // A count beyond what a slot holds: only the strip's rebuild brings it
    // into range.
    mStore->itemCounts["coin"] = kMaxItemCount + 5;
    mGame->StartNewGame();
    EXPECT_TRUE(mGame->IsPlaying());
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(mStore->itemCounts["coin"], kMaxItemCount) << "the strip was rebuilt while the interface was there";
    EXPECT_EQ(mGame->GetInterface(), nullptr); // the next load builds a new one

    mStore->currentLocation = "den";
    mGame->StartNewGame();
    EXPECT_EQ(starts(), 1); // not for a profile that has a location
}

TEST_F(GameServices, CloseLocationClosesOnlyZoomsAndRaisesItsEvent)
{
    cGameLocation* zoom = DenWithZoom();
    mStore->eventHandlers["on_done"] = "den.on_exit";
    ClearTrace(mDen);
    mGame->CloseLocation(mDen, "on_done");
    EXPECT_EQ(Trace(mDen), ""); // the top location is never closed this way
    // Raising an event empties its handler, so a handler still stored shows that the event was not
    // raised.
    EXPECT_EQ(mStore->eventHandlers["on_done"], "den.on_exit");

    mGame->CloseLocation(zoom, "on_done");
    EXPECT_TRUE(zoom->IsStopping());
    // The handler "den.on_exit" names the location before the dot and the function after it, so
    // the den gets the call although the zoom is what closes.
    EXPECT_EQ(Trace(mDen), "exit;");
    EXPECT_EQ(mStore->eventHandlers["on_done"], "");
}

TEST_F(GameServices, PanelTextShowsInTheGameTextLineUntilTheZoomCloses)
{
    cGameLocation* zoom = DenWithZoom();
    cWindow* gui = InstallInterface();
    cSceneObject* line = gui->GetChildList().FindByMarker(cNameId("gametext"));
    auto ispyPanel = [] { return cGameInterface::Get()->TestMode(cGameInterface::kIspyPanelShown); };
    // The text is filed under the same three names that ShowPanelText is given next: location,
    // group and key.
    cTextManager::GetInstance()->AddText(cNameId("den_zoom"), cNameId("mg_start"), cNameId("about"), u"Find it");

    EXPECT_TRUE(mGame->ShowPanelText("den_zoom", "mg_start", "about"));
    EXPECT_EQ(line->GetProperties().GetString("text"), "Find it");
    EXPECT_TRUE(mGame->IsPanelTextShown());
    EXPECT_TRUE(ispyPanel());
    // A key missing from the table shows the suffix alone, still placed.
    EXPECT_TRUE(ShowGameText("den_zoom", "mg_start", "missing", "!"));
    EXPECT_EQ(line->GetProperties().GetString("text"), "!");

    // Set to something other than "cursor", so that the reset made by closing the panel can be
    // seen.
    SetGameCursorName("active");
    EXPECT_TRUE(mGame->ClosePanelLocation());
    EXPECT_TRUE(zoom->IsStopping());
    EXPECT_FALSE(mGame->IsPanelTextShown());
    EXPECT_EQ(GetGameCursorName(), "cursor");
    EXPECT_EQ(line->GetProperties().GetString("text"), "");
    EXPECT_FALSE(ispyPanel());
    EXPECT_FALSE(mGame->ClosePanelLocation()); // no panel text any more
}

TEST_F(GameServices, AHintWhileAZoomMinigameShowsItsPanelWinsIt)
{
    BuildDen();
    RunToWorking(mDen);
    InstallInterface();
    // A full charge, so the hint can be used; winning the minigame must spend it down to 0.
    mStore->hintCharge = 1.0f;
    // An empty result means the script ran without an error. The call opens the zoom and leaves
    // "den.on_exit" to run when the minigame is won.
    ASSERT_EQ(Lua(mDen, "loc_game(id, 'den_zoom', 'den.on_exit')"), "");
    cGameLocation* zoom = mDen->GetZoom();
    ASSERT_NE(zoom, nullptr);
    ClearTrace(mDen);
    EXPECT_TRUE(mGame->UseHint());
    EXPECT_TRUE(zoom->IsStopping());
    EXPECT_EQ(Trace(mDen), "exit;"); // "on_minigame_won" ran
    EXPECT_EQ(mStore->hintCharge, 0.0f);
    EXPECT_FALSE(mGame->IsPanelTextShown());
}

TEST_F(GameServices, AMapButtonOfTheLocationShownOrWithoutASceneChangesNothing)
{
    BuildDen();
    RunToWorking(mDen);
    cSceneObject same(cNameId("map1"), nullptr);
    same.GetProperties().SetString("scene", "den");
    // This button gets no "scene" property, the second case that must change nothing.
    cSceneObject none(cNameId("map2"), nullptr);
    mStore->currentLocation = "den";
    mGame->OnMapButton(&same);
    mGame->OnMapButton(&none);
    EXPECT_EQ(mGame->GetCurrentLocation(), mDen);
    EXPECT_FALSE(mDen->IsCloseRequested());

    cSceneObject attic(cNameId("map3"), nullptr);
    attic.GetProperties().SetString("scene", "attic");
    mGame->OnMapButton(&attic);
    // The choice takes effect at once: the store names the attic, no location is current and the
    // den is asked to close. No update follows, so the attic itself need not exist.
    EXPECT_EQ(mStore->currentLocation, "attic");
    EXPECT_EQ(mGame->GetCurrentLocation(), nullptr);
    EXPECT_TRUE(mDen->IsCloseRequested());
}

TEST_F(GameServices, TheClickPenaltyFreezesUnderAWindowOfItsOwn)
{
    InstallInterface();
    mGame->FreezeCursor();
    // The window is not looked up until the queue has run, since it may be handed over there.
    mScene->FlushQueue();
    cSceneObject* freeze = mGame->GetInterface()->GetChildList().FindChild(cNameId("freeze_cursor"));
    ASSERT_NE(freeze, nullptr);
    EXPECT_TRUE(freeze->IsVisible());
    // The penalty clock starts at 0, which does not yet count as frozen; half a second puts it
    // above 0.
    mGame->Update(0.5f);
    EXPECT_TRUE(mGame->IsCursorFrozen());
}

TEST_F(GameServices, TheGameCursorChangesOnlyFromCursorOrActive)
{
    // The cursor name outlives a test, so it is kept here and put back at the end.
    const std::string before = GetGameCursorName();
    SetGameCursorName("menu");
    EXPECT_FALSE(SetGameCursor("hand")); // from start-up until the first reset
    EXPECT_EQ(GetGameCursorName(), "menu");
    // The first reset changes "menu" to "cursor" and returns true; the second finds nothing to
    // change and returns false. From "cursor" the change to "hand" is then allowed.
    EXPECT_TRUE(ResetGameCursor());
    EXPECT_FALSE(ResetGameCursor());
    EXPECT_TRUE(SetGameCursor("hand"));
    EXPECT_FALSE(SetGameCursor("hand"));
    EXPECT_FALSE(SetGameCursor("talk")); // not from "hand"
    EXPECT_EQ(GetGameCursorName(), "hand");
    SetGameCursorName(before);
}

TEST_F(GameServices, StartedWithNoOptionTheIntroWindowsQueueAndItsEndOpensTheMainMenu)
{
    // The three scenes are written before Open, and each holds one object, enough for its window
    // to be built.
    for (const char* intro : {"intro_1", "intro_2", "intro_3"})
        Scene(intro, "<object name=\"logo\"/>\n");
    Open();
    ASSERT_TRUE(mGame->Start({}));
    mScene->FlushQueue();
    auto* logos = dynamic_cast<cMainMenuBase*>(mScene->GetCamera()->GetChildList().FindChild(cNameId("logo_manager")));
    ASSERT_NE(logos, nullptr);
    // The names are collected in queue order, so the comparison checks the order of the windows as
    // well as which ones are there.
    std::vector<std::string> queued;
    for (cWindow* window : logos->GetQueue())
        queued.push_back(window->GetName().GetString());
    // No studio or additional splash in this content.
    EXPECT_EQ(queued, (std::vector<std::string>{"intro_1", "intro_2", "intro_3"}));
    EXPECT_FALSE(mGame->IsPlaying());

    // Fired by hand in place of waiting for the intro windows to play through.
    logos->FireEvent(cNameId("on_main_menu"));
    SettleLoaders();
    EXPECT_TRUE(mGame->GetMainMenuLink().IsVisible());
    EXPECT_EQ(mGame->GetMainMenuLink().GetWindow()->GetParent(), mScene->GetCamera());
}

TEST_F(GameServices, WhilePlayingAnUpdateLoadsTheStoredLocationThenShowsTheInterface)
{
    Open();
    InstallInterface();
    mGame->GetInterfaceLink().DeleteWindow(); // built again by the load
    mStore->eventHandlers["on_location_loaded"] = "den.on_exit";
    mStore->currentLocation = "den";
    mGame->Update(0.016f);
    EXPECT_FALSE(cSceneLoaderBase::IsLoading()); // not playing: nothing loads
    mGame->SetPlaying(true);
    mGame->Update(0.016f);
    // The load ends on its own time, so the loop polls for up to 500 turns of at least 2 ms, about
    // a second, and stops as soon as a location is current.
    for (int i = 0; i < 500 && !mGame->GetCurrentLocation(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        mGame->Update(0.016f);
    }
    SettleLoaders();
    cGameLocation* loaded = mGame->GetCurrentLocation();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetLocationName(), "den");
    EXPECT_NE(mGame->GetInterface(), nullptr);
    // Searched for rather than compared whole, because loading the den may leave entries of its
    // own in the trace.
    EXPECT_NE(Trace(loaded).find("exit;"), std::string::npos); // "on_location_loaded" ran in the den
}

TEST_F(GameServices, ANewGameAnswersWhatLocationsAskIt)
{
    // The old game goes first: assigning directly would build the new one while the old one still
    // existed.
    mGame.reset();
    mGame = std::make_unique<cGame>();
    BuildDen();
    RunToWorking(mDen);
    EXPECT_TRUE(mGame->IsInteractive());
    mGame->PlayMovie("intro_movie"); // a location is not played on while a movie shows
    EXPECT_FALSE(mGame->IsInteractive());
    mGame->GetMovieWindow()->Hide();
}

TEST_F(GameServices, AGameEndingWhileALinkLoadsLetsTheLoaderHandOverFirst)
{
    Open();
    mGame->GetMainMenuLink().Show(); // a loader thread builds "mainmenu"
    mGame.reset();                   // its hand-over must not reach a dead link
    EXPECT_FALSE(cSceneLoaderBase::IsLoading());
    // Runs whatever is still queued now that the game is gone; a hand-over left behind would reach
    // the dead link here.
    mScene->FlushQueue();
    // The fixture gets a game again, so its teardown finds one.
    mGame = std::make_unique<cGame>();
}

TEST(GameText, Utf8SequencesDecodeWithinTheirBytes)
{
    // Each row gives the bytes, how many may be read, the unit expected and the bytes used. For E2
    // 82 AC the unit is (0x2 << 12) | (0x02 << 6) | 0x2C = 0x20AC. A sequence that breaks off
    // gives U+FFFD and uses the bytes read up to the break, while a byte that cannot lead uses 0.
    const struct {
        std::string bytes;
        size_t available;
        char16_t unit;
        size_t used;
    } cases[] = {
        {"A", 1, u'A', 1},
        {"\xC3\xA9", 2, u'\xE9', 2},
        {"\xE2\x82\xAC", 3, u'\x20AC', 3},
        {"\xF0\x9F\x98\x80", 4, char16_t((0x1F << 6) | 0x18), 3}, // 4 + 6 + 6 bits of three bytes
        {"\x80", 1, u'\xFFFD', 0},                                // no lead byte
        {"\xE2\x82", 2, u'\xFFFD', 2},                            // cut short by the end
        {"\xC3", 1, u'\xFFFD', 1},
        {std::string("\xE2\0\xAC", 3), 3, u'\xFFFD', 1}, // cut short by a zero byte
    };
    for (const auto& c : cases) {
        char16_t unit = 0;
        EXPECT_EQ(DecodeUtf8Char(c.bytes.data(), c.available, unit), c.used) << c.bytes;
        EXPECT_EQ(unit, c.unit) << c.bytes;
    }
}

TEST(GameText, ConversionStopsAfterAnInvalidOrCutShortSequence)
{
    // In the third row the decoder uses three of the four bytes and gives 0x07D8; the 0x80 left
    // over cannot lead, so U+FFFD is added and the "z" is not reached. The last row needs its
    // explicit length to hold the zero, where conversion ends without a replacement.
    const struct {
        std::string text;
        std::u16string wide;
    } cases[] = {
        {"ab", u"ab"},
        {"caf\xC3\xA9", u"caf\xE9"},
        {"a\xF0\x9F\x98\x80z", std::u16string{u'a', char16_t((0x1F << 6) | 0x18), u'\xFFFD'}},
        {"ab\xE2\x82", u"ab\xFFFD"},
        {std::string("a\0b", 3), u"a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtf8ToWide(c.text), c.wide) << c.text;
}

} // namespace
