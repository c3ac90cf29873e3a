// Loading one of the sample content's locations (the hall, the library,
// the cellar) on the loader thread while the frames go on being drawn: the
// longest frame from the start of the load to half a second after it ends
// (the location's first frames, which draw its pictures for the first
// time), beside the median frame after that; the load time, and the peak
// resident memory in the location. Under -replay the clock holds still
// while a load runs, so the frames during it are drawn as a player's are
// and the replay still meets the same frames. Goal: the longest frame at
// most 1.5 times the median; "ratio" is the median over the longest, so at
// least 0.67. "best_ratio" is the best of the runs, for a loaded machine.
// Needs a display: run under xvfb-run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

#include "bench/program_run.h"

namespace {

// The frames after the load that still count as its own.
constexpr size_t kSettleFrames = 30;

struct LoadFigures {
    bool ok = false;
    double longestDuringLoad = 0; // s
    double median = 0;            // s, the frames after the load
    double loadTime = 0;          // s, first loading frame to the first after it
};

double FrameSeconds(const std::vector<bench_run::Frame>& frames, size_t i)
{
    return (frames[i].presented - frames[i - 1].presented) * 1e-9;
}

LoadFigures Measure(const std::vector<bench_run::Frame>& frames)
{
    LoadFigures f;
    size_t first = 0;
    while (first < frames.size() && !frames[first].loading)
        ++first;
    size_t after = first;
    while (after < frames.size() && frames[after].loading)
        ++after;
    const size_t settled = after + kSettleFrames;
    if (first >= frames.size() || settled + 60 >= frames.size())
        return f;
    // The load may start before the first frame is presented: the first
    // frame's own time is the start-up's, so it is not counted.
    for (size_t i = std::max<size_t>(first, 1); i <= settled; ++i)
        f.longestDuringLoad = std::max(f.longestDuringLoad, FrameSeconds(frames, i));
    std::vector<double> steady;
    for (size_t i = settled + 1; i < frames.size(); ++i)
        steady.push_back(FrameSeconds(frames, i));
    std::nth_element(steady.begin(), steady.begin() + steady.size() / 2, steady.end());
    f.median = steady[steady.size() / 2];
    f.loadTime = (frames[after].presented - frames[first].presented) * 1e-9;
    f.ok = true;
    return f;
}

void BM_LocationLoad(benchmark::State& state, const char* location)
{
    bench_run::Sandbox box;
    if (!box.Ok()) {
        state.SkipWithError("no sandbox folder");
        return;
    }
    // The replay's frames start after the load: a stretch of frames of the
    // location, then the end.
    std::ofstream(box.Path("load.replay")) << "300 quit\n";
    const std::string frameLog = box.Path("frames.txt").string();
    double longest = 0, median = 0, load = 0, bestRatio = 0;
    long peakKiB = 0;
    for (auto _ : state) {
        const bench_run::Run run = box.Start({CF_GAME_PROGRAM, "-location", location, "-frame-log", frameLog, "-replay",
                                              box.Path("load.replay").string()},
                                             frameLog);
        const LoadFigures f = run.ok ? Measure(run.frames) : LoadFigures{};
        if (!f.ok) {
            state.SkipWithError(run.ok ? "no load seen in the frame log" : "the game did not run");
            return;
        }
        longest += f.longestDuringLoad;
        median += f.median;
        load += f.loadTime;
        bestRatio = std::max(bestRatio, f.median / f.longestDuringLoad);
        peakKiB = std::max(peakKiB, run.peakResidentKiB);
        state.SetIterationTime(f.loadTime);
    }
    const double n = double(state.iterations());
    state.counters["longest_load_frame_ms"] = 1000.0 * longest / n;
    state.counters["median_frame_ms"] = 1000.0 * median / n;
    state.counters["load_ms"] = 1000.0 * load / n;
    state.counters["location_rss_MiB"] = peakKiB / 1024.0;
    state.counters["ratio"] = median / longest;
    state.counters["best_ratio"] = bestRatio;
}
BENCHMARK_CAPTURE(BM_LocationLoad, hall, "hall")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LocationLoad, library, "library")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LocationLoad, cellar, "cellar")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
