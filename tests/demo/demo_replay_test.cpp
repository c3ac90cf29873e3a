// The sample game played from end to end by its checked-in replays, with no
// display: the course of the story in the replay log, then what it leaves
// in the user folder.

#include "tests/demo/demo_files.h"
#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using replay_test::ExpectInOrder;
using replay_test::Outcome;
using replay_test::ReadFile;

// The whole story: the first day's start and end, then the cellar and the
// tower.
std::string WholeDemo()
{
    return DemoFile("demo_start.replay") + DemoFile("demo_end.replay") + DemoFile("story_cellar.replay") +
           DemoFile("story_tower.replay");
}

// A run's limit: the sanitizer builds run the demo several times slower.
constexpr int kSeconds = 1500;

// What the story must go through, in this order.
const std::vector<std::string> kStory = {
    " location-shown hall\n",
    " event on_dialog_end\n",
    " event onIspyComplete\n",
    " window-shown item_found\n",
    " event on_items_acquired\n",
    " call hall.onFoundClosed\n",
    " location-shown library\n",
    " location-shown library_desk\n",
    " call library_desk.onClick\n",
    " call library_desk.onClick\n",
    " location-hidden library_desk\n", // closed by itself once empty
    " location-deleted library_desk\n",
    " call library.onInventory\n", // the key on the cabinet
    " achievement 2\n",
    " minigame-won mg_alchemy\n",
    " event on_minigame_won\n",
    " window-shown movie_player\n",
    " event on_movie_played\n",
    " window-shown comic_1\n",
    " window-shown comic_2\n",
    " event on_end_comics\n",
    " location-shown garden\n",
    " minigame-skipped mg_basket\n",
    " call garden.onBasketDone\n",
    " achievement 1\n",
    // The second day: each game of the cellar won by input, and what it
    // gives taken on to the next.
    " location-shown cellar\n",
    " minigame-won mg_fish\n",
    " call cellar.onFishWon\n",
    " call cellar.onInventory\n", // the ring on the chest
    " minigame-won mg_puzzle\n",
    " call cellar.onPuzzleWon\n",
    " minigame-won mg_labirint\n",
    " call cellar.onMazeWon\n",
    " minigame-won mg_frogs\n",
    " call cellar.onFrogsWon\n",
    " call cellar.onInventory\n", // the shard on the mirror
    " minigame-won mg_mirror\n",
    " call cellar.onMirrorWon\n",
    " minigame-won mg_triangles\n",
    " call cellar.onTrianglesWon\n",
    " achievement 3\n", // the pond and the box still shown
    // The tower: its eight games, each opened from its object by the name
    // the object holds, and what each gives used on the next.
    " location-shown tower\n",
    " call tower.onClick\n",    // the bell pulled
    " call tower.onBellRung\n", // its swing ended: something is left to do
    " call tower.onClick\n",    // the faint moon
    " minigame-won mg_stars\n",
    " call tower.onWon\n",
    " call tower.onTabletShown\n", // the room's timer brings the tablet out
    " minigame-won mg_dragon\n",
    " call tower.onWon\n",
    " call tower.onClick\n",     // the stone door's tooltip names the eye
    " call tower.onClick\n",     // the moon shines
    " call tower.onInventory\n", // the dragon's eye on the stone door
    " minigame-won mg_stone\n",
    " call tower.onWon\n",
    " minigame-won mg_safe\n",
    " call tower.onWon\n",
    " call tower.onClick\n",     // a plank picked up and dragged aside
    " call tower.onInventory\n", // the iron key on the lock panel
    " minigame-won mg_cracknet\n",
    " call tower.onWon\n",
    " minigame-won mg_elements\n",
    " call tower.onWon\n",
    " call tower.onInventory\n", // the paints on the easel
    " minigame-won mg_picture\n",
    " call tower.onWon\n",
    // The painting's close-up, a game its script plays: three things seen
    // there, then found in the room.
    " location-shown tower_painting\n",
    " call tower_painting.onClick\n",
    " call tower_painting.onClick\n",
    " call tower_painting.onClick\n",
    " call tower.onPaintingRead\n",
    " location-deleted tower_painting\n",
    " event onIspyComplete\n",
    " call tower.onSearchDone\n",
    " minigame-won mg_search\n",
    " call tower.onWon\n",
    " call tower.onCalledDown\n", // the bell rang by itself
    " window-shown comic_3\n",
    " call tower.onTheEnd\n",
    " window-shown mainmenu\n",
};

class DemoReplay : public replay_test::ReplayFixture {
protected:
    // The user folder as the end of the demo leaves it.
    void ExpectFinished()
    {
        // First list (none), then the earned ones in the order they came.
        const std::string achievements = ReadFile(UserFolder() / "AchivList.bin");
        const std::string expected("\0\0\0\0\3\0\0\0\2\0\0\0\1\0\0\0\3\0\0\0", 20);
        EXPECT_EQ(achievements, expected);
        EXPECT_FALSE(ReadFile(UserFolder() / "profile_desc.info").empty());
        const std::string save = ReadFile(UserFolder() / "slot0.slot");
        for (const char* name :
             {"hall", "library", "library_desk", "garden", "cellar", "tower", "frog_whole", "kp_timeout", "moon_glow"})
            EXPECT_NE(save.find(name), std::string::npos) << name << " missing from the save";
    }
};

