// The movie player over small Ogg movies encoded in memory, a quad model on
// a device without a GPU, the null sound output and a scripted mouse.
#include "basic/source/text_manager.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/button.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/movie_display.h"
#include "game_scene/source/movie_player.h"
#include "game_scene/source/scene_description.h"
#include "game_scene/source/text_component.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/xml_resource.h"
#include "tests/video/movie_fixture.h"
#include "video/source/movie_module.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/ogv_decoder.h"

#include "model_fixture.h"
#include "widget_test_util.h"

#include <gtest/gtest.h>

namespace {

using video_test::MovieParams;

// The player finds its subtitle text and skip button among its children. The model name joins the
// resource and one of its items with a dot.
const char* const kScreen = R"(<resource name="movie_screen" type="resource_scene">
	<movie_player name="movie" model="movie_quad.screen">
		<animation name="play" speed="1"/>
		<text name="subtitle"/>
		<button name="skip"/>
	</movie_player>
</resource>)";

const char* const kSubtitles = R"(<subtitles>
	<item start="1.0" end="2.0" title="movies\mp\line1"/>
	<item start="2.5" end="3.5" title="movies\mp\line2"/>
</subtitles>)";

// Copies the text without its closing zero, so the reader sees exactly the bytes of the XML.
std::vector<uint8_t> Bytes(const char* text)
{
    return std::vector<uint8_t>(text, text + strlen(text));
}

// Holds a movie player built from a scene description, along with the resources it looks up by
// name. A test names a movie through the "video" property, plays a clip and moves time on with
// Step.
class MoviePlayerTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        cDisplayMode design;
        design.width = 256;
        design.height = 256;
        // The device has to be running before the model and the movies are made, and TearDown
        // shuts it down after they are gone.
        ASSERT_TRUE(cDirectGraphics::GetInstance()->Initialize(design, {0, 0, 256, 256}, 0, 0));
        InitMovieModule();
        // "screen" is a plain quad with no animation; "sheet" has a "play" clip of its own, for
        // the test that needs an animated picture. Both name the texture that the movie frame
        // takes the place of.
        Keep(std::make_unique<cGSceneResource>(cNameId("movie_quad"),
                                               std::make_unique<cBytesDataAccessor>(ModelFileBytes(
                                                   R"(<gscene>
	<item name="screen" texture="movie_frame"><quad width="32" height="32"/></item>
	<item name="sheet" texture="movie_frame">
		<quad width="32" height="32" u1="0.5" v1="1"/>
		<framesheet ustep="0.5" vstep="1" frames="2" columns="2"/>
		<clip name="play" start="0" end="1" duration="1"/>
	</item>
</gscene>)"))));
        cTextManager::GetInstance()->AddText(cNameId("movies"), cNameId("mp"), cNameId("line1"), u"First");
        cTextManager::GetInstance()->AddText(cNameId("movies"), cNameId("mp"), cNameId("line2"), u"Second");
        // The player looks for subtitles under the movie's name with "_subtitle" added, so this
        // name must follow that of the movie below.
        Keep(std::make_unique<cXmlResource>(cNameId("mp_silent_subtitle"),
                                            std::make_unique<sound_test::MemoryAccessor>(Bytes(kSubtitles))));
        MovieParams silent;
        silent.channels = 0;
        // Four seconds outlast both the last subtitle, which ends at 3.5, and the 3 seconds before
        // the skip shows.
        silent.frames = 40; // four seconds at 10 frames a second
        Movie("mp_silent", silent);

        cMemoryStream text;
        text.Write(kScreen, uint32_t(strlen(kScreen)));
        // Writing leaves the stream at its end, so it is rewound for the parser.
        text.Seek(0, cDataStream::kSeekBegin);
        cXmlDocument document(text);
        cSceneDescription description;
        ReadSceneDescriptionXml(document.root, description);
        mHolder = new cSceneObject(cNameId("movie_holder"), mRoot);
        // Creates the player and its children from the description, which is why they can be
        // looked up right after.
        mHolder->ApplyDescription(description);
        mPlayer = dynamic_cast<cMoviePlayer*>(mHolder->FindChild("movie"));
        ASSERT_NE(mPlayer, nullptr);
        mSkip = mHolder->FindByPath("movie\\skip");
        ASSERT_NE(mSkip, nullptr);
        // Click points at 10, 10, which must lie on the button placed here.
        Place(mSkip, 0, 0, 50, 20);
    }
    // The scene goes first, then the resources it used, newest first, and the device last.
    void TearDown() override
    {
        WidgetTest::TearDown();
        while (!mResources.empty())
            mResources.pop_back();
        cDirectGraphics::GetInstance()->Shutdown();
    }
    // Takes ownership. The player is never handed a resource: it finds it by name while the
    // fixture keeps it alive.
    void Keep(std::unique_ptr<cResource> resource) { mResources.push_back(std::move(resource)); }
    void Movie(const char* name, const MovieParams& spec)
    {
        Keep(cResourceManager::Acquire()->CreateByExtension(
            "ogv", cNameId(name), std::make_unique<sound_test::MemoryAccessor>(video_test::EncodeMovie(spec))));
    }
    bool Playing() const { return mPlayer->GetControllers().IsPlaying(cNameId("play")); }
    // One frame of the game: the movie's clock (the application clock,
    // which tests do not run, is stood in for), the scene, the picture.
    void Step(float seconds)
    {
        // The clock moves before the scene updates, but the display takes its time over when it
        // renders. The scene therefore sees the time of the frame before. With no active cursor
        // there is no decoder and the clock stands still.
        cMoviePlayback& playback = mPlayer->GetDisplay()->GetPlayback();
        if (cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(playback.GetActiveCursor()))
            decoder->AdvanceTime(seconds);
        mScene->Update(seconds);
        cDirectGraphics* graphics = cDirectGraphics::GetInstance();
        graphics->BeginFrame();
        mPlayer->GetDisplay()->Render();
        graphics->EndFrame();
    }
    std::string SubtitleText() const { return mPlayer->GetSubtitleText()->GetProperties().GetString("text"); }
    // The button handles its input once while pointed at, once pressed and once released, because
    // a click is made of these changes and not of a single state.
    void Click()
    {
        PointAt(10, 10);
        Frame();
        mSkip->ProcessInput();
        Press();
        mSkip->ProcessInput();
        Release();
        mSkip->ProcessInput();
    }

    std::vector<std::unique_ptr<cResource>> mResources;
    // These three belong to the scene under mRoot; the fixture does not delete them.
    cSceneObject* mHolder = nullptr;
    cMoviePlayer* mPlayer = nullptr;
    cSceneObject* mSkip = nullptr;
};

} // namespace

