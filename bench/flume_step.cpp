// Steps 100,000 live particles of one emitter (a diagram modifier on size
// and a colour curve) through the library, beside a hand-written
// array-of-structs loop doing the same maths. Reports particles per second
// for both and their ratio.

#include "flume/include/flume.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kParticles = 100000;

using Clock = std::chrono::steady_clock;

// The library's clock in milliseconds, read the same way.
uint32_t NowMs()
{
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

// Waits until at least one millisecond of library time has passed, so the
// next update takes a step.
void WaitForTick(uint32_t after)
{
    // Spins rather than sleeps, to return soon after the tick changes. Testing for a different
    // value, not a larger one, also holds across the wrap.
    while (NowMs() == after) {
    }
}

// base holds the values each step starts from and values the results, so a modifier's factor does
// not pile up from step to step.
struct RefParticle {
    flume::D3DXMATRIX transform;
    flume::D3DXVECTOR4 local, world, dir, worldDir;
    float rotation, age, life, relAge;
    float base[11], values[11];
    bool alive;
};

struct Curve {
    float x0, y0, x1, y1;
    // Linear inside [x0, x1), and y1 everywhere else, left of x0 too. With {0, 1, 1, 2}, x 0.25
    // gives 1.25 and x 1 gives 2.
    float At(float x) const { return (x >= x0 && x1 > x) ? ((x - x0) / (x1 - x0)) * (y1 - y0) + y0 : y1; }
};

void ReferenceStep(std::vector<RefParticle>& ps, float dt, const Curve& size, const Curve& green)
{
    for (RefParticle& p : ps) {
        if (!p.alive)
            continue;
        // Reads relAge before it is renewed below, so the colour follows the previous step's age
        // while the size follows this one's.
        const float g = green.At(p.relAge);
        p.values[4] = 1.0f;
        p.values[5] = g;
        p.values[6] = g;
        p.relAge = p.age / p.life;
        // Slots 3 to 6 are left out because the step writes them itself.
        for (int i : {0, 1, 2, 7, 8, 9, 10})
            p.values[i] = p.base[i];
        p.values[3] = p.relAge;
        const float y = size.At(p.relAge / 1.0f);
        p.values[9] *= y;
        p.values[10] *= y;
        // values[1] divides the movement and must not be zero. With the figures set below, a step
        // moves 1 * 1 * 0.00015 / 100 = 0.0000015 along y.
        const float inv = 1.0f / p.values[1];
        p.local.x += inv * (p.dir.x * dt * p.values[0]);
        p.local.y += inv * (p.dir.y * dt * p.values[0]);
        p.local.z += inv * (p.dir.z * dt * p.values[0]);
        flume::D3DXVec4Transform(&p.world, &p.local, &p.transform);
        flume::D3DXVec4Transform(&p.worldDir, &p.dir, &p.transform);
        p.rotation += p.values[8] * dt;
        p.age += dt;
        if (p.age > p.life)
            p.alive = false;
    }
}

// The benchmark library may call this several times while it settles the iteration count, so each
// call sets up its own emitter and releases the library at the end.
void BM_FlumeStep(benchmark::State& state)
{
    Flume_Init();
    IEmitterGroup* group = Flume_CreateEmitterGroup(nullptr);
    group->SetTimeLineLen(2000000000);
    group->SetLoop(false);
    IEmitter* e = group->AddEmitter();
    e->SetMaxParticles(kParticles);
    e->SetValue(MDFAXIS_EMITTER_LIFEMIN, 1e9f);
    e->SetValue(MDFAXIS_EMITTER_LIFEMAX, 1e9f);
    e->SetValue(MDFAXIS_EMITTER_SPEEDMIN, 0.0001f);
    e->SetValue(MDFAXIS_EMITTER_SPEEDMAX, 0.0002f);
    e->SetValue(MDFAXIS_EMITTER_ANGLEMAX, 3.0f);
    e->SetValue(MDFAXIS_EMITTER_RATE, 1e8f);
    IModifier* m = e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_SIZE, MODFML_DIAGRAM);
    m->AddPoint(1.0f, 2.0f);
    e->ColorAddPoint(1.0f, 1.0f, 0.0f, 0.0f);
    // The bound turns an emitter that never fills into an error instead of an endless loop.
    for (int i = 0; i < 1000 && group->GetTotalParticleCount() < kParticles; ++i) {
        WaitForTick(NowMs());
        Flume_Update();
    }
    // Both rates below multiply by kParticles, so a partly filled emitter would falsify them.
    if (group->GetTotalParticleCount() != kParticles) {
        state.SkipWithError("the emitter did not fill");
        Flume_Release();
        return;
    }

    std::vector<RefParticle> ref(kParticles);
    for (size_t i = 0; i < ref.size(); ++i) {
        RefParticle& p = ref[i];
        p = RefParticle{};
        flume::D3DXMatrixIdentity(&p.transform);
        // w is 1 for the position and 0 for the direction, so a translation in the matrix would
        // move only the former.
        p.local = flume::D3DXVECTOR4(0, 0, 0, 1);
        p.dir = flume::D3DXVECTOR4(0, 1, 0, 0);
        p.life = 1e9f;
        p.base[0] = 0.00015f;
        p.base[1] = 100.0f;
        p.base[9] = p.base[10] = 0.1f;
        p.base[7] = 1.0f;
        p.alive = true;
        p.age = static_cast<float>(i % 100);
    }
    const Curve size{0, 1, 1, 2}, green{0, 1, 1, 0};

    double libSeconds = 0, refSeconds = 0;
    long steps = 0;
    for (auto _ : state) {
        // The wait for the tick stays out of the reported time, which still covers both loops; the
        // counters rely on the separate clock readings.
        state.PauseTiming();
        WaitForTick(NowMs());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        Flume_Update();
        const auto t1 = Clock::now();
        ReferenceStep(ref, 1.0f, size, green);
        const auto t2 = Clock::now();
        libSeconds += std::chrono::duration<double>(t1 - t0).count();
        refSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++steps;
        benchmark::DoNotOptimize(ref.data());
    }
    // Steps and particles cancel in the ratio, leaving refSeconds / libSeconds: 2 ms for the
    // library against 1 ms for the reference gives 0.5, and above 1 the library is faster.
    const double libRate = steps * static_cast<double>(kParticles) / libSeconds;
    const double refRate = steps * static_cast<double>(kParticles) / refSeconds;
    state.counters["flume_particles_per_s"] = libRate;
    state.counters["reference_particles_per_s"] = refRate;
    state.counters["ratio"] = libRate / refRate;
    Flume_Release();
}

BENCHMARK(BM_FlumeStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
