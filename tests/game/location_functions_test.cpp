/*
 * Runs short Lua snippets inside a location and checks both what comes back and what they leave
 * behind in the progress store, the scene and the game. A snippet that answers puts its value in
 * the global "result", which Result hands back as text, so a missing value reads "nil" and differs
 * from "0"; Lua runs one for its effects, and an empty string means it ran without an error.
 * Within a snippet "id" is the id of the location it runs in. State carries over between the calls
 * of one test, so many steps first clear records, fades, traces or loaders.
 */
#include "script_fixture.h"

#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"
#include "tests/resource_man/resource_test_support.h"

using namespace script_test;

namespace {

class LocationFunctions : public ScriptTest {
protected:
    void SetUp() override
    {
        // The base goes first because the den is built into the scene, game and store it prepares;
        // the den's id can be read only after that.
        ScriptTest::SetUp();
        BuildDen();
        mIdText = std::to_string(mDen->GetId());
    }
    std::string mIdText;
};

TEST_F(LocationFunctions, AnIdOfNoLoadedLocationDoesNothingAndReturnsNothing)
{
    // The last row differs from the others: its id is the den's own, and it is the object name
    // that finds nothing.
    const struct {
        const char* call;
    } cases[] = {{"loc_is_visible(999999, 'lamp')"},  {"loc_get_var(999999, 'v')"},
                 {"loc_mouse_over(999999)"},          {"loc_play_anim(999999, 'a')"},
                 {"loc_sub_loc(999999, 'den_zoom')"}, {"loc_get_alpha(id, 'none')"}};
    for (const auto& c : cases)
        EXPECT_EQ(Result(mDen, "result = " + std::string(c.call)), "nil") << c.call;
    // A deleted location's id stays dead.
    cGameLocation* zoom = new cGameLocation(cNameId("den_zoom"), mDen);
    // The id has to be copied out while the zoom exists; after the delete only the number is left
    // to ask with.
    const std::string zoomId = std::to_string(zoom->GetId());
    delete zoom;
    EXPECT_EQ(Result(mDen, "result = loc_is_enabled(" + zoomId + ")"), "nil");
}

TEST_F(LocationFunctions, ObjectsByIdAndRecordsByName)
{
    // Rows run in order on the same den, so each starts from what the one before left. The alpha
    // row relies on this too: the 0.25 it sets on the rug is read again after the loop.
    const struct {
        const char* name;
        std::string code;
        std::string expected;
    } cases[] = {
        {"shown objects count as visible",
         "loc_show(id, true, 'lamp', 'vase') result = loc_is_visible(id, 'lamp', 'vase')", "1"},
        {"one hidden object makes the answer false",
         "loc_show(id, false, 'vase') result = loc_is_visible(id, 'lamp', 'vase')", "0"},
        {"no objects is true", "result = loc_is_visible(id)", "1"},
        {"enabled objects", "loc_enable(id, true, 'lamp') result = loc_is_enabled(id, 'lamp', 'rug')", "0"},
        {"a variable of the location's name", "loc_set_var(id, 'v', 'x') result = game_get_var('den', 'v')", "x"},
        {"an object's property, created as text",
         "loc_set_obj_var(id, 'lamp', 'colour', 'red') "
         "result = loc_get_obj_var(id, 'lamp', 'colour')",
         "red"},
        {"loc_get_property wants exactly three arguments", "result = loc_get_property(id, 'lamp', 'colour', 1)", "nil"},
        {"alpha set on the object", "loc_set_alpha(id, 'rug', 0.25) result = loc_get_alpha(id, 'rug')", "1"},
        {"the object under the mouse, none yet", "result = loc_mouse_over(id)", ""},
        {"a hint by the location's name while it is not loaded",
         "loc_hint('attic', 'chest', 'key', 2, 'rope') result = 'done'", "done"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Result(mDen, c.code), c.expected) << c.name;
    // The alpha is the accumulated one: it shows after the world update.
    mScene->Update(0.0f);
    // No time has to pass for the new alpha to show: an update of zero length is enough to turn
    // the 1 read in the table into 0.25.
    EXPECT_EQ(Result(mDen, "result = loc_get_alpha(id, 'rug')"), "0.25");
}

TEST_F(LocationFunctions, HintRecordsTakeTheirItemPairs)
{
    // The outer list holds the records a call should add, the inner one the items of each. The
    // "or" call makes three records of one item from three names, where a plain hint with two
    // names makes one record of two; an empty outer list expects no record at all.
    const struct {
        const char* name;
        std::string code;
        std::vector<std::vector<std::pair<std::string, int>>> records; // items of each new record
        std::string target;
    } cases[] = {
        {"the last count may be left out", "loc_hint(id, 'chest', 'key', 2, 'rope')", {{{"key", 2}, {"rope", 1}}}, ""},
        {"a count of 0 leaves its place to the next item",
         "loc_hint(id, 'chest', 'key', 0, 'rope', 3)",
         {{{"rope", 3}}},
         ""},
        {"any of the pairs can lead",
         "loc_hint_or(id, 'chest', 'a', 1, 'b', 1, 'c')",
         {{{"a", 1}}, {{"b", 1}}, {{"c", 1}}},
         ""},
        {"a door hint names its target", "game_door_hint(id, 'door', 'attic', 'key', 1)", {{{"key", 1}}}, "attic"},
        {"no object: no record", "loc_hint(id, '', 'key', 1)", {}, ""},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that index r below counts only the records this row's call
        // added.
        mStore->hints.clear();
        ASSERT_EQ(Lua(mDen, c.code), "") << c.name;
        // This and the item count are asserted, not just expected: the loops index by the expected
        // sizes and would read past the end of a shorter list.
        ASSERT_EQ(mStore->hints.size(), c.records.size()) << c.name;
        for (size_t r = 0; r < c.records.size(); ++r) {
            const cHintRecord& record = mStore->hints[r];
            EXPECT_EQ(record.location, "den") << c.name;
            EXPECT_EQ(record.target, c.target) << c.name;
            ASSERT_EQ(record.GetItemCount(), c.records[r].size()) << c.name;
            for (size_t i = 0; i < c.records[r].size(); ++i) {
                EXPECT_EQ(record.items[i].name, c.records[r][i].first) << c.name;
                EXPECT_EQ(record.items[i].count, c.records[r][i].second) << c.name;
            }
        }
    }
    // By name, for a location not loaded; then removed by name and object.
    ASSERT_EQ(Lua(mDen, "loc_hint('attic', 'chest', 'key') loc_hint('attic', 'shelf', 'key')"), "");
    EXPECT_EQ(mStore->hints.back().location, "attic");
    ASSERT_EQ(Lua(mDen, "loc_del_hint('attic', 'chest', '')"), "");
    EXPECT_EQ(mStore->hints.back().object, "shelf");
}

TEST_F(LocationFunctions, ActionsTimersAndAnimations)
{
    // The state call comes last and overwrites the click action, so "a" becomes "a2", while the
    // "b" stored under on_timeout survives because the state call does not touch that field. The
    // unknown key on_nothing raises no error.
    ASSERT_EQ(Lua(mDen, "loc_set_action(id, 'on_click', 'a') loc_set_action(id, 'on_timeout', 'b') "
                        "loc_set_action(id, 'on_nothing', 'c') loc_set_state(id, 'a2', 'i2', '5', 'e2')"),
              "");
    // Held as a reference for the rest of the test, so the timer and animation calls further down
    // are checked on this same record.
    cLocationRecord& record = mStore->locations["den"];
    EXPECT_EQ(record.onClick, "a2");
    EXPECT_EQ(record.onAnimationEnd, "b");
    EXPECT_EQ(record.onInventory, "i2");
    EXPECT_EQ(record.timerDelay, "5");
    EXPECT_EQ(record.onExit, "e2");

    ASSERT_EQ(Lua(mDen, "loc_set_timer(id, 2.5, 'on_timer')"), "");
    // The delay is kept twice: as a running number in the location and as text in its record, here
    // 2.5 and "2.5".
    EXPECT_FLOAT_EQ(mDen->GetTimerRemaining(), 2.5f);
    EXPECT_EQ(record.timerHandler, "on_timer");
    EXPECT_EQ(record.timerDelay, "2.5");

    // Emptied first, so a name found after the next call could only have come from that call.
    record.awaitedAnimation.clear();
    ASSERT_EQ(Lua(mDen, "loc_play_anim(id, 'swing')"), "");
    EXPECT_EQ(record.awaitedAnimation, ""); // two arguments leave it alone
    ASSERT_EQ(Lua(mDen, "loc_play_anim(id, 'swing', 'after')"), "");
    EXPECT_EQ(record.awaitedAnimation, "swing");
    // The third argument takes the same field that on_timeout filled earlier, so "after" replaces
    // "b".
    EXPECT_EQ(record.onAnimationEnd, "after");
}

TEST_F(LocationFunctions, AmbientSoundsAndMusic)
{
    ASSERT_EQ(Lua(mDen, "loc_ambient(id, 'wind', 9, 4) loc_ambient(id, '', 1, 2)"), "");
    // A reference to the location's own list, not a copy: the size check after the removal call
    // sees the list as it is then.
    const std::vector<cAmbientSound>& sounds = mDen->GetAmbients().GetSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FLOAT_EQ(sounds[0].min, 4.0f); // the larger first: exchanged
    EXPECT_FLOAT_EQ(sounds[0].max, 9.0f);
    ASSERT_EQ(Lua(mDen, "loc_del_ambient(id, '')"), "");
    EXPECT_EQ(sounds.size(), 1u); // an empty name removes nothing

    mGame->SetMusicHeld(true);
    ASSERT_EQ(Lua(mDen, "loc_music(id, 'theme')"), "");
    // The name is checked in the den's record while music is held, so the result does not depend
    // on a track playing.
    EXPECT_EQ(mStore->locations["den"].musicName, "theme");
    mGame->SetMusicHeld(false);
}

TEST_F(LocationFunctions, IsVisibleCountsPendingFades)
{
    InstallInterface();
    cGameInterface* gui = cGameInterface::Get();
    ASSERT_NE(gui, nullptr);
    ASSERT_EQ(Lua(mDen, "loc_show(id, true, 'lamp') loc_show(id, false, 'vase')"), "");
    const struct {
        const char* name;
        // The flag is the "hide" argument of QueueFade: true fades the object out, false fades it
        // in. A pending fade outweighs the present state, so a visible lamp with {"lamp", true}
        // counts as hidden. In the last row the vase passes, as it is fading in, and the lamp then
        // fails, giving 0.
        std::vector<std::pair<std::string, bool>> pending;
        const char* objects;
        const char* expected;
    } cases[] = {
        {"shown, nothing pending", {}, "'lamp'", "1"},
        {"shown but fading out", {{"lamp", true}}, "'lamp'", "0"},
        {"hidden, nothing pending", {}, "'vase'", "0"},
        {"hidden but fading in", {{"vase", false}}, "'vase'", "1"},
        {"the first that fails decides", {{"vase", false}, {"lamp", true}}, "'vase', 'lamp'", "0"},
    };
    for (const auto& c : cases) {
        // The interface's own queue, with the objects where the show left them.
        gui->FlushFades();
        // Set after the flush, so whatever ending the old fades did to the objects is overwritten
        // and each row starts with the lamp shown and the vase hidden.
        mDen->FindObject("lamp")->SetVisible(true);
        mDen->FindObject("vase")->SetVisible(false);
        for (const auto& [name, hide] : c.pending)
            gui->QueueFade(hide, mDen->FindObject(name));
        EXPECT_EQ(Result(mDen, std::string("result = loc_is_visible(id, ") + c.objects + ")"), c.expected) << c.name;
    }
}

TEST_F(LocationFunctions, ZoomsCloseAndGames)
{
    cWindow* gui = InstallInterface();
    ASSERT_NE(gui, nullptr);
    // Emptied so that the handler found below can only be the one given as the third argument of
    // loc_game.
    mStore->eventHandlers.clear();
    // No minigame of that name: a zoom of that name plays it in script.
    ASSERT_EQ(Lua(mDen, "loc_game(id, 'den_zoom', 'den.on_exit')"), "");
    EXPECT_EQ(mStore->eventHandlers["on_minigame_won"], "den.on_exit");
    cGameLocation* zoom = mDen->GetZoom();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetLocationName(), "den_zoom");
    EXPECT_TRUE(mGame->IsMouseLocked());
    EXPECT_TRUE(mGame->IsPanelTextShown());

    // Closing with a delay waits for the timer and for the zoom to be the
    // innermost one.
    ClearTrace(mDen);
    // Run in the zoom, so "id" names the zoom and not the den. Even with a delay of 0 the call
    // only marks the close as pending; the next game update carries it out.
    ASSERT_EQ(Lua(zoom, "loc_close(id, 'on_minigame_won', 0)"), "");
    EXPECT_TRUE(mGame->IsClosePending());
    mGame->Update(0.0f);
    EXPECT_FALSE(mGame->IsClosePending());
    EXPECT_FALSE(mGame->IsPanelTextShown());
    // The closing event on_minigame_won is looked up among the stored handlers, gives
    // "den.on_exit", and so calls on_exit in the den's script, which adds "exit;" to the trace
    // cleared above.
    EXPECT_EQ(Trace(mDen), "exit;"); // the event ran its handler in the den
    EXPECT_TRUE(zoom->IsStopping());

    // The zoom's id from loc_sub_loc.
    SettleLoaders();
    // The first zoom was only stopping, so the loaders are settled before the same close-up is
    // asked for again.
    const std::string opened = Result(mDen, "result = loc_sub_loc(id, 'den_zoom')");
    ASSERT_NE(mDen->GetZoom(), nullptr);
    EXPECT_EQ(opened, std::to_string(mDen->GetZoom()->GetId()));
    ASSERT_EQ(Lua(mDen, "loc_close_all(id)"), "");
    EXPECT_EQ(mDen->GetZoom(), nullptr);
}

TEST_F(LocationFunctions, AGameThatIsNeitherMinigameNorSceneOpensNothingAndSaysWhere)
{
    cWindow* gui = InstallInterface();
    ASSERT_NE(gui, nullptr);
    // Opening a game locks the mouse, so it is unlocked beforehand: a lock found afterwards would
    // come from the failed call.
    mGame->SetMouseLocked(false);
    LogCapture log;
    // The leading newline puts the call on the snippet's second line, which is the "]:2)" looked
    // for in the log.
    ASSERT_EQ(Lua(mDen, "\nloc_game(id, 'mg_fishh', 'den.on_exit')"), "");
    EXPECT_EQ(mDen->GetZoom(), nullptr);
    EXPECT_FALSE(mGame->IsMouseLocked()) << "the room still takes clicks";
    EXPECT_FALSE(mGame->IsPanelTextShown());
    EXPECT_EQ(log.Count("loc_game: 'mg_fishh' is neither a minigame nor a scene description ("), 1u) << log.All();
    EXPECT_EQ(log.Count("]:2)"), 1u) << "the script's line: " << log.All();
}

TEST_F(LocationFunctions, AMissingCloseUpOpensNothingAndSaysWhere)
{
    mGame->SetMouseLocked(false);
    LogCapture log;
    // Result's own first line comes before the call.
    EXPECT_EQ(Result(mDen, "result = loc_sub_loc(id, 'den_zooom')"), "0");
    EXPECT_EQ(mDen->GetZoom(), nullptr);
    EXPECT_EQ(mDen->GetRecord().openZoom, "") << "a save would open it again";
    EXPECT_FALSE(mGame->IsMouseLocked()) << "the room still takes clicks";
    EXPECT_EQ(log.Count("loc_sub_loc: no close-up 'den_zooom' (no scene description, no script den_zooom.lua) ("), 1u)
        << log.All();
    EXPECT_EQ(log.Count("]:2)"), 1u) << "the script's line: " << log.All();
}

TEST_F(LocationFunctions, ALocationWithoutItsScriptIsLoggedOnceByName)
{
    // The message is given once per name for the whole process, so a fixed name would stay silent
    // when the test is repeated. Two locations of this name are built and deleted in turn, and a
    // single line is expected.
    const std::string room = location_test::RunName("scriptless_room");
    LogCapture log;
    delete new cGameLocation(cNameId(room), mDen);
    delete new cGameLocation(cNameId(room), mDen);
    EXPECT_EQ(log.Count("Location '" + room + "' has no script (" + room + ".lua)"), 1u) << log.All();
    EXPECT_EQ(log.Count("Location 'den' has no script"), 0u);
}

TEST_F(LocationFunctions, NumbersBeyondTheirUseAreBroughtIntoRange)
{
    cWindow* gui = InstallInterface();
    ASSERT_NE(gui, nullptr);
    // A close delay is a time of at most a day; NaN and below 0 close at once.
    const struct {
        // Lua expressions, evaluated by the script: 1/0 is infinity and 0/0 is NaN. The flag tells
        // whether the close is still waiting after an update of zero length; right after the call
        // it is pending in every row, even for -5.
        const char* delay;
        bool pending;
    } closes[] = {{"1e7", true}, {"1/0", true}, {"2^40", true}, {"0/0", false}, {"-1/0", false}, {"-5", false}};
    for (const auto& c : closes) {
        SCOPED_TRACE(c.delay);
        SettleLoaders();
        const std::string zoom = Result(mDen, "result = loc_sub_loc(id, 'den_zoom')");
        ASSERT_NE(mDen->GetZoom(), nullptr);
        ASSERT_EQ(Lua(mDen, "loc_close(" + zoom + ", '', " + c.delay + ")"), "");
        EXPECT_TRUE(mGame->IsClosePending());
        mGame->Update(0.0f);
        EXPECT_EQ(mGame->IsClosePending(), c.pending);
        // Drops a delay that is still waiting, so the next row does not start with this one's
        // close pending.
        mGame->CancelClose();
        ASSERT_EQ(Lua(mDen, "loc_close_all(id)"), "");
    }
    // Alpha lies in [0, 1]; NaN is 0.
    const struct {
        const char* alpha;
        const char* read;
    } alphas[] = {{"5", "1"}, {"-2", "0"}, {"0/0", "0"}, {"1/0", "1"}, {"0.5", "0.5"}};
    for (const auto& c : alphas) {
        ASSERT_EQ(Lua(mDen, std::string("loc_set_alpha(id, 'rug', ") + c.alpha + ")"), "");
        // The alpha read back is the accumulated one, so each row needs an update between setting
        // and reading.
        mScene->Update(0.0f);
        EXPECT_EQ(Result(mDen, "result = loc_get_alpha(id, 'rug')"), c.read) << c.alpha;
    }
    // Hint counts are what a slot can hold; below 0 they leave their place.
    mStore->hints.clear();
    ASSERT_EQ(Lua(mDen, "loc_hint(id, 'chest', 'key', 2^40, 'rope', -2^40, 'nail', 0/0, 'cord', 1e300)"), "");
    ASSERT_EQ(mStore->hints.size(), 1u);
    const cHintRecord& record = mStore->hints.front();
    // Of four pairs two remain: 2^40 and 1e300 are cut to the maximum, while -2^40 and the NaN
    // count drop "rope" and "nail". "cord" therefore moves up to index 1.
    ASSERT_EQ(record.GetItemCount(), 2u);
    EXPECT_EQ(record.items[0].name, "key");
    EXPECT_EQ(record.items[0].count, kMaxItemCount);
    EXPECT_EQ(record.items[1].name, "cord");
    EXPECT_EQ(record.items[1].count, kMaxItemCount);
    // A sort key leaves room for the zooms inside: each draws above its
    // parent, one key higher.
    SettleLoaders();
    RunToWorking(mDen); // a running location finds its zoom among its objects
    // 1e10 is more than a 32-bit int can hold, so the key has to be limited before it is stored as
    // one.
    ASSERT_EQ(Lua(mDen, "loc_game(id, 'den_zoom') loc_sortId(id, 'den_zoom', 1e10)"), "");
    cGameLocation* zoom = mDen->GetZoom();
    ASSERT_NE(zoom, nullptr);
    EXPECT_GT(zoom->GetSort(), 1 << 20) << "the key is the script's, up to the limit";
    auto* inner = new cGameLocation(cNameId("den_inner"), zoom);
    // Were the limit the largest value the key's type can hold, one more for the inner zoom would
    // overflow and it could sort below its parent.
    EXPECT_GT(inner->GetSort(), zoom->GetSort());
    // Deleted by hand while its parent still exists, before the close below takes the outer zoom
    // away.
    delete inner;
    ASSERT_EQ(Lua(mDen, "loc_close_all(id)"), "");
}

} // namespace
