// A movie file cut short or with a page damaged plays what decodes, and
// the log names the file with what is wrong, as it does for a sound.

#include <algorithm>

#include <gtest/gtest.h>

#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd.h"
#include "tests/basic/temp_folder.h"
#include "tests/resource_man/resource_test_support.h"
#include "tests/sound/crafted_vorbis.h"
#include "tests/sound/null_sound.h"
#include "tests/video/movie_fixture.h"
#include "video/source/movie_module.h"
#include "video/source/movie_playback.h"
#include "video/source/movie_resource.h"
#include "video/source/movie_sound_stream.h"

namespace {

using video_test::DamageSealed;
using video_test::EncodeMovie;
using video_test::FindPacket;
using video_test::MovieParams;

std::vector<uint8_t> First(const std::vector<uint8_t>& bytes, size_t n)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n));
}

// The offset of the page that starts the n-th from the end.
size_t PageFromEnd(const std::vector<uint8_t>& bytes, int n)
{
    for (size_t at = bytes.size() - 4; at > 0; --at)
        if (std::equal(bytes.begin() + long(at), bytes.begin() + long(at) + 4, "OggS") && --n == 0)
            return at;
    return 0;
}

// The offset of the page after the first.
size_t SecondPage(const std::vector<uint8_t>& bytes)
{
    const std::string capture = "OggS";
    return size_t(std::search(bytes.begin() + 4, bytes.end(), capture.begin(), capture.end()) - bytes.begin());
}

// A silent movie with another sound stream beside its picture: the sound's
// first page after the picture's, its other pages before the picture's
// headers.
std::vector<uint8_t> WithSound(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& sound)
{
    std::vector<uint8_t> movie(picture.begin(), picture.begin() + long(SecondPage(picture)));
    movie.insert(movie.end(), sound.begin(), sound.end());
    movie.insert(movie.end(), picture.begin() + long(SecondPage(picture)), picture.end());
    return movie;
}

std::string DamageOf(const std::vector<uint8_t>& bytes)
{
    cMemoryStream stream;
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream.Seek(0, cDataStream::kSeekBegin);
    return cMovieSoundStream(cDataWindow(&stream, nullptr, 0, static_cast<int32_t>(bytes.size()))).GetDamage();
}

TEST(MovieDamage, ACutOrDamagedFileSaysWhatIsWrong)
{
    MovieParams withSound;
    withSound.frames = 20; // two seconds at 10 frames a second, the picture's pages first
    withSound.seconds = 2.0;
    const std::vector<uint8_t> movie = EncodeMovie(withSound);
    MovieParams silent;
    silent.channels = 0;
    const std::vector<uint8_t> picture = EncodeMovie(silent);
    silent.frames = 0;
    const size_t headers = EncodeMovie(silent).size();
    std::vector<uint8_t> damaged = movie;
    const size_t page = PageFromEnd(movie, 2); // a page of its sound
    damaged[page + 40] ^= 0x20;                // its check value no longer fits
    std::vector<uint8_t> dropped = movie;      // a page missing, and nothing else
    dropped.erase(dropped.begin() + long(page), dropped.begin() + long(PageFromEnd(movie, 1)));
    // Sound headers damaged inside pages whose check values still fit: the
    // first one's name, its kind made even (no header at all), the setup.
    const size_t ident = FindPacket(movie, std::string("\x01vorbis", 7));
    std::vector<uint8_t> identName = movie;
    DamageSealed(identName, ident + 1, 0x01);
    std::vector<uint8_t> identKind = movie;
    DamageSealed(identKind, ident, 0x01);
    std::vector<uint8_t> setup = movie;
    DamageSealed(setup, FindPacket(movie, std::string("\x05vorbis", 7)) + 40, 0xff);
    const std::string deaf = "its Vorbis sound does not decode: it plays silently";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string damage;
    } const cases[] = {
        {"whole", movie, ""},
        {"whole and silent", picture, ""},
        {"cut in its sound", First(movie, movie.size() - 10),
         "the stream ends before its last page, at byte " + std::to_string(movie.size() - 10) +
             ": cut short in its sound; its picture is whole"},
        {"cut after its headers", First(picture, headers),
         "the stream ends before its last page, at byte " + std::to_string(headers) +
             ": cut short, before its first picture: it shows none"},
        {"a page damaged", damaged,
         "a hole in the data at byte " + std::to_string(page) + " (a page damaged or missing)"},
        {"a page missing", dropped,
         "a hole in the data at byte " + std::to_string(page) + " (a page damaged or missing)"},
        {"its first sound header's name damaged", identName, deaf},
        {"its first sound header's kind damaged", identKind, deaf},
        {"its sound setup damaged", setup, deaf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageOf(c.bytes), c.damage) << c.name;
}

