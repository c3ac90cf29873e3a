/*
 * Movies are created through the resource manager under the "ogv" extension and then used by name,
 * as the rest of the program would. Creating one puts it into the movie and the sound registry;
 * taking a handle gives access to its stream, and the stream goes with the last handle. The final
 * test joins the parts: a sound channel reads the stream, the null output plays it, and the
 * picture's clock has to follow the bytes played.
 */
#include <gtest/gtest.h>

#include "resource_man/source/resource_manager.h"
#include "sound/source/dsound/snd_channel.h"
#include "tests/sound/null_sound.h"
#include "tests/video/movie_fixture.h"
#include "video/source/movie_module.h"
#include "video/source/movie_resource.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/ogv_decoder.h"

namespace {

using sound_test::GetNullSound;
using sound_test::MemoryAccessor;
using video_test::EncodeMovie;
using video_test::MovieParams;

// The caller owns the result and must keep it while handles look it up by name, because destroying
// it takes it out of the registry.
std::unique_ptr<cResource> MakeMovie(const std::string& name, const MovieParams& params)
{
    InitMovieModule();
    return cResourceManager::Acquire()->CreateByExtension("ogv", cNameId(name),
                                                          std::make_unique<MemoryAccessor>(EncodeMovie(params)));
}

TEST(MovieResource, LoadsThroughTheExtensionAndJoinsBothRegistries)
{
    std::unique_ptr<cResource> made = MakeMovie("intro_movie", MovieParams{});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeKey(), GetOgvTypeKey());
    EXPECT_EQ(cMovieResource::GetRegistry().Find(cNameId("intro_movie")), made.get());
    EXPECT_EQ(cSndResource::GetRegistry().Find(cNameId("intro_movie")), made.get());
    {
        // The inner scope limits the handle's life, so that the unloading can be checked after it
        // while the resource itself still exists.
        cMovieResourceHandle movie("intro_movie");
        ASSERT_TRUE(movie);
        ASSERT_NE(movie->GetStream(), nullptr);
        EXPECT_EQ(movie->GetSource(), movie->GetStream()); // sound channels play it
        EXPECT_EQ(movie->GetVideoSource(), movie->GetStream());
        EXPECT_EQ(movie->GetStream()->GetVideoWidth(), 32);
    }
    EXPECT_EQ(static_cast<cMovieResource*>(made.get())->GetStream(), nullptr); // unloaded with the last reference
    made.reset();
    EXPECT_EQ(cMovieResource::GetRegistry().Find(cNameId("intro_movie")), nullptr);
}

TEST(MovieResource, SilentMovieIsNoSoundSource)
{
    MovieParams params;
    params.channels = 0;
    std::unique_ptr<cResource> made = MakeMovie("silent_movie", params);
    cMovieResourceHandle movie("silent_movie");
    ASSERT_TRUE(movie);
    ASSERT_NE(movie->GetStream(), nullptr);
    // The missing source tells the sound side that there is nothing to play, while the stream
    // remains for the picture.
    EXPECT_EQ(movie->GetSource(), nullptr);
    EXPECT_FALSE(movie->GetStream()->HasSound());
}

TEST(MovieResource, ChannelPlaysTheSoundAndThePictureFollowsIt)
{
    MovieParams params;
    params.channels = 2;
    params.rate = 44100;
    params.seconds = 4.0; // longer than the ring, so the channel keeps reading
    params.frames = 10;
    std::unique_ptr<cResource> made = MakeMovie("channel_movie", params);
    // Both handles name the same resource, one found as a sound and one as a movie, so the channel
    // and the picture share a stream.
    cSndResourceHandle sound("channel_movie");
    cMovieResourceHandle movie("channel_movie");
    sound_test::NullSound& ns = GetNullSound();
    cSndChannel* channel = ns.snd->GetEffects().CreateChannel(sound);
    ASSERT_NE(channel, nullptr);
    // The cursor belongs to the channel and is read after the sound has ended, so the channel is
    // held to keep it from being given up at the end.
    channel->SetHeld(true);
    channel->Play();
    cMovieSoundStream* stream = movie->GetStream();
    cSndCursor& cursor = channel->GetCursor();
    cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(cursor);
    ASSERT_NE(decoder, nullptr);
    // The picture's clock starts from 0 together with the output.
    stream->ResetTime(cursor);
    cVideoFrame frame(32, 32);
    int16_t peak = 0;
    // The application clock runs faster than the output plays.
    const float step = 1.5f * sound_test::kPassFrames / 44100.0f;
    float followed = 0.0f, played = 0.0f;
    for (int pass = 0; pass < 60; ++pass) {
        for (int16_t s : ns.Pass())
            peak = std::max(peak, s);
        decoder->AdvanceTime(step);
        decoder->SyncTime();
        stream->WriteFrameRGB(cursor, frame);
        // One sample is taken, just after half a second (88200 bytes) has been played. The picture
        // lasts only 1 s, so it is still running then. The clock by itself would say about 0.75 s,
        // well outside the 0.1 s tolerance checked below.
        if (played == 0.0f && cursor.playedBytes > 176400 / 2) {
            followed = stream->GetTime(cursor);
            played = cursor.playedBytes / 176400.0f;
        }
    }
    // The 60 passes must be enough for the channel to read all 4 seconds.
    EXPECT_TRUE(cursor.end);
    EXPECT_GT(peak, 8000); // the movie's sine reached the output
    EXPECT_GT(cursor.playedBytes, 0u);
    // The picture keeps to the sound played, not to the faster clock.
    EXPECT_GT(played, 0.4f);
    EXPECT_NEAR(followed, played, 0.1f);
    EXPECT_GE(decoder->GetTheora()->GetFrameCounter(), 2);
    // The channels go first, while the handles and the movie they read from still exist.
    ns.snd->GetEffects().RemoveAll();
}

} // namespace
