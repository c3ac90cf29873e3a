// A sample minigame whose description has one name misspelt, or one part
// given as a plain object, as an author slips: the minigame still starts,
// and the log names the minigame, its description and the object its code
// looked for, once. The sample descriptions as they ship say nothing.

#include "tests/game/mg_sample_fixture.h"

#include "sources/minigames/mini_game_registry.h"
#include "tests/resource_man/resource_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace mg_test;

constexpr const char* kMissing = "has no object";

struct cSlip {
    const char* type;
    const char* misspelt;       // the name="..." the copy spells wrong
    const char* logged;         // the name or path the log gives
    const char* kind = nullptr; // else the copy keeps the name, makes it a plain object in place of this kind
};

void PrintTo(const cSlip& slip, std::ostream* out)
{
    *out << slip.type << (slip.kind ? " with a plain " : " without ") << slip.misspelt;
}

class MiniGameMissingPartTest : public MiniGameSampleTest, public ::testing::WithParamInterface<cSlip> {
protected:
    // The sample lists as the fixture links them, but "scenes" a folder of
    // links of its own, in which the description of `type` is a copy with
    // `misspelt` spelt wrong (or as it ships, for none).
    void LinkSampleLists() override
    {
        namespace fs = std::filesystem;
        const fs::path sample = fs::path(CF_CONTENT_DIR) / "game_pack";
        const fs::path pack = mFolder.File("game_pack");
        fs::create_directory(pack);
        for (const fs::directory_entry& entry : fs::directory_iterator(sample))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), pack / entry.path().filename());
        fs::create_directory(pack / "scenes");
        const cSlip slip = GetParam();
        for (const fs::directory_entry& entry : fs::directory_iterator(sample / "scenes")) {
            const fs::path to = pack / "scenes" / entry.path().filename();
            if (entry.path().filename() != std::string(slip.type) + ".resource" || !slip.misspelt) {
                fs::create_symlink(entry.path(), to);
                continue;
            }
            std::string text = ReadWholeFile(entry.path().string());
            const std::string name = std::string("name=\"") + slip.misspelt + "\"";
            const std::string written = slip.kind ? std::string("<") + slip.kind + " " + name : name;
            const size_t at = text.find(written);
            ASSERT_NE(at, std::string::npos) << written << " in the sample " << slip.type;
            text.replace(at, written.size(),
                         slip.kind ? "<object " + name : std::string("name=\"") + slip.misspelt + "_typo\"");
            WriteWholeFile(to.string(), text);
        }
        fs::create_directory_symlink(fs::path(CF_CONTENT_DIR) / "audio_pack", mFolder.File("audio_pack"));
    }
};

TEST_P(MiniGameMissingPartTest, TheLogNamesTheMinigameItsDescriptionAndTheObjectOnceAtTheStart)
{
    const cSlip slip = GetParam();
    cMessageRecorder boxes;
    LogCapture log;
    cMiniGame* minigame = StartSample(slip.type);
    ASSERT_NE(minigame, nullptr) << "it still starts";
    const std::string line = slip.kind ? std::string(slip.type) + ": in its scene description (resource \"" +
                                             slip.type + "\") '" + slip.logged + "' is no " + slip.kind
                                       : std::string(slip.type) + ": its scene description (resource \"" + slip.type +
                                             "\") has no object '" + slip.logged + "'";
    const char* const said = slip.kind ? "is no" : kMissing;
    EXPECT_EQ(log.Count(line), 1u) << log.All();
    EXPECT_EQ(log.Count(said), 1u) << "that one only: " << log.All();
    // Playing on asks for it no more.
    Play(minigame, 2.0f);
    EXPECT_EQ(log.Count(said), 1u) << log.All();
}

INSTANTIATE_TEST_SUITE_P(
    Slips, MiniGameMissingPartTest,
    ::testing::Values(cSlip{"mg_safe", "switcher", "switcher"}, cSlip{"mg_basket", "setka", "setka"},
                      cSlip{"mg_fish", "hook", "hook"}, cSlip{"mg_frogs", "frog_red2", "frog_red2"},
                      cSlip{"mg_labirint", "lily", "lily"}, cSlip{"mg_picture", "color3", "color3"},
                      cSlip{"mg_search", "figure5", "group\\figure5"},
                      cSlip{"mg_triangles", "tris_left_r",
                            "tris_left_mid_back\\tris_left_mid\\tris_left_r_back\\tris_left_r"},
                      cSlip{"mg_cracknet", "zamki_4", "zamki_4"}, cSlip{"mg_alchemy", "book_item3", "book_item3"},
                      cSlip{"mg_alchemy", "item2", "item2"}, cSlip{"mg_puzzle", "piece3", "piece3"},
                      cSlip{"mg_mirror", "piece1", "piece1"}, cSlip{"mg_elements", "ball_2", "ball_2"},
                      cSlip{"mg_stars", "lapa_center", "lapa_center"}, cSlip{"mg_dragon", "source2", "source2"},
                      cSlip{"mg_stone", "clickstart", "clickstart"}, cSlip{"mg_fish", "lines", "lines", "linerender"},
                      cSlip{"mg_stars", "lapa_lines", "lapa_lines", "linerender"}));

class MiniGameSampleParts : public MiniGameMissingPartTest {};

// Each minigame finds every part on the sample content.
TEST_P(MiniGameSampleParts, AsItShipsNothingIsMissing)
{
    cMessageRecorder boxes;
    for (const cMiniGameType& type : MiniGameTypes()) {
        LogCapture log;
        cMiniGame* minigame = StartSample(type.name);
        ASSERT_NE(minigame, nullptr) << type.name;
        EXPECT_EQ(log.Count(kMissing), 0u) << type.name << ": " << log.All();
        EXPECT_EQ(log.Count("is no"), 0u) << type.name << ": " << log.All();
        delete minigame;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Sample, MiniGameSampleParts, ::testing::Values(cSlip{"none", nullptr, nullptr}));

} // namespace
