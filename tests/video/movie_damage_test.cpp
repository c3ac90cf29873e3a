// A movie file cut short or with a page damaged plays what decodes, and
// the log names the file with what is wrong, as it does for a sound.

#include <gtest/gtest.h>

#include "resource_man/source/resource_manager.h"
#include "sound/source/dsound/data_window.h"
#include "tests/resource_man/resource_test_support.h"
#include "tests/sound/null_sound.h"
#include "tests/video/movie_fixture.h"
#include "video/source/movie_module.h"
#include "video/source/movie_resource.h"
#include "video/source/movie_sound_stream.h"

namespace {

using video_test::EncodeMovie;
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageOf(c.bytes), c.damage) << c.name;
}

TEST(MovieDamage, TheLogNamesADamagedMovieOnceWhenItLoads)
{
    sound_test::GetNullSound();
    InitMovieModule();
    const std::vector<uint8_t> movie = EncodeMovie(MovieParams{});
    const std::unique_ptr<cResource> made = cResourceManager::Acquire()->CreateByExtension(
        "ogv", cNameId("cut_movie"), std::make_unique<sound_test::MemoryAccessor>(First(movie, movie.size() - 10)));
    LogCapture log;
    {
        cMovieResourceHandle handle("cut_movie");
        ASSERT_TRUE(handle);
        ASSERT_NE(handle->GetStream(), nullptr);
    }
    EXPECT_EQ(log.Count("Movie cut_movie is damaged: the stream ends before its last page, at byte " +
                        std::to_string(movie.size() - 10) + ": cut short"),
              1u)
        << log.All();
}

} // namespace
