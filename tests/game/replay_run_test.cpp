// The program started with "-replay FILE -headless" as CI starts it: on a
// copy of the sample content, in folders of its own, with no display.

#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using replay_test::cShot;
using replay_test::ExpectInOrder;
using replay_test::Outcome;
using replay_test::ReadFile;

class ReplayRun : public replay_test::ReplayFixture {};

TEST_F(ReplayRun, HeadlessLocationRunClicksTypesAndQuits)
{
    const Outcome run =
        Start("-location hall -replay REPLAY -headless -seed 7", "# into the hall, a look around, and out\n"
                                                                 "0 move 512 384\n"
                                                                 "+10 click 500 300\n"
                                                                 "+5 rdown 20 30\n"
                                                                 "+1 rup 20 30\n"
                                                                 "+5 key Escape\n"
                                                                 "+5 text Hi\n"
                                                                 "60 quit\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = {
        "replay 0 step start ",         " seed 7 headless\n",
        "replay 0 step move 512 384\n", "replay 10 step click 500 300\n",
        "replay 15 step rdown 20 30\n", "replay 16 step rup 20 30\n",
        "replay 21 step key Escape\n",  "replay 26 step text Hi\n",
        "replay 60 step quit\n",        "replay 60 save ",
    };
    ExpectInOrder(run.out, lines);
    ExpectInOrder(run.log, lines);
}

// The hall's greeting holds the clicks until its windows have left; then the
// door (never searched for) reaches the script, and F3 ends the search.
TEST_F(ReplayRun, HeadlessHallTalksThenEndsItsSearchAndTakesTheKeysClick)
{
    const Outcome run = Start("-location hall -replay REPLAY -headless",
                              "60 click 500 300\n+20 click 500 300\n+20 click 500 300\n+20 click 500 300\n"
                              "+30 key F3\n+60 click 500 300\n+30 click-object key\n+30 quit\n");
    EXPECT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"window-shown butler\n", "step click 500 300\n", "event on_dialog_end\n",
                            "hall: the butler and the maid have spoken\n", "step key F3\n", "event onIspyComplete\n",
                            "hall: everything found\n", "window-shown item_found\n", "window-hidden item_found\n",
                            "step click-object key\n", "hall: clicked key\n"});
}

TEST_F(ReplayRun, ClickObjectPressesAShownWindowsButtonAndTheEndOfTheFileEndsTheRun)
{
    const Outcome run = Start("-form mainmenu -replay REPLAY -headless", "20 click-object exit\n");
    EXPECT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.out, {"replay 0 window-shown mainmenu\n", "replay 20 step click-object exit\n",
                            "replay 20 step click-object exit at ", "replay 21 step end\n"});
}

