// Loading the sample content's hall on the loader thread while the frame
// loop keeps drawing: the longest frame during the load beside the median
// frame once it is done (goal: at most twice the median; "ratio" is the
// median over the longest, so at least 0.5), the load time, and the peak
// resident memory in the location. Needs a display: run under xvfb-run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

#include "bench/program_run.h"

namespace {

struct LoadFigures {
    bool ok = false;
    double longestDuringLoad = 0; // s
    double median = 0;            // s, the frames after the load
    double loadTime = 0;          // s, first loading frame to the first after it
};

LoadFigures Measure(const std::vector<bench_run::Frame>& frames)
{
    LoadFigures f;
    size_t first = 0;
    while (first < frames.size() && !frames[first].loading)
        ++first;
    size_t after = first;
    while (after < frames.size() && frames[after].loading)
        ++after;
    if (first >= frames.size() || after + 10 >= frames.size())
        return f;
    // The load may start before the first frame is presented: the first
    // frame's own time is the start-up's, so it is not counted.
    for (size_t i = std::max<size_t>(first, 1); i <= after; ++i)
        f.longestDuringLoad = std::max(f.longestDuringLoad, (frames[i].presented - frames[i - 1].presented) * 1e-9);
    std::vector<double> steady;
    for (size_t i = after + 1; i < frames.size(); ++i)
        steady.push_back((frames[i].presented - frames[i - 1].presented) * 1e-9);
    std::nth_element(steady.begin(), steady.begin() + steady.size() / 2, steady.end());
    f.median = steady[steady.size() / 2];
    f.loadTime = (frames[after].presented - frames[first].presented) * 1e-9;
    f.ok = true;
    return f;
}

void BM_LocationLoad(benchmark::State& state)
{
    bench_run::Sandbox box;
    if (!box.Ok()) {
        state.SkipWithError("no sandbox folder");
        return;
    }
    // Long enough for the load and a stretch of frames after it.
    std::ofstream(box.Path("hall.replay")) << "400 quit\n";
    const std::string frameLog = box.Path("frames.txt").string();
    double longest = 0, median = 0, load = 0, worstRatio = 1e9;
    long peakKiB = 0;
    for (auto _ : state) {
        const bench_run::Run run = box.Start(
            {CF_GAME_PROGRAM, "-location", "hall", "-frame-log", frameLog, "-replay", box.Path("hall.replay").string()},
            frameLog);
        const LoadFigures f = run.ok ? Measure(run.frames) : LoadFigures{};
        if (!f.ok) {
            state.SkipWithError(run.ok ? "no load seen in the frame log" : "the game did not run");
            return;
        }
        longest += f.longestDuringLoad;
        median += f.median;
        load += f.loadTime;
        worstRatio = std::min(worstRatio, f.median / f.longestDuringLoad);
        peakKiB = std::max(peakKiB, run.peakResidentKiB);
        state.SetIterationTime(f.loadTime);
    }
    const double n = double(state.iterations());
    state.counters["longest_load_frame_ms"] = 1000.0 * longest / n;
    state.counters["median_frame_ms"] = 1000.0 * median / n;
    state.counters["load_ms"] = 1000.0 * load / n;
    state.counters["location_rss_MiB"] = peakKiB / 1024.0;
    state.counters["ratio"] = median / longest;
    state.counters["worst_ratio"] = worstRatio;
}
BENCHMARK(BM_LocationLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
