// A handler a script hands to the game that can never run (a misspelt
// function of its own script, a location the content lacks, an event the
// location does not have) is said when it is set, with the script line;
// one that can run says nothing.

#include "script_fixture.h"

#include "tests/resource_man/resource_test_support.h"

#include <algorithm>

using namespace script_test;

namespace {

class ScriptHandlerCheck : public ScriptTest {};

TEST_F(ScriptHandlerCheck, AHandlerThatCannotRunIsLoggedWithTheScriptLine)
{
    BuildDen();
    const struct {
        const char* call;
        const char* said; // nullptr: nothing is logged
    } cases[] = {
        {"game_set_event('on_x', 'den.on_clik')", "game_set_event: the handler 'den.on_clik' names no function "
                                                  "'on_clik' of the script 'den': it will not run ("},
        {"game_add_dialog('talk', 'den.on_exti')", "game_add_dialog: the handler 'den.on_exti' names no function"},
        {"game_items_found('den.on_tmier', 'nail')", "game_items_found: the handler 'den.on_tmier' names no function"},
        {"game_comics_run('dne.on_exit', 'den')",
         "game_comics_run: the handler names no location 'dne' (no scene description, no script dne.lua) ("},
        {"loc_set_action(id, 'on_click', 'on_clik')",
         "loc_set_action: no function 'on_clik' in the script 'den' for 'on_click': it will not run ("},
        {"loc_set_action(id, 'on_clik', 'on_click')",
         "loc_set_action: no event 'on_clik' (on_click, on_inventory, on_mouse_up, on_exit, on_timeout) ("},
        {"game_set_event('on_x', 'den.on_click')", nullptr},
        {"game_set_event('on_x', 'den_zoom.anything')", nullptr}, // another script: not known here
        {"game_set_event('on_x', '')", nullptr},
        {"loc_set_action(id, 'on_click', 'on_click')", nullptr},
        {"loc_set_action(id, 'on_exit', '')", nullptr},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ASSERT_EQ(Lua(mDen, std::string("\n") + c.call), "") << c.call;
        if (!c.said) {
            EXPECT_EQ(log.Count("will not run"), 0u) << c.call << ": " << log.All();
            EXPECT_EQ(log.Count("no event"), 0u) << c.call << ": " << log.All();
            continue;
        }
        ASSERT_EQ(log.Count(c.said), 1u) << c.call << ": " << log.All();
        const auto said = std::find_if(log.Entries().begin(), log.Entries().end(), [&](const std::string& entry) {
            return entry.find(c.said) != std::string::npos;
        });
        EXPECT_NE(said->find("[string \"...\"]:2)"), std::string::npos)
            << c.call << ": the line of the call: " << *said;
    }
}

} // namespace
