// A movie started by a click: the release of that click does not skip it,
// a press that begins while it is shown does. Headless replays over a copy
// of the sample content whose hall plays the letter movie when the key is
// clicked.

#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using replay_test::FrameOf;
using replay_test::Outcome;

class MovieSkipReplay : public replay_test::ReplayFixture {
protected:
    void SetUp() override
    {
        ReplayFixture::SetUp();
        // The later onClick is the one the hall calls.
        std::ofstream(mRoot / "run" / "game_pack" / "scripts" / "hall.lua", std::ios::app)
            << "\nfunction onClick(loc, name)\n"
               "\tif name == \"key\" then game_movie(\"letter\", \"hall.onLetter\") end\n"
               "end\n"
               "function onLetter(loc) end\n";
    }
    // The greeting, the search ended by F3, the found items into the bag;
    // then the key is pressed at frame 400 and held.
    static std::string ToTheKey()
    {
        return "0 move 512 384\n+60 click 500 300\n+20 click 500 300\n+20 click 500 300\n+20 click 500 300\n"
               "+60 key F3\n+60 click 512 200\n+100 move 470 628\n400 down 470 628\n";
    }
};

TEST_F(MovieSkipReplay, TheReleaseOfTheClickThatStartedAMovieDoesNotSkipIt)
{
    const Outcome run = Start("-location hall -replay REPLAY -headless", ToTheKey() + "450 up 470 628\n600 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const int shown = FrameOf(run.out, "window-shown movie_player");
    ASSERT_GE(shown, 400) << run.out;
    ASSERT_LT(shown, 450) << "the press did not start the movie";
    const int played = FrameOf(run.out, "event on_movie_played");
    EXPECT_TRUE(played < 0 || played > 500) << "the movie ended at frame " << played << ", on the release";
}

TEST_F(MovieSkipReplay, APressThatBeginsWhileTheMovieIsShownSkipsIt)
{
    const Outcome run =
        Start("-location hall -replay REPLAY -headless", ToTheKey() + "450 up 470 628\n480 click 512 384\n560 quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const int played = FrameOf(run.out, "event on_movie_played");
    EXPECT_GE(played, 480) << run.out;
    EXPECT_LE(played, 482) << "the click did not skip the movie";
}

} // namespace