TEST_F(MoviePlayerTest, PlaysItsMovieWithFadedSubtitlesToTheEnd)
{
    ASSERT_NE(mPlayer->GetSubtitleText(), nullptr);
    mPlayer->GetProperties().SetString("video", "mp_silent");
    ASSERT_EQ(mPlayer->GetSubtitles().GetEntries().size(), 2u);
    EXPECT_EQ(mPlayer->GetSubtitles().GetEntries()[1].text, u"Second");
    EXPECT_EQ(SubtitleText(), "");
    cMovieDisplay* display = mPlayer->GetDisplay();
    // The first frame is there as soon as the movie is named, before anything plays.
    ASSERT_NE(display->GetPlayback().GetFrame(), nullptr);
    EXPECT_EQ(display->GetPicture().GetSubsets()[0].textures[0], &display->GetFrameTexture());

    mPlayer->GetControllers().Play(cNameId("play"));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(display->GetPlayback().GetChannel(), nullptr); // no sound: the picture alone
    bool sawFirst = false, sawSecond = false;
    int frames = 0;
    uint8_t firstLuma = 0;
    // The limit of 100 keeps a movie that never ends from hanging the test.
    for (; frames < 100 && Playing(); ++frames) {
        Step(0.1f);
        if (frames == 0)
            firstLuma = display->GetPlayback().GetFrame()->texels[0];
        // The subtitle follows the clock as the last frame synced it.
        const cMovieSubtitles::Shown shown = mPlayer->GetSubtitles().Find(display->GetTime());
        if (!shown.entry)
            continue;
        const std::string expected = WideToUtf8(shown.entry->text);
        sawFirst |= expected == "First";
        sawSecond |= expected == "Second";
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawSecond);
    EXPECT_FALSE(Playing());
    // 40 frames at 10 a second need about 40 steps of 0.1; the range leaves room for rounding and
    // for the clock's lag of one frame.
    EXPECT_GE(frames, 38);
    EXPECT_LE(frames, 45);
    EXPECT_NE(display->GetPlayback().GetFrame()->texels[0], firstLuma); // later frames were drawn
    // After the last subtitle ended, its text stays at alpha 0.
    EXPECT_EQ(SubtitleText(), "Second");
    // The movie's 4 seconds are past the 3 after which the skip shows.
    EXPECT_TRUE(mPlayer->IsSkipShown());
}

