#pragma once
// Runs the game program (or another) as a player starts it: in a fresh
// folder with a copy of the sample content, its settings asking for a
// window. Gives the wall time from just before exec, the program's frame
// log and its peak resident memory. Needs a display (run under xvfb-run).

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/shell/child_program.h"

namespace bench_run {

namespace fs = std::filesystem;

inline int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Frame {
    int64_t presented = 0; // steady clock, ns
    bool loading = false;
};

struct Run {
    bool ok = false;
    int64_t started = 0; // steady clock just before the program starts
    std::vector<Frame> frames;
    long peakResidentKiB = 0;
};

// A folder with the content lists and a window in the settings; removed
// when it goes.
class Sandbox {
public:
    Sandbox()
    {
        mRoot = platform::MakePrivateTempFolder("/tmp/cf_bench_");
        if (mRoot.empty())
            return;
        fs::create_directories(mRoot / "run");
        fs::create_directories(mRoot / "runtime");
        fs::permissions(mRoot / "runtime", fs::perms::owner_all);
        const fs::path settings = mRoot / "data/quillbox/Copperfen_Manor";
        fs::create_directories(settings);
        std::ofstream(settings / "config.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n"
                                                  "\t<video.window value=\"true\"/>\n</config>\n";
        for (const char* list : {"game_pack", "lang_pack", "audio_pack", "splash", "add_textures", "particles"})
            fs::copy(fs::path(CF_CONTENT_DIR) / list, mRoot / "run" / list, fs::copy_options::recursive);
    }
    ~Sandbox()
    {
        std::error_code ignored;
        if (!mRoot.empty())
            fs::remove_all(mRoot, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    bool Ok() const { return !mRoot.empty(); }
    fs::path Dir() const { return mRoot / "run"; }
    fs::path Path(const char* name) const { return mRoot / name; }

    // Starts the program in the run folder and waits for it; frameLog is
    // the file it writes its frame lines to (read back here).
    Run Start(const std::vector<std::string>& args, const fs::path& frameLog) const
    {
        Run run;
        std::error_code ignored;
        fs::remove(frameLog, ignored);
        const std::string data = (mRoot / "data").string();
        const std::string runtime = (mRoot / "runtime").string();
        run.started = SteadyNanoseconds();
        const platform::ChildRun child =
            platform::RunChildProgram(args, {{"XDG_DATA_HOME", data}, {"XDG_RUNTIME_DIR", runtime}}, Dir().string());
        if (!child.started)
            return run;
        run.peakResidentKiB = child.peakResidentKiB;
        std::ifstream in(frameLog);
        Frame frame;
        int loading = 0;
        while (in >> frame.presented >> loading) {
            frame.loading = loading != 0;
            run.frames.push_back(frame);
        }
        run.ok = child.exitedWithZero && !run.frames.empty();
        return run;
    }

private:
    fs::path mRoot;
};

} // namespace bench_run
