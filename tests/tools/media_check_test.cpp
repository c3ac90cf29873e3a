// What cftool check says of a sound file (the decoders' own account of a
// cut or damaged one, WAV and Ogg Vorbis alike, as the game's log gives it)
// and of a picture.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/source/directx/composite_texture_resource.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "platform/d3dx/image_file.h"
#include "resource_man/source/resource_manager.h"
#include "tests/sound/crafted_vorbis.h"
#include "tests/support/byte_writer.h"
#include "tests/sound/sound_fixtures.h"

// The check is built into cftool alone; the test builds it itself.
#include "tools/cftool/media_check.cpp"

namespace {

// Feeds whole, cut and altered sounds, pictures and fonts to the media check and compares its full
// message, where an empty one means nothing to report. Sounds go to SoundProblem straight from
// memory. The other cases are written to a temporary folder and opened as resources by their
// extension, because MediaProblem takes a resource; the kinds must be registered before the first
// one is created. Sizes in the expected texts are mostly computed from the generated bytes.
std::vector<uint8_t> First(const std::vector<uint8_t>& bytes, size_t n)
{
    // n must not exceed the size of bytes, or the end iterator would lie past the vector. Cutting
    // 600 bytes off the WAV leaves 400 of its 1000 data bytes, as the data stands last in the
    // file.
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n));
}

TEST(CftoolMediaCheck, ASoundCutOrDamagedIsNamedWithWhatIsWrong)
{
    const std::vector<uint8_t> wav = sound_test::WavFile(platform::MakePcmFormat(1, 8000, 16), sound_test::Ramp(1000));
    std::vector<uint8_t> longRiff = wav;
    // The RIFF size is a little-endian number in bytes 4 to 7, so one more in byte 5 adds 256. The
    // field leaves out the first 8 bytes of the file, while the message counts the whole, hence
    // wav.size() + 256 below.
    longRiff[5] += 1; // the RIFF size 256 more
    sound_test::CraftedVorbis crafted;
    crafted.audioPackets = 40; // 0.6 seconds
    const std::vector<uint8_t> ogg = sound_test::CraftVorbis(crafted);
    // The byte named in the message is where the data stops, which is the length of the cut file.
    const std::string cutOgg = std::to_string(ogg.size() - 10);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string problem;
    } cases[] = {
        {"whole WAV", wav, ""},
        {"WAV cut in its data", First(wav, wav.size() - 600),
         "the sound is damaged: its data chunk says 1000 bytes, the file holds 400: cut short, it plays those"},
        {"WAV whose RIFF size runs past its end", longRiff,
         "the sound is damaged: its RIFF header says " + std::to_string(wav.size() + 256) + " bytes, the file holds " +
             std::to_string(wav.size())},
        {"whole Ogg", ogg, ""},
        {"Ogg cut inside its last page", First(ogg, ogg.size() - 10),
         "the sound is damaged: the stream ends before its last page, at byte " + cutOgg +
             ": cut short, it plays its first 0.6 seconds"},
        {"neither", sound_test::Ramp(300),
         "the sound does not decode (neither Ogg Vorbis nor RIFF WAVE): the game plays nothing"},
    };
    for (const Case& c : cases) {
        cMemoryStream bytes;
        bytes.Write(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        bytes.Seek(0, cDataStream::kSeekBegin);
        EXPECT_EQ(cftool::SoundProblem(bytes), c.problem) << c.name;
    }
}

// A picture is decoded whole, so one whose header is intact and whose
// pixel data is not is found as the game finds it; a font is read as the
// game reads it; an empty file is not taken for one that cannot be read.
TEST(CftoolMediaCheck, APictureOrFontDamagedOrEmptyIsNamedWithWhatIsWrong)
{
    platform::DecodedImage image;
    image.format = platform::Format::kA8R8G8B8;
    // 4 pixels of 4 bytes make a row of 16 bytes, and 2 rows make the 32 bytes of data.
    image.levels.push_back({4, 2, 16, std::vector<uint8_t>(32, 0x80)});
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::EncodeImageFile(image, platform::ImageFileFormat::kPng, &png));
    const std::string whole(png.begin(), png.end());
    std::string damaged = whole;
    // After the four letters of the chunk's type come two bytes of zlib header, so offset 6 is the
    // first byte of the deflate data. The picture's size is stored earlier and can still be
    // reported as 4 x 2.
    damaged[whole.find("IDAT") + 6] = char(0xff); // a deflate block of the reserved kind
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (std::string("cf_media_") + test->name());
    std::filesystem::create_directories(folder);
    // The extension of file decides which kind of resource is made, so the same empty content gets
    // a different message as .png, .wav and .font.
    struct Case {
        const char* file;
        std::string bytes;
        std::string problem;
    } const cases[] = {
        {"whole.png", whole, ""},
        {"damaged.png", damaged,
         "the picture does not decode: its 4 x 2 pixels do not decode from its " + std::to_string(whole.size()) +
             " bytes: the data is damaged or cut short; the game draws nothing in its place"},
        {"empty.png", "", "the file is empty: the game draws nothing in its place"},
        {"empty.wav", "", "the file is empty: the game plays nothing"},
        {"empty.font", "", "the file is empty: the game draws none of its text"},
        {"masked.ctex", ByteWriter().Name(whole).Name(whole).Str(), ""},
        {"bad_mask.ctex", ByteWriter().Name(whole).Name("mask").Str(),
         "the picture is damaged: its mask does not decode: it is text, no picture (it starts \"mask\"); the game "
         "draws it opaque"},
        {"long_colour.ctex", ByteWriter().U32(5000).Bytes(whole).Str(),
         "the picture is damaged: its colour part claims 5000 bytes, the file holds " + std::to_string(whole.size()) +
             "; the game draws it without its mask"},
        {"cut.font", ByteWriter().Name("glyphs").U32(3).Str(),
         "the font is damaged: the file is cut short or claims more than it holds (0 glyphs read)"},
        {"lost.font", ByteWriter().Name("no_such_glyphs").U32(1).U16('a').Zeros(24).U32(30).U32(6).Str(),
         "the font's glyph picture 'no_such_glyphs' is not in the content: the game draws none of its text"},
    };
    // CreateByExtension in the loop below depends on these registrations.
    RegisterImageTextureKinds();
    RegisterSoundKind();
    RegisterFontKind();
    RegisterCompositeTextureKind();
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / c.file;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), out);
        // Closing writes out what is still buffered; the resource reads the file by its path
        // afterwards.
        std::fclose(out);
        // extension() includes the dot: "whole.png" gives ".png", and substr(1) leaves "png".
        const std::string extension = path.extension().string().substr(1);
        // The file's name is part of the resource's name, so no two cases share one. The accessor
        // is handed over, and the resource is released at the end of each pass, before the folder
        // is removed.
        const std::unique_ptr<cResource> resource =
            cResourceManager::GetInstance()->CreateByExtension(extension, cNameId(std::string("media_check_") + c.file),
                                                               std::make_unique<cFileDataAccessor>(path.string()));
        ASSERT_NE(resource, nullptr) << c.file;
        EXPECT_EQ(cftool::MediaProblem(*resource), c.problem) << c.file;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
