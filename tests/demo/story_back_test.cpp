// A minigame left by Back is no dead end: its object starts it again, in
// the same run and after the program was quit and started again (the
// difficulty is not asked a second time).

#include "tests/demo/demo_files.h"
#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using replay_test::ExpectInOrder;
using replay_test::FrameOf;
using replay_test::Outcome;

// The demo up to the open cabinet and the alchemy game's first two steps.
std::string UpToTwoSteps()
{
    const std::string end = DemoFile("demo_end.replay");
    const std::string last = "+200 click-object item2\n";
    return DemoFile("demo_start.replay") + end.substr(0, end.find(last) + last.size());
}

// The alchemy recipe from its first page, and the win's finish panel.
const char* const kRecipe = "+120 click-object item1\n"
                            "+200 click-object item2\n"
                            "+200 click-object item3\n"
                            "+200 click-object item4\n"
                            "+200 click-object item5\n"
                            "+400 quit\n";

constexpr int kSeconds = 1500;

class StoryBack : public replay_test::ReplayFixture {};

TEST_F(StoryBack, TheOpenCabinetStartsTheAlchemyAgainAfterBack)
{
    const Outcome run = Start("-replay REPLAY -headless",
                              UpToTwoSteps() +
                                  "+200 click-object exit\n"
                                  "+120 click-object cabinet_open\n" +
                                  kRecipe,
                              "", kSeconds);
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    ExpectInOrder(run.out, {" window-shown mg_alchemy\n", " step click-object exit\n", " window-hidden mg_alchemy\n",
                            " call library.onClick\n", " window-shown mg_alchemy\n", " minigame-won mg_alchemy\n",
                            " event on_minigame_won\n", " window-shown movie_player\n"});
}

TEST_F(StoryBack, AfterBackAQuitAndANewStartGoOnWithoutTheDifficulty)
{
    const Outcome first =
        Start("-replay REPLAY -headless", UpToTwoSteps() + "+200 click-object exit\n+60 quit\n", "", kSeconds);
    ASSERT_EQ(first.code, 0) << first.err;
    ExpectInOrder(first.out, {" window-hidden mg_alchemy\n", " save slot0.slot\n"});

    // The logos, then the menu's start button goes straight on in the
    // library: a difficulty panel would leave the cabinet unclickable.
    const Outcome second = Start("-replay REPLAY -headless",
                                 "0 move 512 384\n+60 click 512 384\n+60 click 512 384\n+60 click 512 384\n"
                                 "+90 click-object start\n"
                                 "+200 click-object cabinet_open\n" +
                                     std::string(kRecipe),
                                 "", kSeconds);
    ASSERT_EQ(second.code, 0) << second.err
                              << second.out.substr(second.out.size() > 3000 ? second.out.size() - 3000 : 0);
    ExpectInOrder(second.out, {" window-shown mainmenu\n", " step click-object start\n", " location-shown library\n",
                               " window-shown mg_alchemy\n", " minigame-won mg_alchemy\n"});
    EXPECT_EQ(second.out.find("step click-object easy"), std::string::npos);
}

// Back in the garden's basket game gives the interface back as a win does:
// its Hint button shows again (click-object presses only what is shown).
TEST_F(StoryBack, BackFromTheBasketShowsTheHintButtonAgain)
{
    const std::string end = DemoFile("demo_end.replay");
    const std::string basket = "+200 click-object basket\n";
    const Outcome run = Start("-replay REPLAY -headless",
                              DemoFile("demo_start.replay") + end.substr(0, end.find(basket) + basket.size()) +
                                  "+200 click-object exit\n+60 click-object hint\n+60 quit\n",
                              "", kSeconds);
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    ExpectInOrder(run.out, {" window-shown mg_basket\n", " window-hidden mg_basket\n", " step click-object hint\n"});
}

// The basket played (or skipped) once takes no more clicks: the garden's
// handler would give the cellar's task again.
TEST_F(StoryBack, ADoneBasketTakesNoMoreClicks)
{
    const Outcome run =
        Start("-replay REPLAY -headless",
              DemoFile("demo_start.replay") + DemoFile("demo_end.replay") + "+200 click-object basket\n+200 quit\n", "",
              kSeconds);
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    const size_t done = run.out.find(" call garden.onBasketDone\n");
    ASSERT_NE(done, std::string::npos);
    const size_t again = run.out.find(" step click-object basket\n", done);
    ASSERT_NE(again, std::string::npos);
    EXPECT_EQ(run.out.find(" window-shown mg_basket\n", again), std::string::npos) << run.out.substr(again);
    EXPECT_EQ(run.out.find(" call garden.onBasketDone\n", done + 1), std::string::npos);
}

