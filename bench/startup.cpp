// From exec to the first drawn frame of the main menu, beside a bare
// program that opens an SDL window with a GL context and draws one frame
// (bench_floor_window). "ratio" is the floor's time over ours: the goal is
// at least 1/3. Also the peak resident memory of the run at the main menu.
// Needs a display: run under xvfb-run.

#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/program_run.h"

namespace {

void BM_StartUp(benchmark::State& state)
{
    bench_run::Sandbox box;
    if (!box.Ok()) {
        state.SkipWithError("no sandbox folder");
        return;
    }
    // Two frames of the main menu, then the end.
    std::ofstream(box.Path("menu.replay")) << "2 quit\n";
    const std::string frameLog = box.Path("frames.txt").string();
    double game = 0, floor = 0;
    long peakKiB = 0;
    for (auto _ : state) {
        const bench_run::Run floorRun = box.Start({CF_FLOOR_PROGRAM, frameLog}, frameLog);
        const bench_run::Run gameRun = box.Start(
            {CF_GAME_PROGRAM, "-form", "mainmenu", "-frame-log", frameLog, "-replay", box.Path("menu.replay").string()},
            frameLog);
        if (!floorRun.ok || !gameRun.ok) {
            state.SkipWithError(floorRun.ok ? "the game did not draw its main menu" : "the floor program failed");
            return;
        }
        const double gameSeconds = (gameRun.frames.front().presented - gameRun.started) * 1e-9;
        const double floorSeconds = (floorRun.frames.front().presented - floorRun.started) * 1e-9;
        game += gameSeconds;
        floor += floorSeconds;
        peakKiB = gameRun.peakResidentKiB;
        state.SetIterationTime(gameSeconds);
    }
    const double n = double(state.iterations());
    state.counters["game_ms"] = 1000.0 * game / n;
    state.counters["floor_ms"] = 1000.0 * floor / n;
    state.counters["menu_rss_MiB"] = peakKiB / 1024.0;
    state.counters["ratio"] = floor / game;
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
