// The hall drawn full screen on a large display beside the same in a
// 1024 x 768 window, in one run: the median frame of each once the hall
// has settled. The game draws its 1024 x 768 frame and scales it to the
// display in one pass, so the large display should cost little more.
// Goal: the full-screen frame at most 1.3 times the window's; "ratio" is
// the window's frame over the full screen's, so at least 0.77
// ("best_ratio" the best of the runs, for a loaded machine).
// Needs a display of 1920 x 1080:
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/bin/bench_full_screen_frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

#include "bench/program_run.h"

namespace {

// Frames of the hall's start that are not yet its steady drawing.
constexpr size_t kSettleFrames = 60;

// The median time between presented frames after the settling ones; 0
// when too few were drawn.
double MedianFrame(const std::vector<bench_run::Frame>& frames)
{
    std::vector<double> steady;
    for (size_t i = kSettleFrames + 1; i < frames.size(); ++i)
        if (!frames[i].loading && !frames[i - 1].loading)
            steady.push_back((frames[i].presented - frames[i - 1].presented) * 1e-9);
    if (steady.size() < 60)
        return 0;
    std::nth_element(steady.begin(), steady.begin() + steady.size() / 2, steady.end());
    return steady[steady.size() / 2];
}

// One start of the hall; the settings ask for a window or for none (a
// first start's full screen).
double HallFrame(const bench_run::Sandbox& box, bool window)
{
    std::ofstream(box.Path("data/quillbox/Copperfen_Manor/config.xml"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n\t<video.window value=\""
        << (window ? "true" : "false") << "\"/>\n</config>\n";
    const std::string frameLog = box.Path("frames.txt").string();
    const bench_run::Run run = box.Start(
        {CF_GAME_PROGRAM, "-location", "hall", "-frame-log", frameLog, "-replay", box.Path("hall.replay").string()},
        frameLog);
    return run.ok ? MedianFrame(run.frames) : 0;
}

void BM_FullScreenFrame(benchmark::State& state)
{
    bench_run::Sandbox box;
    if (!box.Ok()) {
        state.SkipWithError("no sandbox folder");
        return;
    }
    std::ofstream(box.Path("hall.replay")) << "400 quit\n";
    double window = 0, full = 0, bestRatio = 0;
    for (auto _ : state) {
        const double w = HallFrame(box, true);
        const double f = HallFrame(box, false);
        if (w <= 0 || f <= 0) {
            state.SkipWithError("the game did not run, or drew too few frames");
            return;
        }
        window += w;
        full += f;
        bestRatio = std::max(bestRatio, w / f);
        state.SetIterationTime(f);
    }
    const double n = double(state.iterations());
    state.counters["window_frame_ms"] = 1000.0 * window / n;
    state.counters["full_screen_frame_ms"] = 1000.0 * full / n;
    state.counters["ratio"] = window / full;
    state.counters["best_ratio"] = bestRatio;
}
BENCHMARK(BM_FullScreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
