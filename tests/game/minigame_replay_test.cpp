// Minigames and the options' sliders as a player meets them on the sample
// content: the program started with "-replay FILE" in folders of its own.

#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using replay_test::cShot;
using replay_test::ExpectInOrder;
using replay_test::Outcome;
using replay_test::ReadFile;

using MinigameReplay = replay_test::ReplayFixture;

// With the pointer at rest the fishing game is never won: above the pond's
// middle, and right above the ring, where the settling rope bounces the hook
// up through it.
TEST_F(MinigameReplay, TheFishingGameIsNotWonByAPointerAtRest)
{
    for (const char* at : {"512 384", "437 384"}) {
        const Outcome run =
            Start("-minigame mg_fish -replay REPLAY -headless", std::string("0 move ") + at + "\n+600 quit\n");
        ASSERT_EQ(run.code, 0) << run.err;
        ExpectInOrder(run.out, {" window-shown mg_fish\n", " step quit\n"});
        EXPECT_EQ(run.out.find("minigame-won"), std::string::npos) << at << "\n" << run.out;
    }
}

// The hook swung through the ring by the pointer's way to Skip, and Skip
// clicked in the same frame: one win, one panel, one reward. With its game
// over the developer start ends by itself, long before the replay would.
TEST_F(MinigameReplay, TheFishingGameCaughtAsItIsSkippedFinishesOnceAndTheProgramEnds)
{
    const Outcome run =
        Start("-minigame mg_fish -replay REPLAY -headless", "0 move 437 600\n+1900 click-object skip\n+600 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.out, {" minigame-won mg_fish\n", " window-hidden mg_fish\n"});
    EXPECT_EQ(run.out.find(" step quit\n"), std::string::npos) << run.out;
    for (const char* once : {" minigame-won mg_fish\n", " window-shown mg_finish\n", " event on_minigame_won\n"}) {
        const size_t first = run.out.find(once);
        EXPECT_EQ(run.out.find(once, first + 1), std::string::npos) << once << "\n" << run.out;
    }
}

// The painting's close-up: the third thing clicked, its line stays in the
// bottom panel while the close-up waits its second and a half to close.
TEST_F(MinigameReplay, RealWindowThePaintingsLastLineStaysToBeRead)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const Outcome run = Start("-location tower_painting -replay REPLAY", "0 move 512 384\n"
                                                                         "+120 click-object painted_candle\n"
                                                                         "+60 click-object painted_book\n"
                                                                         "+60 click-object painted_clock\n"
                                                                         "+45 shot " +
                                                                             Path("last.png") +
                                                                             "\n"
                                                                             "+10 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const cShot shot(mRoot / "last.png");
    ASSERT_TRUE(shot.ok);
    // The clock's line, light letters on the panel's brown (row 717).
    EXPECT_GT(shot.Count(300, 705, 720, 730, true, 450), 150) << "the last line in the panel";
}

// The options' sound knob dragged and let go over its track; then OK, the
// pointer arriving there with the press: the window closes and saves the
// dragged volume, not a knob jumped to 0. (The replay's y runs down.)
TEST_F(MinigameReplay, RealWindowOptionsSliderLetsGoOfTheMouseAfterADrag)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const Outcome run = Start("-replay REPLAY", "0 move 512 384\n"
                                                "500 text Anna        # after the intro, the first player\n"
                                                "+20 click-object ok\n"
                                                "+60 click-object options\n"
                                                "+40 down 500 238     # on the sound track\n"
                                                "+5 move 600 238\n"
                                                "+5 move 700 238\n"
                                                "+5 up 700 238        # let go over the track\n"
                                                "+10 shot " +
                                                    Path("dragged.png") +
                                                    "\n"
                                                    "+10 click 432 568    # ok\n"
                                                    "+40 shot " +
                                                    Path("closed.png") +
                                                    "\n"
                                                    "+10 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"window-shown window_options\n", "step up 700 238\n", "step click 432 568\n",
                            "window-hidden window_options\n"});
    // 77 of 100: the knob's centre at 700 on a range from 472, 296 long.
    const std::string settings = ReadFile(UserFolder() / "config.xml");
    EXPECT_NE(settings.find("<sound.volume value=\"0.770000\"/>"), std::string::npos) << settings;
    const cShot dragged(mRoot / "dragged.png"), closed(mRoot / "closed.png");
    ASSERT_TRUE(dragged.ok && closed.ok);
    EXPECT_GT(closed.Changed(dragged, 400, 180, 780, 560), 50000) << "the options panel is gone";
}

} // namespace
