// The in-game interface as a player meets it: replays over the sample
// content in a real window, read back from their shots. Needs a display:
// run under xvfb-run. CF_KEEP_SHOTS=FOLDER keeps the shots there.

#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using replay_test::cShot;
using replay_test::ExpectInOrder;
using replay_test::Outcome;

using InterfaceReplayReal = replay_test::RealReplayFixture;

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
    const Outcome run =
        Start("-location hall -replay REPLAY", std::string(kGreeting) + "+1 shot " + Path("before.png") +
                                                   "\n"
                                                   "+1 click-object apple\n"
                                                   "+40 click-object vase\n"
                                                   "+60 shot " +
                                                   Path("panel.png") + "\n+5 quit\n");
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

// The hall's search done (F3) and its found items taken: the first press
// of Map shows or hides the day map, the second undoes it, whoever opened
// it; a press on the library's icon leaves for the library.
TEST_F(InterfaceReplayReal, MapOpensAndClosesOnEachPress)
{
    const Outcome run =
        Start("-location hall -replay REPLAY", std::string(kGreeting) +
                                                   "+1 key F3\n"
                                                   "+60 click 512 200      # the found items into the bag\n"
                                                   "+120 shot " +
                                                   Path("found.png") +
                                                   "\n"
                                                   "+1 click-object map_icon\n"
                                                   "+60 shot " +
                                                   Path("press1.png") +
                                                   "\n"
                                                   "+1 click-object map_icon\n"
                                                   "+60 shot " +
                                                   Path("press2.png") +
                                                   "\n"
                                                   "+1 click-object map_icon\n"
                                                   "+60 shot " +
                                                   Path("press3.png") + "\n+5 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"call hall.onFoundClosed\n", "step click-object map_icon at ",
                            "step click-object map_icon at ", "step click-object map_icon at "});
    const cShot found = Shot("found.png"), press1 = Shot("press1.png"), press2 = Shot("press2.png"),
                press3 = Shot("press3.png");
    ASSERT_TRUE(found.ok && press1.ok && press2.ok && press3.ok);
    // The open map's row of icons, over the Map button.
    auto changed = [](const cShot& a, const cShot& b) { return a.Changed(b, 640, 570, 1000, 650); };
    EXPECT_GT(changed(found, press1), 2000) << "the first press did not change the map";
    EXPECT_GT(changed(press1, press2), 2000) << "the second press did not change the map";
    EXPECT_LT(changed(found, press2), 200) << "two presses did not bring the map back";
    EXPECT_LT(changed(press1, press3), 200) << "three presses are not one";
}

// The library's locked cabinet says so in the tooltip while the day map is
// open: the end of the line lies over the map, and is drawn in front of it.
TEST_F(InterfaceReplayReal, TheTooltipIsDrawnInFrontOfTheOpenMap)
{
    const Outcome run = Start("-location hall -replay REPLAY",
                              std::string(kGreeting) +
                                  "+1 key F3\n"
                                  "+60 click 512 200      # the found items into the bag\n"
                                  "+180 click-object map2 # the map opened with the library's new icon\n"
                                  "+200 click-object cabinet\n"
                                  "+40 shot " +
                                  Path("tooltip.png") + "\n+5 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.log, {"step click-object map2 at ", "step click-object cabinet at "});
    const cShot tooltip = Shot("tooltip.png");
    ASSERT_TRUE(tooltip.ok);
    // "...would fit." over the map's paper: white letters, not beige.
    EXPECT_GT(tooltip.Count(640, 600, 740, 640, true, 700), 40) << "the tooltip's end is hidden by the map";
}

} // namespace
