// What cftool check says of a sound file: the decoders' own account of a
// cut or damaged one, WAV and Ogg Vorbis alike, as the game's log gives it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sound/crafted_vorbis.h"
#include "tests/sound/sound_fixtures.h"

// The check is built into cftool alone; the test builds it itself.
#include "tools/cftool/media_check.cpp"

namespace {

std::vector<uint8_t> First(const std::vector<uint8_t>& bytes, size_t n)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n));
}

TEST(CftoolMediaCheck, ASoundCutOrDamagedIsNamedWithWhatIsWrong)
{
    const std::vector<uint8_t> wav = sound_test::WavFile(platform::MakePcmFormat(1, 8000, 16), sound_test::Ramp(1000));
    std::vector<uint8_t> longRiff = wav;
    longRiff[5] += 1; // the RIFF size 256 more
    sound_test::CraftedVorbis crafted;
    crafted.audioPackets = 40; // 0.6 seconds
    const std::vector<uint8_t> ogg = sound_test::CraftVorbis(crafted);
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

} // namespace
