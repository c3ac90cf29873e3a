/*
 * Movies encoded in memory are read back through cMovieSoundStream and cOgvDecoder, and the sound,
 * the picture and the clock are compared with values worked out from the encoding parameters.
 * MovieBytes supplies the data window, the stream reads the tracks from it, and a cSndCursor
 * carries one reader's position. Rewind must come before reads and frames, because it gives the
 * cursor its decoder. The clock is moved by hand with AdvanceTime and taken up with SyncTime
 * before a frame is asked for. Damaged, cut and oversized input has to end in missing tracks, not
 * in a failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "basic/source/win32/memory_stream.h"
#include "sound/source/dsound/data_window.h"
#include "tests/sound/crafted_vorbis.h"
#include "tests/video/movie_fixture.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/movie_tables.h"
#include "video/source/ogv_decoder.h"

namespace {

using video_test::EncodeMovie;
using video_test::MovieParams;

// A movie held in memory behind a data window, as the resource makes one.
class MovieBytes {
public:
    // Writing leaves the stream at its end, so it is wound back before the window is laid over the
    // whole content. The window is built from the address of mStream, so this object has to stay
    // alive and in place while a sound stream reads through it.
    explicit MovieBytes(const std::vector<uint8_t>& bytes)
    {
        mStream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        mStream.Seek(0, cDataStream::kSeekBegin);
        mWindow = cDataWindow(&mStream, nullptr, 0, static_cast<int32_t>(bytes.size()));
    }
    cDataWindow& Window() { return mWindow; }

private:
    cMemoryStream mStream;
    cDataWindow mWindow;
};

TEST(MovieColorTables, ConvertsGreysThroughTheClamp)
{
    const cMovieColorTables& t = GetMovieColorTables();
    // Luma is scaled by 298 / 256 from a black level of 16. For 235 that is 298 x 219 / 256 =
    // 254.9, cut to 254, so nominal white is not quite 255. 255 gives 278 and 0 gives about -19,
    // and these two need the clamp.
    struct Case {
        uint8_t y, expected;
    } cases[] = {{16, 0}, {235, 254}, {255, 255}, {0, 0}};
    for (const Case& c : cases) {
        uint8_t bgra[4];
        t.ToBgra(c.y, 128, 128, bgra);
        EXPECT_EQ(bgra[0], c.expected) << int(c.y);
        EXPECT_EQ(bgra[1], c.expected) << int(c.y);
        EXPECT_EQ(bgra[2], c.expected) << int(c.y);
        EXPECT_EQ(bgra[3], 255);
    }
    // Products round toward minus infinity.
    EXPECT_EQ(t.uToG[127], -1);
    // One step below black is -298 / 256, about -1.16. Rounding down gives -2, where plain integer
    // division would give -1.
    EXPECT_EQ(t.y[15], -2);
    EXPECT_EQ(t.Clamp(-300), 0);
    EXPECT_EQ(t.Clamp(300), 255);
}

TEST(MovieVorbisTrack, SamplesTruncateAndLimit)
{
    EXPECT_EQ(cVorbisTrack::ToSample(1.0f), 32767);
    EXPECT_EQ(cVorbisTrack::ToSample(-1.5f), -32768);
    EXPECT_EQ(cVorbisTrack::ToSample(2.0f), 32767);
    EXPECT_EQ(cVorbisTrack::ToSample(0.5f), 16383);
    EXPECT_EQ(cVorbisTrack::ToSample(-0.5f), -16383);
}

TEST(MovieSoundStream, LearnsTracksAndFrameSize)
{
    MovieParams params;
    params.width = 48;
    params.height = 32;
    MovieBytes both(EncodeMovie(params));
    cMovieSoundStream stream(both.Window());
    EXPECT_TRUE(stream.HasSound());
    EXPECT_EQ(stream.GetVideoWidth(), 48);
    EXPECT_EQ(stream.GetVideoHeight(), 32);
    // The movie's own sound is mono at 22050 Hz, yet the format describes what Read delivers: 2
    // channels x 2 bytes = 4 bytes a frame, and 44100 x 4 = 176400 bytes a second.
    const platform::PcmFormat& f = stream.GetFormat().header;
    EXPECT_EQ(f.tag, 1);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.sampleRate, 44100u);
    EXPECT_EQ(f.byteRate, 176400u);
    EXPECT_EQ(f.blockAlign, 4);
    EXPECT_EQ(f.bitsPerSample, 16);
    // At least a full ring of output, so a small file's channel does not skip.
    EXPECT_EQ(stream.GetLength(), 3u * 176400u);
    // The duration is reported as 0 although the movie lasts a second, so it cannot be used to
    // find the end.
    EXPECT_EQ(stream.GetDuration(), 0.0f);

    params.channels = 0;
    MovieBytes silent(EncodeMovie(params));
    cMovieSoundStream noSound(silent.Window());
    EXPECT_FALSE(noSound.HasSound());
    EXPECT_EQ(noSound.GetVideoWidth(), 48);

    // With the picture left out the sound must still be found, and the size reads as 0 x 0, which
    // is how a caller tells that there is no video.
    params.channels = 1;
    params.video = false;
    MovieBytes audioOnly(EncodeMovie(params));
    cMovieSoundStream noVideo(audioOnly.Window());
    EXPECT_TRUE(noVideo.HasSound());
    EXPECT_EQ(noVideo.GetVideoWidth(), 0);
    EXPECT_EQ(noVideo.GetVideoHeight(), 0);
}

TEST(MovieSoundStream, GarbageAndTruncatedFilesGiveNoTracks)
{
    std::vector<uint8_t> garbage(20000);
    // A fixed formula gives the same bytes on each run, so a failure can be repeated.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7919 >> 3);
    MovieBytes junk(garbage);
    cMovieSoundStream stream(junk.Window());
    EXPECT_FALSE(stream.HasSound());
    EXPECT_EQ(stream.GetVideoWidth(), 0);
    cSndCursor cursor;
    // Rewinding a stream without tracks must be harmless, and the read after it has to set the end
    // flag. A reader that waits for the end would otherwise ask for ever.
    stream.Rewind(cursor);
    char buffer[64];
    EXPECT_EQ(stream.Read(cursor, buffer, sizeof(buffer)), 0u);
    EXPECT_TRUE(cursor.end);
    cVideoFrame frame(16, 16);
    EXPECT_FALSE(stream.WriteFrameRGB(cursor, frame));

    // Cut inside the headers: the tracks are dropped, nothing crashes.
    std::vector<uint8_t> movie = EncodeMovie(MovieParams{});
    // A cut at 30 leaves two bytes of packet after the first page's 28-byte header. That page is
    // 28 + 42 = 70 bytes with the Theora identification, so 100 falls inside the Vorbis one. The
    // min keeps the end iterator inside a movie shorter than the cut.
    for (size_t cut : {size_t(30), size_t(100), size_t(3000)}) {
        MovieBytes part(std::vector<uint8_t>(movie.begin(), movie.begin() + std::min(cut, movie.size())));
        cMovieSoundStream s(part.Window());
        EXPECT_FALSE(s.HasSound()) << cut;
    }
}

TEST(MovieSoundStream, FrameLargerThanATextureIsRefused)
{
    // The decoder would allocate the header's frame size before any frame.
    MovieParams wide;
    // Theora frame sizes are multiples of 16, so 4112 is the first width above the 4096 limit. The
    // height is fine, yet both sizes must read 0: the video track is dropped as a whole.
    wide.width = 4112;
    wide.height = 16;
    wide.frames = 1;
    wide.channels = 0;
    MovieBytes bytes(EncodeMovie(wide));
    cMovieSoundStream stream(bytes.Window());
    EXPECT_EQ(stream.GetVideoWidth(), 0);
    EXPECT_EQ(stream.GetVideoHeight(), 0);

    MovieParams fits = wide;
    // The limit itself is still accepted.
    fits.width = 4096;
    MovieBytes ok(EncodeMovie(fits));
    cMovieSoundStream accepted(ok.Window());
    EXPECT_EQ(accepted.GetVideoWidth(), 4096);
}

// All sound of a movie through the stream, as a channel reads it.
std::vector<uint8_t> ReadAllSound(cMovieSoundStream& stream, cSndCursor& cursor, uint32_t chunk)
{
    std::vector<uint8_t> all;
    std::vector<uint8_t> buffer(chunk);
    // The guard ends the loop if a broken stream fails to report its end. A cursor that is already
    // at its end gives an empty result.
    for (int guard = 0; guard < 100000 && !cursor.end; ++guard) {
        const uint32_t got = stream.Read(cursor, buffer.data(), chunk);
        // A short read is allowed only together with the end flag; in the middle of the sound it
        // would be a gap in the output.
        EXPECT_TRUE(got == chunk || cursor.end);
        all.insert(all.end(), buffer.begin(), buffer.begin() + got);
    }
    return all;
}

TEST(MovieSoundStream, SoundIsStereo44100WhateverTheSource)
{
    // The rates cover doubling, no change, lowering and a fourfold rise, and the mono sources must
    // also come out as two channels.
    struct Case {
        int channels, rate;
    } cases[] = {{1, 22050}, {2, 44100}, {2, 48000}, {1, 11025}};
    for (const Case& c : cases) {
        MovieParams params;
        params.channels = c.channels;
        params.rate = c.rate;
        params.seconds = 0.5;
        MovieBytes bytes(EncodeMovie(params));
        cMovieSoundStream stream(bytes.Window());
        cSndCursor cursor;
        stream.Rewind(cursor);
        // Odd request sizes exercise the pending buffer.
        const std::vector<uint8_t> sound = ReadAllSound(stream, cursor, 1000);
        EXPECT_TRUE(cursor.end);
        // About half a second of 4-byte frames at 44100 Hz.
        EXPECT_NEAR(static_cast<double>(sound.size()) / 176400.0, 0.5, 0.03) << c.channels << " " << c.rate;
        EXPECT_EQ(sound.size() % 2, 0u);
        int16_t peak = 0;
        for (size_t i = 0; i + 1 < sound.size(); i += 2) {
            int16_t s;
            // The bytes are copied into the sample because a byte vector promises no int16_t
            // object at that place.
            std::memcpy(&s, &sound[i], 2);
            peak = std::max<int16_t>(peak, s);
        }
        // An amplitude of 0.5 is about 16383. The bounds leave room for lossy coding and
        // resampling, but a halved level (8191) or a doubled one (32767) falls outside them.
        EXPECT_GT(peak, 12000) << c.channels << " " << c.rate; // a 0.5 sine
        EXPECT_LT(peak, 20000) << c.channels << " " << c.rate;
    }
}

TEST(MovieSoundStream, ReadsOfZeroBytesReportTheEnd)
{
    MovieParams params;
    params.seconds = 0.2;
    MovieBytes bytes(EncodeMovie(params));
    cMovieSoundStream stream(bytes.Window());
    cSndCursor cursor;
    char buffer[16];
    EXPECT_EQ(stream.Read(cursor, buffer, sizeof(buffer)), 0u); // no decoder before Rewind
    stream.Rewind(cursor);
    EXPECT_EQ(stream.Read(cursor, buffer, 0), 0u);
    // Sound is still waiting, so asking for no bytes must not be taken for the end.
    EXPECT_FALSE(cursor.end);
    ReadAllSound(stream, cursor, 4096);
    // The flag is cleared by hand, so the next empty read has to find the end again from the
    // decoder and not from the cursor's old state.
    cursor.end = false;
    EXPECT_EQ(stream.Read(cursor, buffer, 0), 0u);
    EXPECT_TRUE(cursor.end);
}

// Two cursors share one stream and one data window, and their reads are interleaved in different
// sizes. Reader b also runs its clock and draws pictures. If one decoder's file position or
// pending sound leaked into the other, the bytes would differ from the reference read alone.
TEST(MovieSoundStream, TwoReadersDecodeIndependently)
{
    MovieParams params;
    params.seconds = 0.5;
    MovieBytes bytes(EncodeMovie(params));
    cMovieSoundStream stream(bytes.Window());
    cSndCursor alone;
    stream.Rewind(alone);
    const std::vector<uint8_t> reference = ReadAllSound(stream, alone, 4096);

    cSndCursor a, b;
    stream.Rewind(a);
    std::vector<uint8_t> soundA, soundB, buffer(3000);
    stream.Rewind(b);
    cVideoFrame frame(stream.GetVideoWidth(), stream.GetVideoHeight());
    // Reader a takes larger pieces and ends first. It is still read until b ends, so reads past
    // the end must return 0 bytes or soundA would grow longer than the reference.
    for (int guard = 0; guard < 10000 && !(a.end && b.end); ++guard) {
        uint32_t got = stream.Read(a, buffer.data(), 3000);
        soundA.insert(soundA.end(), buffer.begin(), buffer.begin() + got);
        got = stream.Read(b, buffer.data(), 1234);
        soundB.insert(soundB.end(), buffer.begin(), buffer.begin() + got);
        stream.AdvanceTime(b, 0.05f);
        cMovieSoundStream::GetDecoder(b)->SyncTime();
        stream.WriteFrameRGB(b, frame);
    }
    EXPECT_EQ(soundA, reference);
    EXPECT_EQ(soundB, reference);
}

TEST(MovieTheoraTrack, WritesOnlyTheFrameDue)
{
    MovieParams params;
    params.channels = 0;
    params.fps = 10;
    params.frames = 10;
    params.luma = 16;
    params.lumaStep = 20;
    MovieBytes bytes(EncodeMovie(params));
    cMovieSoundStream stream(bytes.Window());
    cSndCursor cursor;
    stream.Rewind(cursor);
    cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(cursor);
    ASSERT_NE(decoder, nullptr);
    ASSERT_NE(decoder->GetTheora(), nullptr);
    EXPECT_EQ(decoder->GetVorbis(), nullptr);
    std::unique_ptr<cVideoFrame> frame = stream.CreateFrameTexture();
    ASSERT_EQ(frame->width, 32);
    ASSERT_EQ(frame->pitch, 128u);

    // Frame n is due until (n + 1) / fps; its grey is 16 + 20 n, so its
    // RGB value is about 298 x 20 n / 256.
    auto grey = [&] { return int(frame->texels[4 * (5 * frame->width + 5)]); };
    decoder->SyncTime();
    EXPECT_TRUE(stream.WriteFrameRGB(cursor, *frame));
    EXPECT_NEAR(grey(), 0, 3);
    EXPECT_EQ(frame->texels[3], 255);
    EXPECT_EQ(decoder->GetTheora()->GetFrameCounter(), 1);

    // The clock jumps past frames 1 to 3: only frame 4 is written, and
    // each late frame lowers the post-processing level.
    const int level = decoder->GetTheora()->GetPostProcessingLevel();
    // At 0.45 s frame 3 has run out (0.4) and frame 4 is due until 0.5. Its luma is 16 + 80 = 96,
    // which gives a grey of 93. The frame counter goes from 1 to 2 because it counts written
    // frames, not the skipped ones.
    decoder->AdvanceTime(0.45f);
    decoder->SyncTime();
    EXPECT_TRUE(stream.WriteFrameRGB(cursor, *frame));
    EXPECT_EQ(decoder->GetTheora()->GetFrameCounter(), 2);
    EXPECT_NEAR(grey(), 298 * 80 / 256, 4);
    EXPECT_LE(decoder->GetTheora()->GetPostProcessingLevel(), level);

    // Packed output carries Y, U, V untouched.
    decoder->AdvanceTime(0.1f);
    // The clock is now at 0.55 s, so frame 5 with luma 16 + 5 x 20 = 116 is due.
    decoder->SyncTime();
    EXPECT_TRUE(stream.WriteFramePacked(cursor, *frame));
    // Row 5, column 5 is at byte 4 x (5 x 32 + 5) = 660. Y sits in byte 2 of the texel, and the
    // two chroma bytes are both 128 in this movie.
    const uint8_t* texel = &frame->texels[4 * (5 * frame->width + 5)];
    EXPECT_NEAR(texel[2], 16 + 100, 3);
    EXPECT_NEAR(texel[1], 128, 2);
    EXPECT_NEAR(texel[0], 128, 2);
    EXPECT_EQ(texel[3], 255);

    // Past the last frame the picture ends.
    EXPECT_TRUE(stream.IsPlaying(cursor));
    decoder->AdvanceTime(5.0f);
    decoder->SyncTime();
    // Asking again after the end must keep failing and must not bring back the last frame. Only
    // then is the movie, which has no sound to wait for, reported as over.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(stream.WriteFrameRGB(cursor, *frame));
    EXPECT_FALSE(stream.IsPlaying(cursor));
}

TEST(MovieTheoraTrack, SmallerFrameTakesTheTopLeft)
{
    MovieParams params;
    params.channels = 0;
    MovieBytes bytes(EncodeMovie(params));
    cMovieSoundStream stream(bytes.Window());
    cSndCursor cursor;
    stream.Rewind(cursor);
    cVideoFrame small(8, 4), large(64, 64);
    // The value 7 marks texels that the decoder has not touched. The picture is 32 x 32, so column
    // 40 of row 40 lies outside it.
    std::fill(large.texels.begin(), large.texels.end(), 7);
    EXPECT_TRUE(stream.WriteFrameRGB(cursor, small));
    // The first frame has already been handed out, so the movie is started over to have one due
    // for the second target.
    stream.Rewind(cursor);
    EXPECT_TRUE(stream.WriteFrameRGB(cursor, large));
    EXPECT_EQ(large.texels[4 * (40 * 64 + 40)], 7); // outside the picture: untouched
}

TEST(MovieSoundStream, VideoClockFollowsThePlayedSound)
{
    MovieParams params;
    params.seconds = 1.0;
    params.rate = 44100;
    params.channels = 2;
    MovieBytes bytes(EncodeMovie(params));
    cMovieSoundStream stream(bytes.Window());
    cSndCursor cursor;
    stream.Rewind(cursor);
    cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(cursor);
    // All sound is decoded up front while playedBytes is still 0: what has been read must not
    // count as played.
    const std::vector<uint8_t> sound = ReadAllSound(stream, cursor, 8192);

    // Nothing played yet: the clock runs on unscaled.
    decoder->AdvanceTime(0.3f);
    decoder->SyncTime();
    EXPECT_NEAR(stream.GetTime(cursor), 0.3f, 1e-6);

    // The whole second played while the clock says 2.0: the picture
    // follows the sound, and the ratio stays for later frames.
    cursor.playedBytes = static_cast<uint32_t>(sound.size());
    char none[4];
    // No sound is left to return; the read hands the stream the cursor with its new playedBytes
    // before the clock moves on.
    stream.Read(cursor, none, sizeof(none));
    // The clock reaches 0.3 + 1.7 = 2.0 against 1.0 s of sound, a ratio of 0.5. A further 0.2
    // makes 2.2 x 0.5 = 1.1, which is checked next.
    decoder->AdvanceTime(1.7f);
    decoder->SyncTime();
    EXPECT_NEAR(stream.GetTime(cursor), 1.0, 0.01);
    decoder->AdvanceTime(0.2f);
    decoder->SyncTime();
    EXPECT_NEAR(stream.GetTime(cursor), 1.1, 0.01);
    stream.ResetTime(cursor);
    decoder->SyncTime();
    EXPECT_EQ(stream.GetTime(cursor), 0.0f);
}

TEST(MovieSoundStream, StopAndMuteEndPlaying)
{
    MovieBytes bytes(EncodeMovie(MovieParams{}));
    cMovieSoundStream stream(bytes.Window());
    cSndCursor cursor;
    // Before Rewind the cursor has no decoder, and that counts as not playing.
    EXPECT_FALSE(stream.IsPlaying(cursor));
    stream.Rewind(cursor);
    EXPECT_TRUE(stream.IsPlaying(cursor));
    stream.MuteAudio(cursor);
    EXPECT_TRUE(stream.IsPlaying(cursor)); // the picture goes on
    stream.Stop(cursor);
    EXPECT_FALSE(stream.IsPlaying(cursor));
}

// A sound track that libvorbis would divide by zero on (a type-0 residue
// whose stage book has no dimensions) or loop for ever on (a lookup-1 book of
// no dimensions) is dropped at its headers, and so is one naming a book of no
// used entries or one libvorbis cannot build a decoder for; the same track
// with a usable book stays.
TEST(MovieDecoder, DropsASoundTrackThatCannotBeDecoded)
{
    // The first row is the usable track. The others depart from it in one or two fields, so a
    // dropped track can be put down to those fields.
    struct Case {
        const char* name;
        uint32_t dimensions;
        uint32_t lookup;
        bool used;
        bool fullCode;
        bool kept;
    } const cases[] = {
        {"one dimension", 1, 2, true, true, true},
        {"no dimensions", 0, 2, true, true, false},
        {"lookup 1, no dimensions", 0, 1, true, true, false},
        {"no used entries", 1, 2, false, true, false},
        {"a code that leaves a gap", 1, 2, true, false, false},
    };
    for (const Case& c : cases) {
        sound_test::CraftedVorbis crafted;
        crafted.stageDimension = c.dimensions;
        crafted.stageLookup = c.lookup;
        crafted.stageUsed = c.used;
        crafted.stageFullCode = c.fullCode;
        MovieBytes file(sound_test::CraftVorbis(crafted));
        // The decoder is made directly on the window, without a stream or a Rewind, so a null
        // GetVorbis shows that the track was refused during construction.
        cOgvDecoder decoder(file.Window(), nullptr);
        EXPECT_EQ(decoder.GetVorbis() != nullptr, c.kept) << c.name;
    }
}

} // namespace
