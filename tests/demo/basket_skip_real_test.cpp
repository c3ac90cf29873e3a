// The garden's basket game in a real window, read back from its shot.
// Beside the demo's tests: the normal build, which runs the Real tests the
// sanitizer build leaves out, builds no other test program. Needs a
// display: run under xvfb-run.

#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using replay_test::cShot;
using replay_test::ExpectInOrder;
using replay_test::Outcome;

class MinigameReplay : public replay_test::ReplayFixture {
protected:
    // Pixels of the rectangle in the warm browns and golds of the frame's
    // buttons and meter: red well above blue. Neither a minigame's blue
    // nor its white trajectory dots count.
    static int Warm(const cShot& shot, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
    {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x) {
                const uint32_t c = shot.Pixel(x, y);
                const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
                n += r > b + 40 && g > b;
            }
        return n;
    }
};

// The garden's basket game, opened from its location under the in-game
// interface: after thirty seconds the full meter and Skip show above the
// interface's bottom panel and its Back button, and Skip skips.
TEST_F(MinigameReplay, RealWindowShowsSkipAndItsMeterClearOfTheInterfaceInALocation)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const Outcome run = Start("-location garden -replay REPLAY", "0 move 100 700\n"
                                                                 "+120 click-object basket\n"
                                                                 "+1900 shot " +
                                                                     Path("full.png") +
                                                                     "\n"
                                                                     "+5 click-object skip\n"
                                                                     "+200 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"window-shown mg_basket\n", "step shot ", "step click-object skip at ",
                            "minigame-skipped mg_basket\n", "call garden.onBasketDone\n"});
    const cShot shot(mRoot / "full.png");
    ASSERT_TRUE(shot.ok);
    // Skip, its glow and the ten lit segments above Back (whose top is near
    // row 620) and the bar (row 672 down).
    EXPECT_GT(Warm(shot, 850, 520, 1010, 612), 3000) << "skip and its meter above Back";
    // Skip's letters, light on its brown.
    EXPECT_GT(shot.Count(880, 560, 980, 592, true, 600), 100) << "the letters of Skip";
}

} // namespace
