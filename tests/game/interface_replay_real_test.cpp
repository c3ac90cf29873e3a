// The in-game interface as a player meets it: replays over the sample
// content in a real window, read back from their shots. Needs a display:
// run under xvfb-run. CF_KEEP_SHOTS=FOLDER keeps the shots there.

#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using replay_test::ExpectInOrder;
using replay_test::Outcome;
using replay_test::cShot;

class InterfaceReplayReal : public replay_test::ReplayFixture {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        ReplayFixture::SetUp();
    }
    cShot Shot(const std::string& name) const
    {
        if (const char* keep = std::getenv("CF_KEEP_SHOTS"))
            fs::copy_file(mRoot / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return cShot(mRoot / name);
    }
};

// The hall's greeting, clicked through.
const char kGreeting[] = "0 move 512 384\n"
                         "+60 click 500 300\n+20 click 500 300\n+20 click 500 300\n+20 click 500 300\n"
                         "+80 move 512 384\n";

// Bright letters of the search panel's line (1 to 6: two to a row).
int LineLetters(const cShot& shot, int line)
{
    const uint32_t x = (line % 2) ? 392 : 632;
    const uint32_t y = 700 + 20 * uint32_t((line - 1) / 2);
    return shot.Count(x - 110, y - 9, x + 110, y + 9, true, 450);
}

// The hall asks for eight things on six lines: finding the first two listed
// ("Apple", "Blue vase") lists the last two ("Top hat", "Umbrella") in
// their place, in letters as bright as the lines still to be found.
TEST_F(InterfaceReplayReal, TheSearchPanelTakesUpTheTargetsNotYetListed)
{
    const Outcome run = Start("-location hall -replay REPLAY",
                              std::string(kGreeting) + "+1 shot " + Path("before.png") +
                                  "\n"
                                  "+1 click-object apple\n"
                                  "+40 click-object vase\n"
                                  "+60 shot " + Path("panel.png") + "\n+5 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"hall: the butler and the maid have spoken\n", "step click-object apple at ",
                            "step click-object vase at "});
    const cShot before = Shot("before.png"), panel = Shot("panel.png");
    ASSERT_TRUE(before.ok && panel.ok);
    const int unfound = LineLetters(panel, 3); // "Candle"
    ASSERT_GT(unfound, 30) << "the panel's letters";
    for (int line : {1, 2}) {
        SCOPED_TRACE(line);
        EXPECT_GT(LineLetters(panel, line), unfound / 3) << "a found line is not taken up";
        EXPECT_GT(panel.Changed(before, line % 2 ? 282 : 522, 691, line % 2 ? 502 : 742, 709), 20)
            << "the line still shows what it showed";
    }
}

} // namespace
