// The program started with "-replay FILE -headless" as CI starts it: on a
// copy of the sample content, in folders of its own, with no display.

#include "platform/d3dx/image_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
    std::string log; // log.txt of the run folder
};

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id too: other checkouts run the same tests on this
        // machine at the same time.
        mRoot = fs::temp_directory_path() /
                ("cf_replay_run_" + std::to_string(::getpid()) + "_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "data" / "quillbox" / "Copperfen_Manor");
        // The game starts full screen without settings: ask for a window.
        std::ofstream(mRoot / "data" / "quillbox" / "Copperfen_Manor" / "config.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<video.window value=\"true\"/>\n</config>\n";
        fs::create_directories(mRoot / "cache");
        fs::copy(CF_CONTENT_DIR, mRoot / "run", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(mRoot); }

    // Runs the program in the content copy with `arguments`; "REPLAY" in
    // them stands for a file holding `replay`.
    Outcome Start(const std::string& arguments, const std::string& replay)
    {
        std::ofstream(mRoot / "test.replay") << replay;
        std::string args = arguments;
        const size_t at = args.find("REPLAY");
        if (at != std::string::npos)
            args.replace(at, 6, (mRoot / "test.replay").string());
        const std::string root = mRoot.string();
        const std::string command = "cd '" + root + "/run' && env -u XDG_RUNTIME_DIR HOME='" + root +
                                    "' XDG_DATA_HOME='" + root + "/data' XDG_CACHE_HOME='" + root +
                                    "/cache' timeout 120 '" CF_GAME_PROGRAM "' " + args + " > '" + root +
                                    "/out.txt' 2> '" + root + "/err.txt'; echo $? > '" + root + "/code.txt'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        Outcome outcome;
        outcome.code = std::atoi(ReadFile(mRoot / "code.txt").c_str());
        outcome.out = ReadFile(mRoot / "out.txt");
        outcome.err = ReadFile(mRoot / "err.txt");
        outcome.log = ReadFile(mRoot / "run" / "log.txt");
        return outcome;
    }

    fs::path mRoot;
};

// Each line appears in the text, and in this order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = text.find(line, from);
        ASSERT_NE(at, std::string::npos) << "'" << line << "' missing after offset " << from << " in:\n" << text;
        from = at + line.size();
    }
}

TEST_F(ReplayRun, HeadlessLocationRunClicksTypesAndQuits)
{
    const Outcome run = Start("-location hall -replay REPLAY -headless -seed 7",
                              "# into the hall, a look around, and out\n"
                              "0 move 512 384\n"
                              "+10 click 500 300\n"
                              "+5 rdown 20 30\n"
                              "+1 rup 20 30\n"
                              "+5 key Escape\n"
                              "+5 text Hi\n"
                              "60 quit\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = {
        "replay 0 step start ", " seed 7 headless\n", "replay 0 step move 512 384\n",
        "replay 10 step click 500 300\n", "replay 15 step rdown 20 30\n", "replay 16 step rup 20 30\n",
        "replay 21 step key Escape\n", "replay 26 step text Hi\n", "replay 60 step quit\n",
        "replay 60 save ",
    };
    ExpectInOrder(run.out, lines);
    ExpectInOrder(run.log, lines);
}

TEST_F(ReplayRun, ClickObjectPressesAShownWindowsButtonAndTheEndOfTheFileEndsTheRun)
{
    const Outcome run = Start("-form mainmenu -replay REPLAY -headless", "20 click-object exit\n");
    EXPECT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.out, {"replay 0 window-shown mainmenu\n", "replay 20 step click-object exit\n",
                            "replay 20 step click-object exit at ", "replay 21 step end\n"});
}

TEST_F(ReplayRun, ABadLineEndsTheProgramWithItsNumberBeforeAnythingRuns)
{
    const Outcome run = Start("-replay REPLAY -headless", "0 move 1 1\n# fine so far\n5 jump 1 1\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("test.replay: line 3: unknown step 'jump'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("replay "), std::string::npos) << run.out;
}

TEST_F(ReplayRun, AMissingFileEndsTheProgramWithAClearMessage)
{
    const Outcome run = Start("-replay " + (mRoot / "none.replay").string() + " -headless", "");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Copperfen_Manor -replay: cannot open the replay file '" + (mRoot / "none.replay").string() +
                           "'"),
              std::string::npos)
        << run.err;
}

// Needs a display: run under xvfb-run.
TEST_F(ReplayRun, ShotInARealWindowIsTheFrameAsDrawn)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const std::string png = (mRoot / "menu.png").string();
    const Outcome run = Start("-form mainmenu -replay REPLAY", "0 move 20 20\n+30 shot " + png + "\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string bytes = ReadFile(png);
    platform::DecodedImage image;
    ASSERT_TRUE(platform::DecodeImageFile(bytes.data(), bytes.size(), &image));
    ASSERT_EQ(image.width(), 1024u);
    ASSERT_EQ(image.height(), 768u);
    // Not blank: the menu's buttons are drawn over its background.
    const std::vector<uint8_t>& p = image.levels[0].bytes;
    auto pixel = [&](uint32_t x, uint32_t y) {
        const size_t at = (size_t(y) * 1024 + x) * 4;
        return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16;
    };
    EXPECT_NE(pixel(450, 408), pixel(300, 408)); // a button, the background beside it
    size_t black = 0;
    for (uint32_t y = 0; y < 768; y += 16)
        for (uint32_t x = 0; x < 1024; x += 16)
            black += pixel(x, y) == 0;
    EXPECT_LT(black, size_t(64 * 48 / 2));
}

} // namespace
