// The story's first comic page in a real window, read back from shots.
// Needs a display: run under xvfb-run. CF_KEEP_SHOTS=FOLDER keeps the shots.

#include "tests/demo/demo_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using replay_test::cShot;
using replay_test::FrameOf;
using replay_test::Outcome;

// A run's limit: the demo's first half takes a while.
constexpr int kSeconds = 600;
// How many frames the real run may show the page off the headless one.
constexpr int kSlack = 12;

// From the library (a game saved there) to the letter movie that follows
// the alchemy game: the demo's own course up to its last ingredient. The
// frame each step falls on is the same in every run.
std::string ToTheMovie()
{
    const std::string end = DemoFile("demo_end.replay");
    const size_t last = end.find("click-object item5");
    return last == std::string::npos ? std::string() : end.substr(0, end.find('\n', last) + 1);
}

using ComicPageReal = replay_test::RealReplayFixture;

// The first page after the letter movie covers the finished minigame's
// picture, the library and the interface from the frame it first shows
// in, and neither the bar nor the day map is drawn over it later.
TEST_F(ComicPageReal, CoversTheMinigameAndTheInterfaceFromItsFirstFrame)
{
    const Outcome save = Start(
        "-replay REPLAY -headless",
        DemoFile("demo_start.replay") + "+60 click-object menu\n+60 click-object mainmenu\n+60 quit\n", "", kSeconds);
    ASSERT_EQ(save.code, 0) << save.err;
    ASSERT_FALSE(ToTheMovie().empty()) << "the demo no longer adds the fifth ingredient";
    // Each run saves at its end: both later runs start from this one's save.
    const fs::path kept = mRoot / "kept";
    fs::copy(UserFolder(), kept, fs::copy_options::recursive);
    const Outcome course = Start("-load -replay REPLAY -headless",
                                 "0 move 512 384\n+60 move 500 500\n" + ToTheMovie() + "+700 quit\n", "", kSeconds);
    ASSERT_EQ(course.code, 0) << course.err;
    const int shown = FrameOf(course.out, "window-shown comic_1");
    ASSERT_GT(shown, 0) << course.out;

    fs::copy(kept, UserFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // A window's movie keeps the sound's clock, so the page may show a few
    // frames off the headless course: shots around it, and the one after
    // the frame the real run shows it in is read.
    std::string shots;
    for (int frame = shown - kSlack + 1; frame <= shown + kSlack + 1; ++frame)
        shots += std::to_string(frame) + " shot " + Path("f" + std::to_string(frame) + ".png") + "\n";
    const Outcome run =
        Start("-load -replay REPLAY",
              "0 move 512 384\n+59 shot " + Path("bar.png") + "\n+1 move 500 500\n" + ToTheMovie() + shots +
                  std::to_string(shown + kSlack + 60) + " shot " + Path("page.png") + "\n+5 quit\n",
              "", kSeconds);
    ASSERT_EQ(run.code, 0) << run.err;
    const int realShown = FrameOf(run.out, "window-shown comic_1");
    ASSERT_LE(std::abs(realShown - shown), kSlack) << "the real run took another course";
    const std::string firstName = "f" + std::to_string(realShown + 1) + ".png";
    const cShot bar = Shot("bar.png"), first = Shot(firstName), page = Shot("page.png");
    ASSERT_TRUE(bar.ok && first.ok && page.ok);
    // The bar's Menu, Map and Hint buttons as the library showed them.
    for (const auto& [x0, y0, x1, y1] :
         {std::array<uint32_t, 4>{14, 702, 106, 738}, {814, 684, 906, 720}, {918, 702, 1010, 738}}) {
        SCOPED_TRACE(x0);
        const int area = int((x1 - x0) * (y1 - y0));
        EXPECT_GT(page.Changed(bar, x0, y0, x1, y1), area / 2) << "the bar over the page";
        EXPECT_GT(first.Changed(bar, x0, y0, x1, y1), area / 2) << "the bar in the page's first frame";
    }
    EXPECT_GT(first.Changed(bar, 0, 0, 1024, 660), 1024 * 660 * 3 / 4) << "the library in the page's first frame";
}

} // namespace