TEST_F(DemoReplay, PlaysFromTheFirstStartToTheMainMenu)
{
    // CF_DEMO_COURSE=FILE: the run's output goes there too, as the course
    // the story's window run must take (tests/demo/story_real_test.sh), so
    // that it need not play the story headless again.
    const char* course = std::getenv("CF_DEMO_COURSE");
    if (course)
        std::remove(course);
    const Outcome run = Start("-replay REPLAY -headless", WholeDemo(), "", kSeconds);
    if (course && run.code == 0)
        std::ofstream(course, std::ios::binary) << run.out;
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.out, kStory);
    ExpectInOrder(run.log, kStory);
    ExpectFinished();
}

// The first day's library in either order: the frog's pieces before the key
// (the demo's), or the key, the potion and its letter before the pieces.
// At the day's end the Goals hold only the way on, and the mended frog's
// pieces have left the bag.
TEST_F(DemoReplay, TheLibrarysTasksFollowTheOrderThePlayerTakes)
{
    const std::string start = DemoFile("demo_start.replay");
    const std::string keyFirst =
        start.substr(0, start.find("# the library: two pieces")) + DemoFile("library_key_first.replay");
    const std::pair<const char*, std::string> courses[] = {{"the demo's order", start + DemoFile("demo_end.replay")},
                                                           {"the key first", keyFirst}};
    for (const auto& [order, course] : courses) {
        // Each a first start: nothing of the run before but the settings.
        for (const auto& entry : replay_test::fs::directory_iterator(UserFolder()))
            if (entry.path().filename() != "config.xml")
                replay_test::fs::remove_all(entry.path());
        const Outcome run = Start("-replay REPLAY -headless", course + "+300 quit\n", "", kSeconds);
        ASSERT_EQ(run.code, 0) << run.err;
        ExpectInOrder(run.out, {" minigame-won mg_alchemy\n", " call library.onComicsDone\n",
                                " call garden.onBasketDone\n", " save slot0.slot\n"});
        const std::string save = ReadFile(UserFolder() / "slot0.slot");
        // The task list (one line, "cellar"), then the empty pending movie.
        EXPECT_NE(save.find(std::string("\1\0\0\0\6\0\0\0cellar\0\0\0\0", 18)), std::string::npos) << order;
        EXPECT_EQ(save.find("open_cabinet"), std::string::npos) << order;
        EXPECT_EQ(save.find("d1_frog_item"), std::string::npos) << order;
        EXPECT_NE(save.find("frog_mended"), std::string::npos) << order;
    }
}

TEST_F(DemoReplay, SavedInTheMiddleAndLoadedAgainEndsTheSame)
{
    // Out through the in-game menu's way back to the main menu; the end of
    // the program saves.
    const Outcome first = Start("-replay REPLAY -headless",
                                DemoFile("demo_start.replay") + "+60 click-object menu\n"
                                                                "+60 click-object mainmenu\n"
                                                                "+60 quit\n",
                                "", kSeconds);
    ASSERT_EQ(first.code, 0) << first.err;
    ExpectInOrder(first.out, {" location-shown library\n", " window-shown window_gmenu\n", " window-shown mainmenu\n",
                              " step quit\n", " save slot0.slot\n"});
    EXPECT_EQ(first.out.find(" location-shown garden\n"), std::string::npos);

    // Straight back into the library, where the rest of the demo goes on.
    // The cellar's games scatter their pieces with the random numbers,
    // which a loaded game draws differently: the run goes as far as the
    // cellar.
    const Outcome second = Start("-load -replay REPLAY -headless",
                                 "0 move 512 384\n+60 move 500 500\n" + DemoFile("demo_end.replay") +
                                     "+120 click-object map_icon\n+60 click-object map5\n+200 quit\n",
                                 "", kSeconds);
    ASSERT_EQ(second.code, 0) << second.err;
    ExpectInOrder(second.out,
                  {" location-shown library\n", " minigame-won mg_alchemy\n", " event on_end_comics\n",
                   " minigame-skipped mg_basket\n", " call garden.onBasketDone\n", " location-shown cellar\n"});
    EXPECT_EQ(second.out.find(" location-shown hall\n"), std::string::npos);
    EXPECT_EQ(ReadFile(UserFolder() / "AchivList.bin"), std::string("\0\0\0\0\2\0\0\0\2\0\0\0\1\0\0\0", 16));
}

TEST_F(DemoReplay, PlaysOnPackedContent)
{
    const Outcome pack = Start("-pack -headless", "");
    ASSERT_EQ(pack.code, 0) << pack.err;
    // Each list opens its pack file when no folder of that name is left.
    for (const char* list : {"game_pack", "audio_pack", "lang_pack", "lang_pack.de"}) {
        const replay_test::fs::path folder = mRoot / "run" / list;
        ASSERT_TRUE(replay_test::fs::exists(mRoot / "run" / "packed" / list)) << list;
        replay_test::fs::remove_all(folder);
        replay_test::fs::rename(mRoot / "run" / "packed" / list, folder);
    }
    const Outcome run = Start("-replay REPLAY -headless", WholeDemo(), "", kSeconds);
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.out, kStory);
    ExpectFinished();
}

} // namespace
