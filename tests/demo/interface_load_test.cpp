// A saved game gives back the interface of the course it saved: left
// through the in-game menu in the middle of the hall's search or of a
// minigame and continued with -load, the bar has the buttons the same course
// has without a restart (click-object presses only what is shown), and the
// day map waits for the player's press.

#include "tests/demo/demo_files.h"
#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using replay_test::ExpectInOrder;
using replay_test::Outcome;

constexpr int kSeconds = 1500;

// The replay's lines up to and including the first that holds `last`.
std::string Until(const std::string& replay, const std::string& last)
{
    const size_t at = replay.find(last);
    return replay.substr(0, replay.find('\n', at) + 1);
}

const char kLeave[] = "+60 click-object menu\n+60 click-object mainmenu\n+60 quit\n";
const char kContinue[] = "0 move 512 384\n+60 move 500 500\n";
// The bar's buttons pressed; the diary opens and closes.
const char kBar[] = "+200 click-object goals\n+60 click-object hint\n+60 click-object diary\n"
                    "+60 click-object exit\n+60 quit\n";

struct Course {
    const char* name;
    std::string before; // from the first start to where the player leaves
    std::string after;  // what the player does next
};

Course GetCourse(int which)
{
    if (which == 0)
        return {"the hall's search", Until(DemoFile("demo_start.replay"), "click-object apple"),
                "+60 click-object vase\n+30 click-object hat\n+30 click-object teacup\n"
                "+30 click-object umbrella\n+120 click-object ok\n"};
    // Two steps of the alchemy game, then Back.
    return {"the alchemy game",
            DemoFile("demo_start.replay") + Until(DemoFile("demo_end.replay"), "click-object item2"),
            "+200 click-object exit\n"};
}

void ExpectBar(const Outcome& run)
{
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    ExpectInOrder(run.out, {" step click-object goals\n", " step click-object hint\n", " window-shown window_diary\n"});
}

class InterfaceLoad : public replay_test::ReplayFixture, public ::testing::WithParamInterface<int> {};
using InterfaceLoadMap = replay_test::ReplayFixture;

TEST_P(InterfaceLoad, TheBarAfterALoadIsTheBarOfTheSameCourse)
{
    const Course course = GetCourse(GetParam());
    SCOPED_TRACE(course.name);
    const Outcome first = Start("-replay REPLAY -headless", course.before + kLeave, "", kSeconds);
    ASSERT_EQ(first.code, 0) << first.err;
    ExpectInOrder(first.out, {" window-shown window_gmenu\n", " window-shown mainmenu\n", " save slot0.slot\n"});
    ExpectBar(Start("-load -replay REPLAY -headless", kContinue + course.after + kBar, "", kSeconds));

    // The same course without the restart, from a first start again.
    for (const auto& entry : replay_test::fs::directory_iterator(UserFolder()))
        if (entry.path().filename() != "config.xml")
            replay_test::fs::remove_all(entry.path());
    ExpectBar(Start("-replay REPLAY -headless", course.before + course.after + kBar, "", kSeconds));
}

INSTANTIATE_TEST_SUITE_P(Courses, InterfaceLoad, ::testing::Values(0, 1));

// The library continued in the middle of its game: Back leaves the map
// closed, and the first press on Map opens it (a map open by itself would
// close and leave the hall's icon off the screen).
TEST_F(InterfaceLoadMap, AfterALoadTheMapOpensAtThePlayersPress)
{
    const Course course = GetCourse(1);
    ASSERT_EQ(Start("-replay REPLAY -headless", course.before + kLeave, "", kSeconds).code, 0);
    const Outcome run =
        Start("-load -replay REPLAY -headless",
              kContinue + course.after + "+60 click-object map_icon\n+60 click-object map1\n+200 quit\n", "", kSeconds);
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    ExpectInOrder(run.out, {" window-hidden mg_alchemy\n", " step click-object map1\n", " location-shown hall\n"});
}

} // namespace
