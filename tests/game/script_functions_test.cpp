/*
 * Checks the functions that the game offers to Lua scripts against a fixed list of names. The
 * names are compared with the binding tables and looked up from a running script, then each
 * function is called with missing and wrong arguments, which must not raise a Lua error. The calls
 * go through the fixture's small "den" location, whose helpers run a chunk and give back its error
 * or its result as text. The last test calls a function after the game object is gone.
 */
#include "script_fixture.h"

#include "sources/script/script_bindings.h"

#include <algorithm>
#include <set>

using namespace script_test;

namespace {

// The names scripts are written against: winmsg, the game_ and the loc_
// functions.
const char* const kBoundNames[] = {
    "winmsg",
    "game_location_run",
    "game_get_location",
    "game_main_menu",
    "game_check_loc",
    "game_enable",
    "game_mouse_lock",
    "game_fly_enable",
    "game_script_mg",
    "game_set_event",
    "game_set_var",
    "game_get_var",
    "game_add_items",
    "game_items_found",
    "game_in_inventory",
    "game_update_inventory",
    "game_update_panel",
    "game_add_task",
    "game_remove_task",
    "game_add_diary_page",
    "game_add_tooltip",
    "game_map",
    "game_add_loc",
    "game_minigame_panel",
    "game_hint",
    "game_door_hint",
    "game_reset_panel",
    "game_animate_cur",
    "game_obj_enable",
    "game_obj_visible",
    "game_sound",
    "game_movie",
    "game_comics_run",
    "game_add_dialog",
    "game_play_particle",
    "game_play_particle_item",
    "game_stop_particle",
    "game_open_URL",
    "game_add_achiev",
    "loc_show",
    "loc_fade",
    "loc_enable",
    "loc_is_visible",
    "loc_is_enabled",
    "loc_get_alpha",
    "loc_set_alpha",
    "loc_set_pos",
    "loc_replace",
    "loc_sortId",
    "loc_get_property",
    "loc_get_obj_var",
    "loc_set_obj_var",
    "loc_mouse_over",
    "loc_attach_mouse",
    "loc_add_parent",
    "loc_set_action",
    "loc_set_state",
    "loc_set_timer",
    "loc_anim_wait",
    "loc_play_anim",
    "loc_play_obj_anim",
    "loc_stop_anim",
    "loc_sub_loc",
    "loc_close",
    "loc_close_all",
    "loc_game",
    "loc_ispy_add",
    "loc_ispy_generate",
    "loc_restart_ispy",
    "loc_hint",
    "loc_hint_door",
    "loc_hint_or",
    "loc_del_hint",
    "loc_music",
    "loc_ambient",
    "loc_del_ambient",
    "loc_set_var",
    "loc_get_var",
    "loc_print",
    "loc_freeze_enable",
};

using ScriptFunctions = ScriptTest;

TEST_F(ScriptFunctions, ExactlyTheEightyNamesAreBoundInEveryScript)
{
    std::vector<std::string> bound;
    for (const auto* table : {&GameScriptFunctions(), &LocationScriptFunctions()})
        for (const cScriptFunction& row : *table)
            bound.push_back(row.name);
    // The count is checked besides the names, because the sets compared next would hide a name
    // that is bound twice.
    EXPECT_EQ(bound.size(), 80u);
    EXPECT_EQ(std::set<std::string>(bound.begin(), bound.end()),
              std::set<std::string>(std::begin(kBoundNames), std::end(kBoundNames)));
    EXPECT_EQ(bound.front(), "winmsg");
    // "winmsg" has index 0 and the 38 game_ functions fill 1 to 38, which puts the first loc_
    // function at 39.
    EXPECT_EQ(bound[39], "loc_show"); // the game_ rows come first

    BuildDen();
    // Asks Lua itself, since a row in a table does not prove that a script can see the function.
    // An unbound name would give "nil" here.
    for (const char* name : kBoundNames)
        EXPECT_EQ(Result(mDen, std::string("result = type(") + name + ")"), "function") << name;
}

TEST_F(ScriptFunctions, EveryFunctionTakesNoArgumentsAndWrongTypesWithoutAScriptError)
{
    BuildDen();
    // The calls run in the den's script, so the den is kept out of play:
    // game_main_menu leaves the location in play, and that deletes it.
    mGame->SetCurrentLocation(nullptr);
    // Arguments of each kind where texts, numbers and flags are read.
    const char* const calls[] = {"f()",
                                 "f({}, {}, {}, {}, {}, {}, {})",
                                 "f(print, print, print, print)",
                                 "f(id, {}, {}, {}, {}, {})",
                                 "f(id, nil, true, 'x', {}, 'y')",
                                 "f(-1, 'a', 'b')"};
    for (const char* name : kBoundNames) {
        for (const char* call : calls) {
            // The function goes into a local f, so the same six calls serve for each name. The id
            // they pass is the global that the fixture sets to the den's id before a chunk runs.
            const std::string code = std::string("local f = ") + name + "\n" + call;
            EXPECT_EQ(Lua(mDen, code), "") << name << ": " << call;
        }
        // Some calls may start a loader. It is given time to finish here, so that its hand-over
        // does not fall into the calls of the next name.
        SettleLoaders();
    }
}

TEST_F(ScriptFunctions, AFunctionOfAScriptThatOutlivesItsGameDoesNothing)
{
    BuildDen();
    // The den stays alive (the fixture deletes it); only the game goes.
    mGame.reset();
    // A script error would come back as text starting with "error: ", so "nil" shows both that the
    // call went through and that it found no location.
    EXPECT_EQ(Result(mDen, "result = game_get_location('den')"), "nil");
    // Puts a game back for the fixture's teardown, which runs after this test.
    mGame = std::make_unique<cGame>();
}

} // namespace
