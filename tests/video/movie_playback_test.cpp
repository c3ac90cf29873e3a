/*
 * cMoviePlayback is driven as its owner would drive it: SetMovie finds the movie by name and makes
 * the frame, SetDuration registers a clip, Play starts it, and Update and Render carry it on. A
 * movie with sound plays through a channel of the null sound output and uses that channel's
 * cursor, while a silent one has no channel and its clock is moved by hand. Movies must be
 * registered, and kept, before SetMovie can find them. The subtitle tests at the end need neither
 * a movie nor sound.
 */
#include <gtest/gtest.h>

#include "basic/source/text_manager.h"
#include "basic/source/xml/xml_node.h"
#include "resource_man/source/resource_manager.h"
#include "sound/source/dsound/snd_channel.h"
#include "tests/resource_man/resource_test_support.h"
#include "tests/sound/null_sound.h"
#include "tests/video/movie_fixture.h"
#include "video/source/movie_module.h"
#include "video/source/movie_playback.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/movie_subtitles.h"
#include "video/source/ogv_decoder.h"

namespace {

using sound_test::GetNullSound;
using sound_test::MemoryAccessor;
using video_test::EncodeMovie;
using video_test::MovieParams;

class MoviePlayback : public testing::Test {
protected:
    // It runs before the fixture's members are destroyed, so no channel is left reading from a
    // movie when mMovies goes.
    void TearDown() override { GetNullSound().snd->GetEffects().RemoveAll(); }
    // The movies outlive the channels, which TearDown removes.
    void Make(const std::string& name, const MovieParams& params)
    {
        GetNullSound();
        InitMovieModule();
        // The returned pointer owns the resource, and a destroyed movie leaves the registry, so it
        // is stored for the length of the test.
        mMovies.push_back(cResourceManager::Acquire()->CreateByExtension(
            "ogv", cNameId(name), std::make_unique<MemoryAccessor>(EncodeMovie(params))));
    }
    std::vector<std::unique_ptr<cResource>> mMovies;
    const cNameId mShow{"show"};
};

TEST_F(MoviePlayback, UnknownMovieOrClipDoesNothing)
{
    Make("known_movie", MovieParams{});
    cMoviePlayback playback;
    playback.SetMovie(cNameId("no_such_movie"));
    // Without a movie the clip is still registered, but Play has nothing to start and all queries
    // must give their empty answers.
    playback.SetDuration(mShow);
    playback.Play(mShow);
    EXPECT_EQ(playback.GetMovie(), nullptr);
    EXPECT_EQ(playback.GetFrame(), nullptr);
    EXPECT_FALSE(playback.IsStarted());
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FALSE(playback.Render(false));
    EXPECT_EQ(playback.GetTime(), 0.0f);

    playback.SetMovie(cNameId("known_movie"));
    // The frame is there as soon as the movie is set, before anything is played.
    ASSERT_NE(playback.GetFrame(), nullptr);
    EXPECT_EQ(playback.GetFrame()->width, 32);
    playback.Play(cNameId("never_registered"));
    EXPECT_FALSE(playback.IsStarted());
    EXPECT_FALSE(playback.HasDecoder());
    EXPECT_EQ(playback.GetClipValue(cNameId("never_registered")), 0.0f);
    // The clip was registered while no movie was set, and it is still known after the movie
    // changed.
    EXPECT_EQ(playback.GetClipValue(mShow), 1.0f);
}

// A movie file with no picture to decode (damaged, cut, empty) shows none
// and is over at once, with one line naming it; the texture is never asked for.
TEST_F(MoviePlayback, MovieWithoutAPictureIsNamedInTheLogAndEndsAtOnce)
{
    GetNullSound();
    InitMovieModule();
    // Make always encodes a proper movie, so the resource is built here by hand from bytes that
    // are no Ogg file.
    mMovies.push_back(cResourceManager::Acquire()->CreateByExtension(
        "ogv", cNameId("damaged_movie"), std::make_unique<MemoryAccessor>(sound_test::Ramp(5000))));
    // The capture has to exist before SetMovie, which writes the line.
    LogCapture log;
    cMoviePlayback playback;
    playback.SetMovie(cNameId("damaged_movie"));
    EXPECT_EQ(playback.GetFrame(), nullptr);
    EXPECT_EQ(log.Count("Movie damaged_movie has no Theora picture"), 1u) << log.All();
    playback.SetDuration(mShow);
    playback.Play(mShow);
    // Playing and updating must get through without a frame and leave the playback not playing.
    playback.Update(0.1f);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FALSE(playback.Render(false));
}

TEST_F(MoviePlayback, SilentMoviePlaysItsPictureToTheEnd)
{
    MovieParams params;
    params.channels = 0;
    params.frames = 5;
    params.luma = 16;
    params.lumaStep = 40;
    Make("silent_play", params);
    cMoviePlayback playback;
    playback.SetMovie(cNameId("silent_play"));
    playback.SetDuration(mShow);
    playback.Play(mShow);
    EXPECT_TRUE(playback.IsStarted());
    // Without sound there is no channel, so the cursor used below is one that the playback holds
    // itself.
    EXPECT_EQ(playback.GetChannel(), nullptr);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_TRUE(playback.Render(false));
    EXPECT_NEAR(playback.GetFrame()->texels[0], 0, 3);
    int frames = 0;
    // The limit of 100 rounds keeps a movie that fails to stop from hanging the test.
    for (int i = 0; i < 100 && playback.IsStarted(); ++i) {
        // The application clock, which tests do not run, is stood in for.
        cMovieSoundStream::GetDecoder(playback.GetActiveCursor())->AdvanceTime(0.1);
        playback.Update(0.1f);
        playback.Render(false);
        ++frames;
    }
    EXPECT_FALSE(playback.IsStarted()); // stopped itself at the end
    EXPECT_FALSE(playback.IsPlaying());
    // Five frames at 10 fps last 0.5 s, which is five steps of 0.1. Up to three more are allowed
    // for noticing the end.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 8);
    EXPECT_NEAR(playback.GetFrame()->texels[0], 298 * 160 / 256, 4); // the last frame stays
}

TEST_F(MoviePlayback, SoundMovieGetsAHeldChannelReleasedAtStop)
{
    Make("sound_play", MovieParams{});
    cMoviePlayback playback;
    playback.SetMovie(cNameId("sound_play"));
    playback.SetDuration(mShow);
    playback.Play(mShow);
    cSndChannel* channel = playback.GetChannel();
    ASSERT_NE(channel, nullptr);
    // The playback keeps a pointer to the channel, and the hold lasts until Play is called again
    // or Stop releases it.
    EXPECT_TRUE(channel->IsHeld());
    EXPECT_TRUE(playback.HasDecoder());
    // With sound there is one shared cursor, so the picture is timed by what the channel has
    // played.
    EXPECT_EQ(&playback.GetActiveCursor(), &channel->GetCursor());
    // One pass of the output lets the channel run before a picture is asked for.
    GetNullSound().Pass();
    EXPECT_TRUE(playback.Render(true));
    EXPECT_TRUE(playback.IsPlaying());

    // Playing again gives a new channel and releases the old one.
    playback.Play(mShow);
    EXPECT_TRUE(channel->IsReleased());
    cSndChannel* second = playback.GetChannel();
    ASSERT_NE(second, nullptr);
    playback.Stop();
    EXPECT_TRUE(second->IsReleased());
    EXPECT_EQ(playback.GetChannel(), nullptr);
    EXPECT_FALSE(playback.IsStarted());
}

// The strength is the distance to the nearer end divided by 0.5 and limited to 1: at 2.25 it is
// 0.25 / 0.5 = 0.5, at 7.9 it is 0.1 / 0.5 = 0.2. Between 4 and 5 both entries apply and the first
// wins, even at 5.0 where it has faded to 0. By 5.5 the second is 1.5 s old and shows at full
// strength.
TEST(MovieSubtitles, FadeInAndOutOverHalfASecond)
{
    cMovieSubtitles subtitles;
    subtitles.Add({2.0, 5.0, u"first"});
    subtitles.Add({4.0, 8.0, u"second"});
    struct Case {
        double t;
        const char16_t* text;
        float alpha;
    } cases[] = {{1.0, nullptr, 0},   {2.0, u"first", 0},     {2.25, u"first", 0.5f},
                 {3.0, u"first", 1},  {4.75, u"first", 0.5f}, {5.0, u"first", 0},
                 {5.5, u"second", 1}, {7.9, u"second", 0.2f}, {9.0, nullptr, 0}};
    for (const Case& c : cases) {
        const cMovieSubtitles::Shown shown = subtitles.Find(c.t);
        // A null text in the table means that no subtitle is expected, so there is no strength to
        // compare.
        if (!c.text) {
            EXPECT_EQ(shown.entry, nullptr) << c.t;
            continue;
        }
        ASSERT_NE(shown.entry, nullptr) << c.t;
        EXPECT_EQ(shown.entry->text, c.text) << c.t;
        EXPECT_NEAR(shown.alpha, c.alpha, 1e-4) << c.t;
    }
}

TEST(MovieSubtitles, ReadFromElementsWithTextKeys)
{
    cTextManager::GetInstance()->AddText(cNameId("movies"), cNameId("intro"), cNameId("line1"), u"Hello");
    cXmlNode list(cNameId("subtitles"));
    cXmlNode* a = list.AddChild("item");
    a->AddAttribute("start")->text = "1.5";
    a->AddAttribute("end")->text = "3";
    // The title is a path of three keys separated by backslashes, matching the three names under
    // which the text was added above.
    a->AddAttribute("title")->text = "movies\\intro\\line1";
    list.AddChild("item"); // no times: never shown, so left out and told
    cMovieSubtitles subtitles;
    // The result holds one item for the element left out, while the entries hold the one that was
    // accepted.
    EXPECT_EQ(subtitles.AddFrom(list).size(), 1u);
    ASSERT_EQ(subtitles.GetEntries().size(), 1u);
    EXPECT_EQ(subtitles.GetEntries()[0].start, 1.5);
    EXPECT_EQ(subtitles.GetEntries()[0].end, 3.0);
    // A failed load must leave the entries already read as they were.
    EXPECT_FALSE(subtitles.Load("no_such_movie"));
    EXPECT_EQ(subtitles.GetEntries().size(), 1u);
    EXPECT_EQ(subtitles.GetEntries()[0].text, u"Hello");
}

} // namespace
