// The program started with "-replay FILE -headless" as CI starts it: on a
// copy of the sample content, in folders of its own, with no display.

#include "platform/d3dx/image_file.h"
#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using replay_test::ExpectInOrder;
using replay_test::Outcome;
using replay_test::ReadFile;

class ReplayRun : public replay_test::ReplayFixture {};

TEST_F(ReplayRun, HeadlessLocationRunClicksTypesAndQuits)
{
    const Outcome run = Start("-location hall -replay REPLAY -headless -seed 7",
                              "# into the hall, a look around, and out\n"
                              "0 move 512 384\n"
                              "+10 click 500 300\n"
                              "+5 rdown 20 30\n"
                              "+1 rup 20 30\n"
                              "+5 key Escape\n"
                              "+5 text Hi\n"
                              "60 quit\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = {
        "replay 0 step start ", " seed 7 headless\n", "replay 0 step move 512 384\n",
        "replay 10 step click 500 300\n", "replay 15 step rdown 20 30\n", "replay 16 step rup 20 30\n",
        "replay 21 step key Escape\n", "replay 26 step text Hi\n", "replay 60 step quit\n",
        "replay 60 save ",
    };
    ExpectInOrder(run.out, lines);
    ExpectInOrder(run.log, lines);
}

TEST_F(ReplayRun, ClickObjectPressesAShownWindowsButtonAndTheEndOfTheFileEndsTheRun)
{
    const Outcome run = Start("-form mainmenu -replay REPLAY -headless", "20 click-object exit\n");
    EXPECT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.out, {"replay 0 window-shown mainmenu\n", "replay 20 step click-object exit\n",
                            "replay 20 step click-object exit at ", "replay 21 step end\n"});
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
    EXPECT_NE(run.err.find("Copperfen_Manor -replay: cannot open the replay file '" + (mRoot / "none.replay").string() +
                           "'"),
              std::string::npos)
        << run.err;
}

// Needs a display: run under xvfb-run.
TEST_F(ReplayRun, ShotInARealWindowIsTheFrameAsDrawn)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const std::string png = (mRoot / "menu.png").string();
    const Outcome run = Start("-form mainmenu -replay REPLAY", "0 move 20 20\n+30 shot " + png + "\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string bytes = ReadFile(png);
    platform::DecodedImage image;
    ASSERT_TRUE(platform::DecodeImageFile(bytes.data(), bytes.size(), &image));
    ASSERT_EQ(image.width(), 1024u);
    ASSERT_EQ(image.height(), 768u);
    // Not blank: the menu's buttons are drawn over its background.
    const std::vector<uint8_t>& p = image.levels[0].bytes;
    auto pixel = [&](uint32_t x, uint32_t y) {
        const size_t at = (size_t(y) * 1024 + x) * 4;
        return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16;
    };
    EXPECT_NE(pixel(450, 408), pixel(300, 408)); // a button, the background beside it
    size_t black = 0;
    for (uint32_t y = 0; y < 768; y += 16)
        for (uint32_t x = 0; x < 1024; x += 16)
            black += pixel(x, y) == 0;
    EXPECT_LT(black, size_t(64 * 48 / 2));
}

} // namespace
