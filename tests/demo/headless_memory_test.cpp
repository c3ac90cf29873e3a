// A headless replay runs in constant memory: ten times the frames peak
// within a few megabytes of the shorter run, and a long text step costs
// about its characters, not an input action for every key.

#include "basic/source/sanitizers.h"
#include "platform/shell/child_program.h"
#include "tests/game/replay_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class HeadlessMemory : public replay_test::ReplayFixture {
protected:
    // Peak resident KiB of a headless garden run over `replay`; 0 when the
    // run failed.
    long PeakOf(const std::string& replay)
    {
        std::ofstream(mRoot / "memory.replay") << replay;
        const fs::path runtime = mRoot / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        const std::string root = mRoot.string();
        const platform::ChildRun run = platform::RunChildProgram(
            {CF_GAME_PROGRAM, "-location", "garden", "-replay", (mRoot / "memory.replay").string(), "-headless"},
            {{"HOME", root},
             {"XDG_DATA_HOME", root + "/data"},
             {"XDG_CACHE_HOME", root + "/cache"},
             {"XDG_RUNTIME_DIR", runtime.string()}},
            (mRoot / "run").string());
        EXPECT_TRUE(run.started && run.exitedWithZero) << replay.substr(0, 40);
        return run.exitedWithZero ? run.peakResidentKiB : 0;
    }
};

constexpr long kSlackKiB = 8 * 1024;
// The garden's resident memory is at its peak from the first frames on, so
// 4,500 more frames within 2 MB find the same leak a frame (460 bytes) as
// 18,000 within 8 MB, in a quarter of the frames.
constexpr long kFramesSlackKiB = 2 * 1024;

// A sanitizer's own memory and pace are not the program's.
bool UnderASanitizer()
{
    return CF_ADDRESS_SANITIZER || CF_THREAD_SANITIZER;
}

TEST_F(HeadlessMemory, TenTimesTheFramesPeakWithinAFewMegabytes)
{
    if (UnderASanitizer())
        GTEST_SKIP() << "measured in the normal build";
    const long shortRun = PeakOf("500 quit\n");
    const long longRun = PeakOf("5000 quit\n");
    ASSERT_GT(shortRun, 0);
    EXPECT_LE(longRun, shortRun + kFramesSlackKiB)
        << "500 frames: " << shortRun << " KiB, 5,000: " << longRun << " KiB";
}

TEST_F(HeadlessMemory, ALongTextStepCostsAboutItsCharacters)
{
    if (UnderASanitizer())
        GTEST_SKIP() << "measured in the normal build";
    // Two million characters, of which the run types a few before it ends.
    const long shortText = PeakOf("0 text Hi\n10 quit\n");
    const long longText = PeakOf("0 text " + std::string(2000000, 'a') + "\n10 quit\n");
    ASSERT_GT(shortText, 0);
    // Each character is held a few times over (the file, the step, its log
    // line, the typed text): some 10 MB, where an action a key took 540.
    EXPECT_LE(longText, shortText + 4 * kSlackKiB) << "short: " << shortText << " KiB, long: " << longText << " KiB";
}

} // namespace