TEST_F(MoviePlayerTest, SubtitleFadesInAndOutOnTheMovieClock)
{
    mPlayer->GetProperties().SetString("video", "mp_silent");
    // Playing comes first, since the decoder is reached through the active cursor.
    mPlayer->GetControllers().Play(cNameId("play"));
    cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(mPlayer->GetDisplay()->GetPlayback().GetActiveCursor());
    ASSERT_NE(decoder, nullptr);
    // A fade takes half a second at either end. The first subtitle runs from 1.0 to 2.0, so 1.25
    // is halfway in, 1.5 is full and 1.75 is halfway out. At 2.25 no subtitle is due, and the old
    // text stays with alpha 0.
    struct Case {
        double t;
        const char* text;
        float alpha;
    } cases[] = {{0.5, "", 0.0f},      {1.25, "First", 0.5f}, {1.5, "First", 1.0f}, {1.75, "First", 0.5f},
                 {2.0, "First", 0.0f}, {2.25, "First", 0.0f}, {3.0, "Second", 1.0f}};
    for (const Case& c : cases) {
        // Reset and advance together set an absolute time, so the cases do not add up.
        decoder->ResetTime();
        decoder->AdvanceTime(c.t);
        cDirectGraphics::GetInstance()->BeginFrame();
        mPlayer->GetDisplay()->Render(); // syncs the clock
        cDirectGraphics::GetInstance()->EndFrame();
        // A step of zero shows that the alpha comes from the movie clock and not from the time
        // passed to Update.
        mPlayer->Update(0.0f);
        EXPECT_EQ(SubtitleText(), c.text) << c.t;
        // Before the first subtitle the text is empty, and its alpha is left unchecked.
        if (*c.text) {
            EXPECT_NEAR(mPlayer->GetSubtitleAlpha(), c.alpha, 1e-4f) << c.t;
            EXPECT_NEAR(mPlayer->GetSubtitleText()->GetTransform().GetLocalColor().a, c.alpha, 1e-4f) << c.t;
        }
    }
}

TEST_F(MoviePlayerTest, SkipWorksOnlyAfterThreeSecondsAndEndsTheMovie)
{
    cCursor* cursor = cCursor::GetInstance();
    // Hidden at the start, so that its showing later can be put down to the player.
    cursor->SetVisible(false);
    mPlayer->GetProperties().SetString("video", "mp_silent");
    mPlayer->GetControllers().Play(cNameId("play"));
    for (int i = 0; i < 10; ++i)
        Step(0.1f);
    Click();
    EXPECT_TRUE(Playing()) << "too early to skip";
    EXPECT_FALSE(mPlayer->IsSkipShown());
    EXPECT_FALSE(cursor->IsVisible());
    // 10 + 21 steps make 3.1 seconds; the one step over 3.0 absorbs rounding in the sum.
    for (int i = 0; i < 21; ++i)
        Step(0.1f);
    ASSERT_TRUE(mPlayer->IsSkipShown());
    EXPECT_TRUE(cursor->IsVisible()); // the player shows the cursor with the skip
    EXPECT_TRUE(Playing());
    Click();
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(mPlayer->GetDisplay()->GetPlayback().IsStarted());
}