// On a first start the name window is shown over the main menu, whose
// difficulty panel waits below the screen with a button of the same name:
// the shown one is pressed. A name nothing shows on the screen stops the run
// naming the replay's line.
TEST_F(ReplayRun, ClickObjectPressesOnlyWhatIsOnTheScreen)
{
    Outcome run = Start("-replay REPLAY -headless", "500 text Anna\n+20 click-object ok\n+60 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log,
                  {"window-shown window_create\n", "step click-object ok at ", "window-hidden window_create\n"});
    const size_t at = run.log.find("step click-object ok at ");
    ASSERT_NE(at, std::string::npos);
    int x = -1, y = -1;
    ASSERT_EQ(std::sscanf(run.log.c_str() + at, "step click-object ok at %d %d", &x, &y), 2);
    EXPECT_TRUE(x >= 0 && x < 1024 && y >= 0 && y < 768) << x << " " << y;

    run = Start("-form mainmenu -replay REPLAY -headless", "# the panel is not open\n20 click-object ok\n+30 quit\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("line 2: click-object: 'ok' is shown only off the screen (at "), std::string::npos)
        << run.err;
    run = Start("-form mainmenu -replay REPLAY -headless", "\n\n20 click-object no_such_thing\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("line 3: click-object: no shown object 'no_such_thing'"), std::string::npos) << run.err;
}

// A press and its release in one frame, as a quick click between two slow
// frames comes, still presses the name window's OK.
TEST_F(ReplayRun, APressAndReleaseInOneFrameIsAClick)
{
    Outcome run = Start("-replay REPLAY -headless", "500 text Anna\n+20 click-object ok\n+1 quit\n");
    const size_t at = run.log.find("step click-object ok at ");
    ASSERT_NE(at, std::string::npos) << run.err;
    int x = -1, y = -1;
    ASSERT_EQ(std::sscanf(run.log.c_str() + at, "step click-object ok at %d %d", &x, &y), 2);
    const std::string point = std::to_string(x) + " " + std::to_string(y);

    run = Start("-replay REPLAY -headless", "500 text Anna\n+20 down " + point + "\n+0 up " + point + "\n+30 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"window-shown window_create\n", "replay 520 step down " + point + "\n",
                            "replay 520 step up " + point + "\n", "window-hidden window_create\n"});
}

// The benchmarks time frames from this log: one line per presented frame,
// rising stamps, and the hall's load marked while it runs.
TEST_F(ReplayRun, FrameLogHasALinePerFrameAndMarksTheLoad)
{
    const fs::path log = mRoot / "frames.txt";
    const Outcome run = Start("-location hall -frame-log '" + log.string() + "' -replay REPLAY -headless", "30 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(ReadFile(log));
    long long stamp = 0, previous = 0;
    int loading = 0, frames = 0, loadingFrames = 0;
    while (lines >> stamp >> loading) {
        EXPECT_GT(stamp, previous) << "frame " << frames;
        EXPECT_TRUE(loading == 0 || loading == 1);
        previous = stamp;
        loadingFrames += loading;
        ++frames;
    }
    EXPECT_GE(frames, 30);
    EXPECT_GE(loadingFrames, 1);
    EXPECT_LT(loadingFrames, frames) << "the load ends";
}

TEST_F(ReplayRun, ABadLineEndsTheProgramWithItsNumberBeforeAnythingRuns)
{
    const Outcome run = Start("-replay REPLAY -headless", "0 move 1 1\n# fine so far\n5 jump 1 1\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("test.replay: line 3: unknown step 'jump'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("replay "), std::string::npos) << run.out;
}

TEST_F(ReplayRun, AMissingFileEndsTheProgramWithAClearMessage)
{
    const Outcome run = Start("-replay " + (mRoot / "none.replay").string() + " -headless", "");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(
        run.err.find("Copperfen_Manor -replay: cannot open the replay file '" + (mRoot / "none.replay").string() + "'"),
        std::string::npos)
        << run.err;
}

// Each minigame of the sample content won by its replay of
// tests/game/replays/, without a display: its finish panel shows, it closes
// with its win raised, and the program ends with it.
class SampleMinigameReplay : public ReplayRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleMinigameReplay, WonByInputAlone)
{
    const std::string type = GetParam();
    const std::string replay =
        ReadFile(fs::path(CF_CONTENT_DIR) / ".." / "tests" / "game" / "replays" / (type + ".replay"));
    ASSERT_FALSE(replay.empty());
    const Outcome run = Start("-minigame " + type + " -replay REPLAY -headless", replay);
    EXPECT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.out, {" window-shown " + type + "\n", " window-shown mg_finish\n",
                            " window-hidden " + type + "\n", " event on_minigame_won\n"});
}

INSTANTIATE_TEST_SUITE_P(ReplayRun, SampleMinigameReplay,
                         ::testing::Values("mg_fish", "mg_frogs", "mg_labirint", "mg_puzzle", "mg_mirror"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Needs a display: run under xvfb-run.
TEST_F(ReplayRun, ShotInARealWindowIsTheFrameAsDrawn)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const Outcome run = Start("-form mainmenu -replay REPLAY", "0 move 20 20\n+30 shot " + Path("menu.png") + "\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const cShot shot(mRoot / "menu.png");
    ASSERT_TRUE(shot.ok);
    // Not blank: the menu's buttons are drawn over its background.
    EXPECT_NE(shot.Pixel(450, 408), shot.Pixel(300, 408)); // a button, the background beside it
    size_t black = 0;
    for (uint32_t y = 0; y < 768; y += 16)
        for (uint32_t x = 0; x < 1024; x += 16)
            black += shot.Pixel(x, y) == 0;
    EXPECT_LT(black, size_t(64 * 48 / 2));
}

// The hall greets the player with a dialogue; the search done (F3), a second
// dialogue and the diary, turned one page and closed.
TEST_F(ReplayRun, RealWindowShowsTheHallsDialogueAndThenTheDiary)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const Outcome run =
        Start("-location hall -replay REPLAY", "0 move 512 384\n"
                                               "+60 shot " +
                                                   Path("line.png") +
                                                   "\n"
                                                   "+1 click 500 300      # three lines, then the windows leave\n"
                                                   "+20 click 500 300\n+20 click 500 300\n+20 click 500 300\n"
                                                   "+80 key F3            # every target found\n"
                                                   "+60 click 500 300     # the found items go into the bag\n"
                                                   "+80 click-object diary\n"
                                                   "+60 shot " +
                                                   Path("diary.png") +
                                                   "\n"
                                                   "+10 click 844 603     # the next page\n"
                                                   "+40 shot " +
                                                   Path("page2.png") +
                                                   "\n"
                                                   "+10 click 512 603     # closed\n"
                                                   "+60 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"window-shown butler\n", "window-shown maid\n", "event on_dialog_end\n",
                            "event onIspyComplete\n", "hall: everything found\n", "window-hidden item_found\n",
                            "window-shown window_diary\n", "window-hidden window_diary\n"});

    // The butler's first line in his box; the maid's box, silent, is empty.
    const cShot line(mRoot / "line.png");
    ASSERT_TRUE(line.ok);
    EXPECT_GT(line.Count(330, 250, 830, 285, true, 450), 100) << "the butler's letters";
    EXPECT_LT(line.Count(200, 490, 690, 590, true, 450), 10) << "letters in the maid's box";

    // The diary's first page: cream paper with dark letters; the next page's
    // letters are others.
    const cShot diary(mRoot / "diary.png"), page2(mRoot / "page2.png");
    ASSERT_TRUE(diary.ok && page2.ok);
    EXPECT_GT(diary.Brightness(200, 200), 600) << "the page's cream";
    EXPECT_GT(diary.Count(150, 330, 490, 400, false, 300), 100) << "the first page's letters";
    EXPECT_GT(page2.Count(150, 330, 490, 400, false, 300), 100) << "the second page's letters";
    EXPECT_GT(page2.Changed(diary, 150, 330, 490, 400), 100);
}

// The first start from the main menu opens the difficulty panel; its ok
// starts the game in the hall. A fresh install asks for a player first.
TEST_F(ReplayRun, RealWindowShowsTheDifficultyPanelOnTheFirstStart)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const Outcome run = Start("-replay REPLAY", "0 move 512 384\n"
                                                "500 text Anna        # after the intro\n"
                                                "+20 click-object ok\n"
                                                "+60 shot " +
                                                    Path("menu.png") +
                                                    "\n"
                                                    "+5 click-object start\n"
                                                    "+60 shot " +
                                                    Path("panel.png") +
                                                    "\n"
                                                    "+5 click-object ok\n"
                                                    "+60 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"window-shown mainmenu\n", "window-shown window_create\n", "step click-object start at ",
                            "step click-object ok at ", "window-hidden mainmenu\n", "location-loaded hall\n"});
    const cShot menu(mRoot / "menu.png"), panel(mRoot / "panel.png");
    ASSERT_TRUE(menu.ok && panel.ok);
    // The panel's title where the menu showed only its sky.
    EXPECT_LT(menu.Count(340, 262, 690, 292, true, 450), 10);
    EXPECT_GT(panel.Count(340, 262, 690, 292, true, 450), 100) << "the title's letters";
}

} // namespace
