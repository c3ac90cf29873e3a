#pragma once
// Starts the program as CI does, "-replay FILE" on a copy of the sample
// content, in folders of its own (user data, cache), and gives back its
// exit code, output and log. Several starts of one test share the folders,
// so a later start finds the saves of an earlier one.

#include "platform/d3dx/image_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace replay_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path)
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

class ReplayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Unique per run: other checkouts on the machine run the same tests.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_'); // a parameterised test's
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        mRoot = fs::temp_directory_path() / ("cf_replay_run_" + name + "_" + std::to_string(stamp));
        fs::remove_all(mRoot);
        fs::create_directories(UserFolder());
        // The game starts full screen without settings: ask for a window.
        std::ofstream(UserFolder() / "config.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<video.window value=\"true\"/>\n</config>\n";
        fs::create_directories(mRoot / "cache");
        fs::copy(CF_CONTENT_DIR, mRoot / "run", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(mRoot); }

    fs::path UserFolder() const { return mRoot / "data" / "quillbox" / "Copperfen_Manor"; }

    // Runs the program in the content copy with `arguments`; "REPLAY" in
    // them stands for a file holding `replay`. `environment` goes before
    // the program's name ("NAME=value ...").
    Outcome Start(const std::string& arguments, const std::string& replay, const std::string& environment = "",
                  int seconds = 120)
    {
        std::ofstream(mRoot / "test.replay") << replay;
        std::string args = arguments;
        const size_t at = args.find("REPLAY");
        if (at != std::string::npos)
            args.replace(at, 6, (mRoot / "test.replay").string());
        const std::string root = mRoot.string();
        const std::string command = "cd '" + root + "/run' && env -u XDG_RUNTIME_DIR HOME='" + root +
                                    "' XDG_DATA_HOME='" + root + "/data' XDG_CACHE_HOME='" + root + "/cache' " +
                                    environment + " timeout " + std::to_string(seconds) + " '" CF_GAME_PROGRAM "' " +
                                    args + " > '" + root + "/out.txt' 2> '" + root + "/err.txt'; echo $? > '" + root +
                                    "/code.txt'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        Outcome outcome;
        outcome.code = std::atoi(ReadFile(mRoot / "code.txt").c_str());
        outcome.out = ReadFile(mRoot / "out.txt");
        outcome.err = ReadFile(mRoot / "err.txt");
        outcome.log = ReadFile(mRoot / "run" / "log.txt");
        return outcome;
    }

    std::string Path(const std::string& name) const { return (mRoot / name).string(); }

    fs::path mRoot;
};

// Each line appears in the text, and in this order.
// The frame of the run's first line "replay FRAME KIND NAME", or -1.
inline int FrameOf(const std::string& out, const std::string& kindAndName)
{
    const size_t at = out.find(" " + kindAndName + "\n");
    const size_t start = at == std::string::npos ? at : out.rfind("replay ", at);
    return start == std::string::npos ? -1 : std::atoi(out.c_str() + start + 7);
}

inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = text.find(line, from);
        ASSERT_NE(at, std::string::npos) << "'" << line << "' missing after offset " << from << " in:\n" << text;
        from = at + line.size();
    }
}

// A frame the program wrote with "shot": 1024 x 768, the first row at the
// top.
struct cShot {
    explicit cShot(const fs::path& path)
    {
        const std::string bytes = ReadFile(path);
        ok = platform::DecodeImageFile(bytes.data(), bytes.size(), &image) && image.width() == 1024 &&
             image.height() == 768;
    }
    uint32_t Pixel(uint32_t x, uint32_t y) const
    {
        const std::vector<uint8_t>& p = image.levels[0].bytes;
        const size_t at = (size_t(y) * 1024 + x) * 4;
        return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16;
    }
    int Brightness(uint32_t x, uint32_t y) const
    {
        const uint32_t c = Pixel(x, y);
        return int(c & 255) + int((c >> 8) & 255) + int((c >> 16) & 255);
    }
    // Pixels of the rectangle brighter (or darker) than the limit.
    int Count(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, bool brighter, int limit) const
    {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                n += brighter ? Brightness(x, y) > limit : Brightness(x, y) < limit;
        return n;
    }
    // Pixels of the rectangle that differ from the other frame's.
    int Changed(const cShot& other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) const
    {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                n += Pixel(x, y) != other.Pixel(x, y);
        return n;
    }

    platform::DecodedImage image;
    bool ok = false;
};

// The same starts in a real window: skipped without a display.
// CF_KEEP_SHOTS=FOLDER keeps each shot read there.
class RealReplayFixture : public ReplayFixture {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        ReplayFixture::SetUp();
    }
    cShot Shot(const std::string& name) const
    {
        if (const char* keep = std::getenv("CF_KEEP_SHOTS"))
            fs::copy_file(mRoot / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return cShot(mRoot / name);
    }
};

} // namespace replay_test