// The click penalty in the hall's search: six quick presses on the floor
// show the frost; until it is gone the hidden things take no clicks, after
// it they do. Slow presses are no penalty.
std::string UpToTheFirstFind()
{
    const std::string start = DemoFile("demo_start.replay");
    const std::string first = "+60  click-object candle\n";
    return start.substr(0, start.find(first) + first.size());
}

std::string FloorClicks(int gap)
{
    std::string clicks = "+60 click 620 230\n";
    for (int i = 1; i < 6; ++i)
        clicks += "+" + std::to_string(gap) + " click 620 230\n";
    return clicks;
}

// Each press counts towards the penalty, a find too: a player's pace.
const char* const kTheOtherSeven = "+40 click-object book\n+40 click-object clock\n+40 click-object apple\n"
                                   "+40 click-object vase\n+40 click-object hat\n+40 click-object teacup\n"
                                   "+40 click-object umbrella\n";

TEST_F(StoryBack, SixQuickClicksFreezeTheSearchUntilTheFrostIsGone)
{
    const Outcome run = Start("-replay REPLAY -headless",
                              UpToTheFirstFind() + FloorClicks(2) + kTheOtherSeven + "+300 move 512 384\n" +
                                  kTheOtherSeven + "+200 quit\n",
                              "", kSeconds);
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    const int frozen = FrameOf(run.out, "window-shown freeze_cursor");
    ASSERT_GT(frozen, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    // The search is done only by the clicks after the eight seconds.
    const int done = FrameOf(run.out, "event onIspyComplete");
    EXPECT_GT(done, frozen + 480) << run.out.substr(run.out.find(" window-shown freeze_cursor"));
    EXPECT_EQ(run.out.find(" window-shown freeze_cursor\n", run.out.find(" window-shown freeze_cursor\n") + 1),
              std::string::npos);
}

TEST_F(StoryBack, SlowClicksOnTheFloorAreNoPenalty)
{
    const Outcome run =
        Start("-replay REPLAY -headless", UpToTheFirstFind() + FloorClicks(40) + "+10 quit\n", "", kSeconds);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(" step click 620 230\n"), std::string::npos);
    EXPECT_EQ(run.out.find("window-shown freeze_cursor"), std::string::npos);
}

// A plank dragged off the tower's lock panel is still off it in the room a
// load builds again; one left alone lies where it was.
TEST_F(StoryBack, APlankDraggedAsideStaysAsideAfterALoad)
{
    const Outcome first = Start("-location tower -replay REPLAY -headless",
                                "0 move 512 384\n+120 down 640 483\n+5 move 470 571\n+5 move 300 660\n"
                                "+5 up 300 660\n+60 quit\n");
    ASSERT_EQ(first.code, 0) << first.err;
    ExpectInOrder(first.out, {" call tower.onMouseUp\n", " save slot0.slot\n"});
    const Outcome second =
        Start("-load -replay REPLAY -headless", "0 move 512 384\n+120 move 10 10\n+1 click-object plank1\n"
                                                "+5 click-object plank3\n+30 quit\n");
    ASSERT_EQ(second.code, 0) << second.err;
    ExpectInOrder(second.out, {" location-shown tower\n", " step click-object plank1 at 300 660\n",
                               " step click-object plank3 at 625 563\n"});
}

// The brass key used on the desk instead of the cabinet: the tooltip says
// it does not fit (a light line over the panel's dark brown).
TEST_F(StoryBack, RealWindowAThingUsedWhereItDoesNotFitSaysSo)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const Outcome first = Start("-replay REPLAY -headless", DemoFile("demo_start.replay") + "+60 quit\n", "", kSeconds);
    ASSERT_EQ(first.code, 0) << first.err;
    const Outcome second = Start("-load -replay REPLAY", "0 move 512 384\n+60 move 500 500\n+90 click-object baggage\n"
                                                         "+60 click-object slot2\n+30 click-object desk\n+20 shot " +
                                                             Path("wrong.png") + "\n+5 quit\n");
    ASSERT_EQ(second.code, 0) << second.err;
    ExpectInOrder(second.out, {" call library.onInventory\n", " step shot "});
    const replay_test::cShot shot(mRoot / "wrong.png");
    ASSERT_TRUE(shot.ok);
    EXPECT_GT(shot.Count(300, 600, 720, 635, true, 500), 150) << "the tooltip's line";
}

} // namespace