// Each reader of a movie (the load's look, the display, a sound channel)
// makes its own decoder: what keeps a part of it from playing is still
// told once, naming the movie's file, when it loads.
TEST(MovieDamage, TheLogNamesADamagedMovieFileOnce)
{
    const cNameId show("show");
    sound_test::NullSound& sound = sound_test::GetNullSound();
    InitMovieModule();
    const std::vector<uint8_t> movie = EncodeMovie(MovieParams{});
    MovieParams wide; // one macroblock wider than the largest frame shown
    wide.width = 4112;
    wide.height = 16;
    wide.frames = 2;
    std::vector<uint8_t> deaf = movie;
    DamageSealed(deaf, FindPacket(movie, std::string("\x01vorbis", 7)) + 1, 0x01);
    // Books libvorbis takes but divides by zero with at the first sound.
    sound_test::CraftedVorbis noDimensions;
    noDimensions.stageDimension = 0;
    MovieParams silent;
    silent.channels = 0;
    const std::vector<uint8_t> book = WithSound(EncodeMovie(silent), sound_test::CraftVorbis(noDimensions));
    std::vector<uint8_t> blind = movie;
    DamageSealed(blind, FindPacket(movie, std::string("\x80theora", 7)) + 1, 0x01);
    const TempFolder folder;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string problem;
    } const cases[] = {
        {"cut_movie", First(movie, movie.size() - 10),
         " is damaged: the stream ends before its last page, at byte " + std::to_string(movie.size() - 10) +
             ": cut short"},
        {"wide_movie", EncodeMovie(wide),
         " shows no picture: its frame of 4112 x 16 pixels is larger than 4096 x 4096, the largest the game shows\n"},
        {"deaf_movie", deaf, " is damaged: its Vorbis sound does not decode: it plays silently\n"},
        {"book_movie", book, " is damaged: its Vorbis sound does not decode: it plays silently\n"},
        {"blind_movie", blind, " has no Theora picture that can be decoded: none is shown\n"},
        {"empty_movie", {}, " has no Theora picture that can be decoded (the file is empty): none is shown\n"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File(std::string(c.name) + ".ogv");
        WriteWholeFile(path, std::string(c.bytes.begin(), c.bytes.end()));
        const std::unique_ptr<cResource> made = cResourceManager::Acquire()->CreateByExtension(
            "ogv", cNameId(c.name), std::make_unique<cFileDataAccessor>(path));
        LogCapture log;
        {
            cMovieResourceHandle handle(c.name);
            ASSERT_TRUE(handle) << c.name;
            ASSERT_NE(handle->GetStream(), nullptr) << c.name;
            cMoviePlayback playback;
            playback.SetMovie(cNameId(c.name));
            playback.SetDuration(show);
            playback.Play(show);
            playback.Update(0.1f);
            playback.Render(false);
            playback.Stop();
        }
        sound.snd->GetEffects().RemoveAll();
        EXPECT_EQ(log.Count("Movie " + path + c.problem), 1u) << c.name << ": " << log.All();
        EXPECT_EQ(log.Count("Movie"), 1u) << c.name << ": " << log.All();
    }
}

} // namespace
