/*
 * Calls the game's script functions from Lua run in the location "den" and checks what they leave
 * behind: fields of the progress store, the interface's strip and flights, windows, files and log
 * lines. Much of this is laid out in tables that RunCases works through, giving each case a new
 * store while the den and the game are shared, so a case has to undo what it changes there.
 * Messages about bad names are expected to carry the script line, which makes the line breaks in
 * front of a call part of the expectation.
 */
#include "script_fixture.h"

#include "game_scene/source/profile_manager.h"
#include "sources/achievements.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"
#include "tests/game/game_interface_fixture.h"
#include "tests/resource_man/resource_test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace script_test;

namespace {

// One row of a table. The name shows in the trace of a failure, prepare runs once the store has
// been renewed, the code has to run without a Lua error, and check looks at the outcome. A check
// may run more Lua of its own, in which case the code can be empty.
struct cCase {
    const char* name;
    std::function<void()> prepare; // may be empty
    std::string code;
    std::function<void()> check;
};

class GameFunctions : public ScriptTest {
protected:
    // Each case starts from a fresh store, in the den; an interface there
    // is built afresh from that store.
    void RunCases(const std::vector<cCase>& cases)
    {
        for (const cCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The old interface lands its flights in the old store.
            const bool withInterface = mGame->GetInterface() != nullptr;
            // The flag above is taken first, because after this call there is no interface left to
            // ask.
            mGame->GetInterfaceLink().DeleteWindow();
            mStore = std::make_unique<cGameProgress>();
            mStore->OnLoaded();
            if (withInterface)
                InstallInterface();
            mCalls.clear();
            if (c.prepare)
                c.prepare();
            // A failed assertion here leaves RunCases and not the test: the remaining cases are
            // skipped, but the lines after the call still run.
            ASSERT_EQ(Lua(mDen, c.code), "");
            c.check();
        }
    }
    // What the case noted, in order.
    std::vector<std::string> mCalls;
};

TEST_F(GameFunctions, FlowEventsAndVariables)
{
    // A location to go to: a description without a script.
    Scene("attic", "<object name=\"bg\" marker=\"background\" " + location_test::At(0, 0, 50) + "/>\n");
    // Built after the attic was written, so the cases can name both locations while just the den
    // is loaded.
    BuildDen();
    // Result gives text back, so the id is compared as text too.
    const std::string denId = std::to_string(mDen->GetId());
    // Optional so that a case can start capturing in its prepare step and stop in its check. Lines
    // logged by the cases between are then not counted.
    std::optional<LogCapture> log;
    RunCases({
        {"the mouse lock is on without an argument", nullptr, "game_mouse_lock(false) game_mouse_lock()",
         [&] { EXPECT_TRUE(mGame->IsMouseLocked()); }},
        {"and off with false", nullptr, "game_mouse_lock(true) game_mouse_lock(false)",
         [&] { EXPECT_FALSE(mGame->IsMouseLocked()); }},
        {"a loaded location gives its id", nullptr, "result = game_get_location('den')",
         [&] { EXPECT_EQ(Result(mDen, "result = game_get_location('den')"), denId); }},
        {"a location not loaded gives its name back", nullptr, "",
         [&] {
             // The type is joined to the value so that one comparison proves both: a string
             // "attic" gives "stringattic", where a numeric id would begin with "number".
             EXPECT_EQ(Result(mDen, "result = type(game_get_location('attic')) .. game_get_location('attic')"),
                       "stringattic");
         }},
        {"a missing variable reads empty and is created", nullptr, "result = game_get_var('s', 'v')",
         [&] {
             // count() does not insert, so finding 1 shows that the read in the script created the
             // entry. This has to come before the check below sets the same variable.
             EXPECT_EQ(mStore->variables["s"].count("v"), 1u);
             EXPECT_EQ(Result(mDen, "game_set_var('s', 'v', 'x') result = game_get_var('s', 'v')"), "x");
         }},
        {"game_map resets exactly map1 to map5 before the map updates", [&] { InstallInterface(); },
         "game_set_var('global', 'map3', 'true') game_set_var('global', 'map6', 'true') game_map('day1')",
         [&] {
             // map3 was set to true and the other four were not set at all, yet all five must now
             // read "false".
             for (const char* name : {"map1", "map2", "map3", "map4", "map5"})
                 EXPECT_EQ(mStore->variables["global"][name], "false") << name;
             EXPECT_EQ(mStore->variables["global"]["map6"], "true");
             // The interface shows the day's map after the reset: map3 hidden,
             // map6 shown.
             cGameInterface* gui = cGameInterface::Get();
             ASSERT_NE(gui->GetMap(), nullptr);
             EXPECT_EQ(gui->GetMap()->GetName(), cNameId("day1"));
             EXPECT_FALSE(gui->GetMap()->FindChild("map3")->IsVisible());
             EXPECT_TRUE(gui->GetMap()->FindChild("map6")->IsVisible());
             // RunCases installs a new interface for the next case if it finds one, so it is
             // removed here to let the cases below run without it.
             mGame->GetInterfaceLink().DeleteWindow();
         }},
        {"the panel keeps the four stored buttons", nullptr,
         "game_update_panel('goals', true) game_update_panel('diary', true) game_update_panel('other', true)",
         [&] {
             // "goals" and "diary" set the last two entries, while "other" names no stored button
             // and changes nothing.
             EXPECT_EQ(mStore->buttonStates, (std::array<uint8_t, 4>{0, 0, 1, 1}));
         }},
        {"tasks are added once and removed once", nullptr,
         "game_add_task('a') game_add_task('b') game_add_task('a') game_remove_task('a') game_remove_task('zz')",
         [&] { EXPECT_EQ(mStore->tasks, std::vector<std::string>{"b"}); }},
        {"a task the text tables lack is added and said with the script line",
         [&] {
             // Just "sweep" gets a text. The correct name therefore has to stay silent, and the
             // single log entry must be about "swep".
             cTextManager::GetInstance()->AddText(cNameId("tasks"), cNameId("tasks"), cNameId("sweep"), u"Sweep");
             log.emplace();
         },
         "game_add_task('sweep') game_add_task('swep')",
         [&] {
             // Lua shortens the chunk's name in the place.
             EXPECT_EQ(log->Count("game_add_task: no text tasks/tasks/swep in the text tables ([string "), 1u)
                 << log->All();
             EXPECT_EQ(log->Count("]:1): the task's line in the goals stays empty"), 1u) << log->All();
             EXPECT_EQ(log->Entries().size(), 1u) << log->All();
             // Stops capturing before the next case, but after the last failure message that reads
             // the log.
             log.reset();
             EXPECT_EQ(mStore->tasks, (std::vector<std::string>{"sweep", "swep"}));
         }},
        {"game_location_run refuses a location with neither a description nor a script; the den stays",
         [&] {
             // A new store names no location. The den is entered here so that the check can tell
             // whether the refused call left it alone.
             mStore->currentLocation = "den";
             log.emplace();
         },
         "game_location_run('atic')",
         [&] {
             // One line names it, and where the script asked for it.
             EXPECT_EQ(log->Count("game_location_run: no location 'atic' (no scene description, no script atic.lua) "
                                  "([string \"game_location_run('atic')\"]:1): the player stays where they are"),
                       1u)
                 << log->All();
             EXPECT_EQ(log->Entries().size(), 1u) << log->All();
             log.reset();
             EXPECT_EQ(mStore->currentLocation, "den");
             EXPECT_EQ(mGame->GetCurrentLocation(), mDen);
             EXPECT_FALSE(mDen->IsCloseRequested());
         }},
        {"game_location_run closes the location shown and forgets it", nullptr, "game_location_run('attic')",
         [&] {
             EXPECT_EQ(mStore->currentLocation, "attic");
             // The game forgets the den at once, but closing it is merely requested: the object
             // still exists and can be asked on the next line.
             EXPECT_EQ(mGame->GetCurrentLocation(), nullptr);
             EXPECT_TRUE(mDen->IsCloseRequested());
         }},
        {"with nothing in play yet (a new game's first location) the main menu opens again instead",
         [&] {
             // The case above left the game without a current location and the new store names
             // none either, so setting the playing flag completes the state of a game just begun.
             // This case depends on its place in the table.
             mGame->SetPlaying(true);
             log.emplace();
         },
         "game_location_run('atic')",
         [&] {
             EXPECT_EQ(
                 log->Count("game_location_run: no location 'atic' (no scene description, no script atic.lua) "
                            "([string \"game_location_run('atic')\"]:1): nothing is in play, the main menu opens"),
                 1u)
                 << log->All();
             log.reset();
             EXPECT_FALSE(mGame->IsPlaying());
             EXPECT_EQ(mStore->currentLocation, "");
             // The menu is loaded in the background, so the loaders have to finish before it can
             // be seen.
             SettleLoaders();
             EXPECT_TRUE(mGame->GetMainMenuLink().IsVisible());
         }},
    });
}

TEST_F(GameFunctions, ItemsAndTheInventory)
{
    BuildDen();
    // Once an interface exists here, RunCases replaces it for each case, so every case starts with
    // a strip built from an empty store.
    cWindow* gui = InstallInterface();
    ASSERT_NE(gui, nullptr);
    // The interface's own strip and flights, as the case left them.
    auto strip = [] { return &cGameInterface::Get()->GetInventory(); };
    // The interface is looked up on each call, since the one installed above is gone by the time a
    // case runs.
    auto flights = [] {
        std::vector<std::string> flown;
        // Writes a flight as item, piece count and ten times the height of its target, cut to a
        // whole number: a target at 34.5 gives "y345".
        for (const cFlyingItem& flight : cGameInterface::Get()->GetFlyingItems())
            flown.push_back("fly " + flight.GetItem() + " " + std::to_string(flight.GetPayload()) + " y" +
                            std::to_string(int(flight.GetTarget().m[3][1] * 10)));
        return flown;
    };
    // The clicked object is where the pieces start to fly from, so the cases about flying need one
    // set.
    auto withSlot = [&] { mGame->SetClickedObject(mDen->FindChild("lamp")); };
    auto noFreeSlot = [&] {
        // Twelve different items with one piece each occupy the whole strip, so a thirteenth kind
        // finds no slot to fly to.
        for (int i = 1; i <= 12; ++i)
            strip()->AddItem("thing" + std::to_string(i), 1);
        mGame->SetClickedObject(mDen->FindChild("lamp"));
    };
    RunCases({
        {"items found split the first at its #; no handler is stored", nullptr,
         "game_items_found('', 'key#key_gold#x', 'apple')",
         [&] {
             // Not running: the window goes at once and its items into the strip.
             EXPECT_EQ(cGameInterface::Get()->GetFoundItemsWindow(), nullptr);
             // The item is what stands before the first "#": "key#key_gold#x" arrives as one
             // "key", and the full text must not be counted as an item.
             EXPECT_EQ(strip()->GetCount("key"), 1);
             EXPECT_EQ(strip()->GetCount("apple"), 1);
             EXPECT_EQ(strip()->GetCount("key#key_gold#x"), 0);
             // The first argument was an empty handler name, for which no entry may be made.
             EXPECT_EQ(mStore->eventHandlers.count("on_items_acquired"), 0u);
         }},
        {"three pieces count while the third still flies",
         [&] {
             // Two pieces in the strip and one in flight add up to 3, so asking for 3 succeeds and
             // asking for 4 does not.
             strip()->AddItem("coin", 2);
             cGameInterface::Get()->AddFlyingItem("coin", 1, cMatrix(), cMatrix());
         },
         "result = game_in_inventory('coin', 3)",
         [&] {
             // Flags reach scripts as 1 and 0.
             EXPECT_EQ(Result(mDen, "result = game_in_inventory('coin', 3)"), "1");
             EXPECT_EQ(Result(mDen, "result = game_in_inventory('nail', 3)"), "0");
             EXPECT_EQ(Result(mDen, "result = game_in_inventory('coin', 4)"), "0");
         }},
        {"two pieces fly from the clicked object into the strip", withSlot, "game_update_inventory('coin', 2)",
         [&] {
             // Both pieces travel in a single flight with a count of 2, not in two flights.
             EXPECT_EQ(flights(), std::vector<std::string>{"fly coin 2 y345"});
             EXPECT_EQ(strip()->GetCount("coin"), 0) << "counted when it lands";
         }},
        {"with flying switched off they arrive at once", withSlot,
         "game_fly_enable(false) game_update_inventory('coin', 2)",
         [&] {
             EXPECT_TRUE(flights().empty());
             EXPECT_EQ(strip()->GetCount("coin"), 2);
         }},
        {"no free slot: the pieces arrive at once instead of flying nowhere", noFreeSlot,
         "game_update_inventory('coin', 2)",
         [&] {
             // The lamp was clicked, so a flight would have been possible; the full strip is what
             // prevents it.
             EXPECT_TRUE(flights().empty());
             EXPECT_EQ(mStore->itemCounts["coin"], 2) << "kept by the store while the strip is full";
         }},
        {"a count of 0 or less goes to the strip at once", [&] { strip()->AddItem("coin", 2); },
         "game_update_inventory('coin', -1)",
         [&] {
             EXPECT_TRUE(flights().empty());
             // Two pieces plus a count of -1 leave one.
             EXPECT_EQ(strip()->GetCount("coin"), 1);
         }},
        {"counts beyond what a slot holds are asked and given as the most it holds",
         [&] { strip()->AddItem("coin", kMaxItemCount); }, "",
         [&] {
             // Below 0 every count is held; beyond the most a slot holds none is.
             EXPECT_EQ(Result(mDen, "result = game_in_inventory('nail', -2147483648)"), "1");
             // Cut to 32 bits, 2^40 would become 0, and any strip holds 0 pieces. The answer "0"
             // shows that the count is limited instead of wrapped.
             EXPECT_EQ(Result(mDen, "result = game_in_inventory('coin', 2^40)"), "0");
             ASSERT_EQ(Lua(mDen, "game_update_inventory('nail', 2147483647)"), "");
             EXPECT_EQ(strip()->GetCount("nail"), kMaxItemCount);
             // 0/0 is not a number in Lua and has to leave the count where it was.
             ASSERT_EQ(Lua(mDen, "game_update_inventory('nail', 0/0)"), "");
             EXPECT_EQ(strip()->GetCount("nail"), kMaxItemCount);
             // A huge negative count empties the slot and stops at 0 instead of going below.
             ASSERT_EQ(Lua(mDen, "game_update_inventory('nail', -1e300)"), "");
             EXPECT_EQ(strip()->GetCount("nail"), 0);
         }},
        {"hidden-object targets are added once", nullptr, "game_add_items('a', 'b', 'a')",
         [&] {
             // The targets keep the order of the call, and the second "a" adds nothing.
             EXPECT_EQ(mStore->itemTargets, (std::list<std::string>{"a", "b"}));
             EXPECT_TRUE(mStore->searchChanged);
         }},
    });
    // The game still points at the lamp from the cases above, so the pointer is cleared before the
    // den goes away.
    mGame->SetClickedObject(nullptr);
}

TEST_F(GameFunctions, ItemCountsGoToTheStoreWithoutAnInterface)
{
    BuildDen();
    // An object is clicked just as in the flying cases, but without an interface there is nothing
    // to fly to, so the three pieces are counted in the store at once.
    mGame->SetClickedObject(mDen->FindChild("lamp"));
    ASSERT_EQ(Lua(mDen, "game_update_inventory('coin', 3)"), "");
    EXPECT_EQ(mStore->itemCounts["coin"], 3);
    mGame->SetClickedObject(nullptr);
}

TEST_F(GameFunctions, MoviesAchievementsAndDialogues)
{
    Write("dialog.xml", "<dialog><place name=\"den\"><talk name=\"talk\"><line name=\"ann\" text=\"Hi\"/></talk>"
                        "</place></dialog>");
    BuildDen();
    std::string achievements = cProfileManager::GetInstance()->GetFolderPath() + "AchivList.bin";
    std::replace(achievements.begin(), achievements.end(), '\\', '/');
    // Ids left by an earlier run would stay in the list and spoil the byte comparison. The file is
    // removed again at the end for the same reason.
    std::filesystem::remove(achievements);
    // Empty until one case's prepare step fills it. The case before that one thus runs without any
    // manager, and its dialogue ends at once. It is declared outside the table so that the manager
    // outlives the prepare step.
    std::unique_ptr<cDialogueManager> dialogues; // the current player while it lives
    RunCases({
        {"a movie while the location is hidden is only recorded, with its handler", nullptr,
         "game_movie('intro_movie', 'den.after_movie')",
         [&] {
             EXPECT_EQ(mStore->pendingMovie, "intro_movie");
             EXPECT_EQ(mStore->eventHandlers["on_movie_played"], "den.after_movie");
             // The den was built but not run, so it is not visible and the movie has to wait in
             // the store.
             EXPECT_FALSE(mGame->GetMovieWindow()->IsVisible());
         }},
        {"an achievement is recorded once", nullptr, "game_add_achiev(7) game_add_achiev(7) game_add_achiev(9)",
         [&] {
             std::ifstream file(achievements, std::ios::binary);
             std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
             // No first list, then the second with 7 and 9.
             const std::vector<char> expected = {0, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};
             EXPECT_EQ(bytes, expected);
         }},
        {"a dialogue the manager lacks ends at once, so the script goes on", [&] { mStore->eventHandlers.clear(); },
         "game_add_dialog('talk', 'den.on_timer', 'lamp')",
         [&] {
             // The handler was stored and used up within the same call, since no dialogue will
             // come to raise the event later.
             EXPECT_EQ(mStore->eventHandlers["on_dialog_end"], ""); // used
             EXPECT_TRUE(mStore->dialogueQueue.empty());
         }},
        {"a dialogue the manager holds is queued once and hides its objects",
         [&] { dialogues = std::make_unique<cDialogueManager>(); },
         "game_add_dialog('talk', '', 'lamp') game_add_dialog('talk', '')",
         [&] {
             // The second call for the same dialogue does not queue it again.
             EXPECT_EQ(mStore->dialogueQueue, std::list<std::string>{"talk"});
             EXPECT_FALSE(mDen->FindChild("lamp")->IsVisible());
             // The den is shared by the cases, so the lamp is shown again for those that follow.
             mDen->RestoreHiddenObjects();
         }},
        {"comics pages are queued with their handler", nullptr, "game_comics_run('den.on_exit', 'p1', 'p2')",
         [&] {
             EXPECT_EQ(mStore->comicsPages, (std::list<std::string>{"p1", "p2"}));
             EXPECT_EQ(mStore->eventHandlers["on_end_comics"], "den.on_exit");
         }},
    });
    std::filesystem::remove(achievements);
}

TEST_F(GameFunctions, AMissingSoundIsLoggedOncePerNameWithTheScriptLine)
{
    BuildDen();
    const std::string missing = location_test::RunName("no_such_sound"), other = location_test::RunName("nor_this");
    LogCapture log;
    ASSERT_EQ(Lua(mDen, "game_sound('" + missing + "')\ngame_sound('" + missing + "')\ngame_sound('" + other + "')"),
              "");
    EXPECT_EQ(log.Count("Sound: '" + missing + "' not found ("), 1u) << log.All();
    EXPECT_EQ(log.Count("Sound: '" + other + "' not found ("), 1u) << log.All();
    EXPECT_EQ(log.Count("]:3)"), 1u) << "the line of the call: " << log.All();
}

TEST_F(GameFunctions, MusicAmbientMoviesAndComicsTheContentLacksAreLoggedWithTheScriptLine)
{
    // Registered by name only: nothing here reads them.
    Write("tune.wav", "RIFF");
    Write("clip.ogv", "OggS");
    BuildDen();
    // A missing sound is said once per name.
    const std::string tune = location_test::RunName("no_such_tune"), wind = location_test::RunName("no_such_wind");
    const struct {
        std::string call;
        std::string said; // empty: nothing is logged
    } cases[] = {
        {"loc_music(id, '" + tune + "')", "Sound: '" + tune + "' not found ("},
        {"loc_ambient(id, '" + wind + "', 4, 9)", "Sound: '" + wind + "' not found ("},
        {"game_movie('no_such_clip')", "game_movie: no movie 'no_such_clip' ("},
        {"game_comics_run('', 'no_such_page')", "game_comics_run: no page 'no_such_page' (no scene description) ("},
        {"game_comics_run('', 'den')", ""},
        {"loc_music(id, '')", ""}, // stops the music
        {"loc_music(id, 'tune')", ""},
        {"game_movie('clip')", ""},
    };
    for (const auto& c : cases) {
        // A capture per case keeps a message from being counted for the calls that follow it.
        LogCapture log;
        ASSERT_EQ(Lua(mDen, "\n" + c.call), "") << c.call;
        if (c.said.empty()) {
            // A valid call is checked for the three complaints and not for an empty log, so
            // unrelated lines do not fail it.
            EXPECT_EQ(log.Count("not found"), 0u) << c.call << ": " << log.All();
            EXPECT_EQ(log.Count("no movie"), 0u) << c.call << ": " << log.All();
            EXPECT_EQ(log.Count("no page"), 0u) << c.call << ": " << log.All();
            continue;
        }
        EXPECT_EQ(log.Count(c.said), 1u) << c.call << ": " << log.All();
        EXPECT_EQ(log.Count("]:2"), 1u) << c.call << ": the line of the call: " << log.All();
    }
}

TEST_F(GameFunctions, ADialogueTheFileLacksEndsAtOnceAndSaysWhere)
{
    // The elements are called location and dialogue here instead of place and talk, and "talk"
    // must still be found under "den" below.
    Write("dialog.xml", "<dialog><location name=\"den\"><dialogue name=\"talk\"><line name=\"ann\" text=\"Hi\"/>"
                        "</dialogue></location></dialog>");
    BuildDen();
    cDialogueManager dialogues;
    LogCapture log;
    ASSERT_EQ(Lua(mDen, "\ngame_add_dialog('tlak', 'den.on_timer')"), "");
    EXPECT_TRUE(mStore->dialogueQueue.empty());
    EXPECT_EQ(mStore->eventHandlers["on_dialog_end"], ""); // its handler ran
    EXPECT_EQ(log.Count("game_add_dialog: no dialogue 'tlak' of the location 'den' in dialog.xml ("), 1u) << log.All();
    EXPECT_EQ(log.Count("]:2): it ends at once"), 1u) << log.All();
    // The one it holds is queued without a word.
    log.Clear();
    // The same manager does hold this one, which shows that the earlier refusal was about the name
    // and not the file.
    ASSERT_EQ(Lua(mDen, "game_add_dialog('talk', '')"), "");
    EXPECT_EQ(mStore->dialogueQueue, std::list<std::string>{"talk"});
    EXPECT_EQ(log.Count("game_add_dialog"), 0u) << log.All();
}

TEST_F(GameFunctions, AMovieOverAVisibleLocationPlays)
{
    BuildDen();
    // Running the den makes it visible, which is what lets the movie start now instead of being
    // left in the store.
    mDen->Run();
    ASSERT_EQ(Lua(mDen, "game_movie('intro_movie', 'den.after')"), "");
    EXPECT_TRUE(mGame->GetMovieWindow()->IsVisible());
    EXPECT_EQ(mStore->eventHandlers["on_movie_played"], "den.after");
    // Takes the movie off the screen before the fixture is torn down.
    mGame->GetMovieWindow()->Hide();
}

TEST_F(GameFunctions, SavedObjectFlagsOfALocationNeverVisited)
{
    BuildDen();
    // den_zoom is not loaded and has no saved states. The call builds it to record them, then
    // changes the two entries named here; "ghost" is not among its objects and still gets one.
    ASSERT_EQ(Lua(mDen, "game_obj_visible('den_zoom', true, 'box', 'ghost')"), "");
    // Built once to record its states, then gone; the den stays current.
    EXPECT_EQ(mGame->GetCurrentLocation(), mDen);
    EXPECT_EQ(mGame->FindLocation("den_zoom"), nullptr);
    ASSERT_TRUE(mStore->HasObjectStates("den_zoom"));
    EXPECT_TRUE(mStore->objectStates["den_zoom"]["box"].visible);
    EXPECT_TRUE(mStore->objectStates["den_zoom"]["ghost"].visible); // a new entry
    // The states exist by now, so giving loc_enable a location's name instead of an id changes the
    // saved entry.
    ASSERT_EQ(Lua(mDen, "loc_enable('den_zoom', true, 'box')"), "");
    EXPECT_TRUE(mStore->objectStates["den_zoom"]["box"].enabled);
    // A name no location has is said, and nothing is saved under it.
    for (const char* function : {"game_obj_visible", "game_obj_enable", "loc_enable"}) {
        LogCapture log;
        ASSERT_EQ(Lua(mDen, std::string("\n") + function + "('den_zoomm', true, 'box')"), "") << function;
        EXPECT_FALSE(mStore->HasObjectStates("den_zoomm")) << function;
        EXPECT_EQ(log.Count(std::string(function) + ": no location 'den_zoomm' (no scene description"), 1u)
            << log.All();
        EXPECT_EQ(log.Count("]:2): nothing is recorded"), 1u) << log.All();
        // This wording differs from the refusal above. It would come from an attempt to build the
        // location, which must not be made for an unknown name.
        EXPECT_EQ(log.Count("has no scene description"), 0u) << "not built: " << log.All();
    }
}

} // namespace