TEST_F(MoviePlayerTest, VideoValuesUnknownNamesAndClips)
{
    mPlayer->GetProperties().SetString("video", "mp_silent");
    // No clip was played: the wait for the skip runs on scene updates alone.
    for (int i = 0; i < 31; ++i)
        Step(0.1f);
    ASSERT_TRUE(mPlayer->IsSkipShown());
    // The same name again reloads: the subtitles are not doubled, the skip
    // hides again.
    mPlayer->GetProperties().SetString("video", "mp_silent");
    EXPECT_EQ(mPlayer->GetSubtitles().GetEntries().size(), 2u);
    EXPECT_FALSE(mPlayer->IsSkipShown());
    // An empty name only clears the subtitles and resets the skip.
    mPlayer->GetProperties().SetString("video", "");
    EXPECT_TRUE(mPlayer->GetSubtitles().GetEntries().empty());
    // An empty name leaves the loaded movie in place, unlike an unknown name, which drops it.
    EXPECT_NE(mPlayer->GetDisplay()->GetPlayback().GetMovie(), nullptr);

    // A clip never registered on the display does nothing.
    mPlayer->GetControllers().Play(cNameId("never_registered"));
    EXPECT_FALSE(mPlayer->GetDisplay()->GetPlayback().IsStarted());

    // An unknown movie: no movie, no frame, nothing plays or draws.
    mPlayer->GetProperties().SetString("video", "no_such_movie");
    EXPECT_EQ(mPlayer->GetDisplay()->GetPlayback().GetMovie(), nullptr);
    // The picture's texture slot is cleared too, so no frame of the former movie stays on screen.
    EXPECT_EQ(mPlayer->GetDisplay()->GetPicture().GetSubsets()[0].textures[0], nullptr);
    mPlayer->GetControllers().Play(cNameId("play"));
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(mPlayer->GetDisplay()->TestFlags(0));
}

TEST_F(MoviePlayerTest, MovieWithSoundPlaysThroughAHeldChannel)
{
    // The default parameters give the movie a sound track, and with it a channel to play through.
    Movie("mp_sound", MovieParams{});
    mPlayer->GetProperties().SetString("video", "mp_sound");
    mPlayer->GetControllers().Play(cNameId("play"));
    // Fetched before the stop, so the test can look at the same channel afterwards.
    cSndChannel* channel = mPlayer->GetDisplay()->GetPlayback().GetChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->IsHeld());
    EXPECT_TRUE(Playing());
    mPlayer->GetControllers().StopAll();
    EXPECT_TRUE(channel->IsReleased());
    EXPECT_FALSE(Playing());
}

TEST_F(MoviePlayerTest, AnimatedScreenRaisesOnStartPlayOnceAndRestartsTheSkip)
{
    // The movie before the model: the frame still reaches the texture slot.
    mPlayer->GetProperties().SetString("video", "mp_silent");
    mPlayer->GetProperties().SetString("model", "movie_quad.sheet");
    cMovieDisplay* display = mPlayer->GetDisplay();
    ASSERT_NE(display->GetPicture().GetAnimation(), nullptr);
    EXPECT_EQ(display->GetPicture().GetSubsets()[0].textures[0], &display->GetFrameTexture());
    int starts = 0;
    // The player's own handler is kept and called from the counting one. Replacing it outright
    // would lose what it does at the start of play, which includes hiding the skip.
    const cFunctorRef own = mPlayer->GetEventHandler(cNameId("onStartPlay"));
    mPlayer->SetEventHandler(cNameId("onStartPlay"), MakeHandler([&](cSceneObject* o) {
                                 ++starts;
                                 own->Invoke<void(cSceneObject*)>(o);
                             }));
    // 3.1 seconds, enough for the skip to show.
    for (int i = 0; i < 31; ++i)
        Step(0.1f);
    // Showing the skip plays "show" on the player, which reaches the
    // display: no start, so the skip stays.
    ASSERT_TRUE(mPlayer->IsSkipShown());
    EXPECT_EQ(starts, 0);
    // The start handler plays "show" again: still one event.
    mPlayer->GetControllers().Play(cNameId("play"));
    // The display's "play" raises the event; the "show" clips that pass through the same
    // controllers do not count.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(mPlayer->IsSkipShown());
    EXPECT_TRUE(display->GetPlayback().IsStarted());
}
