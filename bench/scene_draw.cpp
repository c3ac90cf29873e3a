// Drawing a location-like scene through the scene service and the graphics
// device into the real OpenGL backend: 200 textured objects (four textures,
// four sort keys, half see-through) and 2000 engine particles. Beside it the
// same quads drawn by a raw GL batch in the same process: one buffer, one
// shader, one draw per texture. BM_SceneDraw runs first; BM_RawBatch prints
// both frame times and "ratio", the scene's frames per second over the
// batch's (goal: at least 0.9). Frames end with glFinish on both sides;
// "submit_ms" is a frame's time up to that wait, "render_ms" the scene's
// walk of its objects within it and "end_ms" the frame's end (the batched
// draws reach OpenGL there; on the batch's side, only the frame's end).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/floor/raw_gl_batch.h"
#include "game_scene/source/effect_component.h"
#include "game_scene/source/geometry.h"
#include "game_scene/source/particles.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "tests/game_scene/model_fixture.h"
#include "tests/game_scene/offscreen_graphics.h"
#include "tests/graphics/graphics_test_support.h"

namespace {

constexpr int32_t kWidth = 1024, kHeight = 768;
constexpr int kObjects = 200;
constexpr int kTextures = 4;
constexpr int kEffects = 10;
constexpr int kParticlesPerEffect = 200;
constexpr float kObjectSide = 64, kParticleSide = 8;

uint32_t TextureTexel(int texture, uint32_t x, uint32_t y)
{
    const uint32_t rgb[kTextures] = {0xc04020, 0x30a050, 0x2040c0, 0xd0c040};
    // Opaque inside, see-through at the rim, as cut-out pictures are.
    const bool rim = x < 4 || y < 4 || x > 59 || y > 59;
    return (rim ? 0x60000000u : 0xff000000u) | (rgb[texture] ^ ((x ^ y) & 0x1f));
}

// Screen position of object i, spread over the frame the same for both.
void ObjectPlace(int i, float& x, float& y)
{
    x = float((i * 97) % (kWidth - 64));
    y = float((i * 61) % (kHeight - 64));
}

void ParticlePlace(int effect, float& x, float& y)
{
    x = 80.0f + effect * 90.0f;
    y = 200.0f + (effect % 3) * 150.0f;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The scene, its resources and the device; built once for both benchmarks
// since the raw batch draws in the same context.
class DrawSetup {
public:
    DrawSetup()
    {
        std::string why;
        if (!StartOffscreenGraphics(kWidth, kHeight, &why)) {
            error = "no OpenGL context: " + why;
            return;
        }
        started = true;
        std::string model = "<gscene>\n";
        for (int t = 0; t < kTextures; ++t) {
            const std::string name = "bench_tex_" + std::to_string(t);
            resources.push_back(std::make_unique<cImageTextureResource>(
                cNameId(name),
                std::make_unique<cMemoryDataAccessor>(
                    MakePng(64, 64, [t](uint32_t x, uint32_t y) { return TextureTexel(t, x, y); })),
                GetTextureTypeKey()));
            model += "\t<item name=\"item_" + std::to_string(t) + "\" texture=\"" + name +
                     "\"><quad width=\"64\" height=\"64\"/></item>\n";
        }
        model += "</gscene>\n";
        resources.push_back(std::make_unique<cGSceneResource>(
            cNameId("bench_model"), std::make_unique<cBytesDataAccessor>(ModelFileBytes(model))));
        resources.push_back(std::make_unique<cImageTextureResource>(
            cNameId("bench_spark"),
            std::make_unique<cMemoryDataAccessor>(MakePng(8, 8, [](uint32_t, uint32_t) { return 0x80ffe0a0u; })),
            GetTextureTypeKey()));
        // An effect's size is half a particle's side.
        const std::string half = std::to_string(int(kParticleSide / 2));
        const std::string effects =
            "<particles><effect name=\"sparks\" play=\"go\"><emitter>"
            "<layer samples=\"2\" duration=\"0\" life=\"100000 100000\" texture=\"bench_spark\">"
            "<emission sample=\"0\" min=\"" +
            std::to_string(kParticlesPerEffect) + "\" max=\"" + std::to_string(kParticlesPerEffect) +
            "\"/><size sample=\"0\" min=\"" + half + "\" max=\"" + half + "\"/></layer></emitter></effect></particles>";
        resources.push_back(std::make_unique<cParticlesResource>(
            cNameId("bench_effects"), std::make_unique<cBytesDataAccessor>(EffectFileBytes(effects))));

        cGameScene* scene = cGameScene::GetInstance();
        holder = new cSceneObject(cNameId("bench_holder"), scene->GetCamera());
        for (int i = 0; i < kObjects; ++i) {
            auto* object = new cGeometry(cNameId("bench_object_" + std::to_string(i)), holder);
            object->GetProperties().SetString("model", "bench_model.item_" + std::to_string(i % kTextures));
            object->GetProperties().SetString("sort", std::to_string(i % 4));
            object->GetProperties().SetString("alpha", "true");
            float x, y;
            ObjectPlace(i, x, y);
            cMatrix place;
            place.Translation({x, y, float(i % 7)});
            object->GetTransform().SetLocalMatrix(place);
        }
        std::vector<cParticles*> sparks;
        for (int e = 0; e < kEffects; ++e) {
            auto* effect = new cParticles(cNameId("bench_sparks_" + std::to_string(e)), holder);
            effect->GetProperties().SetString("effect", "bench_effects.sparks");
            float x, y;
            ParticlePlace(e, x, y);
            cMatrix place;
            place.Translation({x, y, 0});
            effect->GetTransform().SetLocalMatrix(place);
            sparks.push_back(effect);
        }
        // The effects start once their places are in the world matrices:
        // particles are born where their effect stands at that moment.
        scene->Update(0.0f);
        for (cParticles* effect : sparks)
            effect->PlayAnimation(cNameId("go"));
        scene->Update(0.0f);
        scene->Update(1.0f / 60);
        for (int e = 0; e < kEffects; ++e)
            if (auto* effect = dynamic_cast<cParticles*>(holder->GetChildList().GetChildren()[kObjects + e]))
                for (const auto& emitter : effect->GetEffectComponent()->GetEffect().GetEmitters())
                    for (const auto& layer : emitter->GetLayers())
                        liveParticles += int(layer->CountLive());
    }
    ~DrawSetup()
    {
        if (!started)
            return;
        delete holder;
        cGameScene::GetInstance()->FlushQueue();
        resources.clear();
        StopOffscreenGraphics();
    }

    std::string error;
    bool started = false;
    cSceneObject* holder = nullptr;
    std::vector<std::unique_ptr<cResource>> resources;
    int liveParticles = 0;
};

DrawSetup& Setup()
{
    static DrawSetup gSetup;
    return gSetup;
}

double gSceneFrame = 0; // seconds, from BM_SceneDraw

// The back buffer after a frame: how many pixels are not black, so that
// the two sides can be seen to draw the same; with CF_BENCH_SHOTS set, the
// frame is also written there as NAME.png to look at.
int LitPixels(const char* name)
{
    platform::GpuDevice& device = *cDirectGraphics::GetDevice();
    std::vector<uint8_t> bgra;
    uint32_t width = 0, height = 0;
    if (device.ReadPixels(*device.GetBackBuffer(), &bgra, &width, &height) != platform::GpuResult::kOk)
        return -1;
    int lit = 0;
    for (size_t i = 0; i + 3 < bgra.size(); i += 4)
        lit += (bgra[i] | bgra[i + 1] | bgra[i + 2]) != 0;
    if (const char* dir = std::getenv("CF_BENCH_SHOTS")) {
        const std::string png = EncodeImage(width, height, bgra);
        if (std::FILE* out = std::fopen((std::string(dir) + "/" + name + ".png").c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), out);
            std::fclose(out);
        }
    }
    return lit;
}

void BM_SceneDraw(benchmark::State& state)
{
    DrawSetup& setup = Setup();
    if (!setup.started) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    cGameScene* scene = cGameScene::GetInstance();
    double total = 0, update = 0, submit = 0, walk = 0, ending = 0;
    for (auto _ : state) {
        // The scene's update (the particles move) is timed apart: drawing
        // is what is measured against the batch.
        const double u0 = Now();
        scene->Update(1.0f / 60);
        const double t0 = Now();
        update += t0 - u0;
        graphics->BeginFrame();
        graphics->Clear(0xff000000, false);
        const double r0 = Now();
        scene->Render();
        const double r1 = Now();
        graphics->EndFrame();
        walk += r1 - r0;
        ending += Now() - r1;
        submit += Now() - t0;
        bench_floor::FinishGl();
        const double t = Now() - t0;
        total += t;
        state.SetIterationTime(t);
    }
    // Up to the last call, before the wait for the pixels.
    state.counters["submit_ms"] = 1000.0 * submit / double(state.iterations());
    // The draws a frame sends to OpenGL, joined ones counting once.
    const uint64_t draws = cDirectGraphics::GetDevice()->backend().DrawsSent();
    graphics->BeginFrame();
    graphics->Clear(0xff000000, false);
    scene->Render();
    state.counters["lit_pixels"] = LitPixels("scene");
    state.counters["gl_draws"] = double(cDirectGraphics::GetDevice()->backend().DrawsSent() - draws);
    graphics->EndFrame();
    gSceneFrame = total / double(state.iterations());
    state.counters["frame_ms"] = 1000.0 * gSceneFrame;
    state.counters["update_ms"] = 1000.0 * update / double(state.iterations());
    state.counters["particles"] = setup.liveParticles;
    state.counters["render_ms"] = 1000.0 * walk / double(state.iterations());
    state.counters["end_ms"] = 1000.0 * ending / double(state.iterations());
}
BENCHMARK(BM_SceneDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The raw batch: textured quads as x, y, u, v.
void AddQuad(std::vector<float>& v, float x, float y, float side)
{
    const float q[6][4] = {{x, y, 0, 1}, {x + side, y, 1, 1},        {x + side, y + side, 1, 0},
                           {x, y, 0, 1}, {x + side, y + side, 1, 0}, {x, y + side, 0, 0}};
    for (const auto& p : q)
        v.insert(v.end(), p, p + 4);
}

void BM_RawBatch(benchmark::State& state)
{
    DrawSetup& setup = Setup();
    if (!setup.started) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    // Sorted by texture: each texture's objects, then every particle.
    std::vector<float> vertices;
    std::vector<bench_floor::RawRun> runs;
    for (int t = 0; t < kTextures; ++t) {
        bench_floor::RawRun run{int32_t(vertices.size() / 4), 0};
        for (int i = t; i < kObjects; i += kTextures) {
            float x, y;
            ObjectPlace(i, x, y);
            AddQuad(vertices, x, y, kObjectSide);
        }
        run.count = int32_t(vertices.size() / 4) - run.first;
        runs.push_back(run);
    }
    bench_floor::RawRun particles{int32_t(vertices.size() / 4), 0};
    for (int e = 0; e < kEffects; ++e)
        for (int p = 0; p < kParticlesPerEffect; ++p) {
            float x, y;
            ParticlePlace(e, x, y);
            AddQuad(vertices, x - kParticleSide / 2, y - kParticleSide / 2, kParticleSide);
        }
    particles.count = int32_t(vertices.size() / 4) - particles.first;
    runs.push_back(particles);

    std::vector<bench_floor::RawTexture> textures(kTextures + 1);
    for (int t = 0; t <= kTextures; ++t) {
        const uint32_t side = t < kTextures ? 64 : 8;
        textures[t].side = side;
        textures[t].texels.resize(side * side);
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
                textures[t].texels[y * side + x] = t < kTextures ? TextureTexel(t, x, y) : 0x80ffe0a0u;
    }
    auto batch =
        std::make_unique<bench_floor::RawGlBatch>(textures, std::move(vertices), std::move(runs), kWidth, kHeight);

    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    auto draw = [&] {
        graphics->BeginFrame();
        graphics->Clear(0xff000000, false);
        batch->Draw();
    };
    double total = 0, submit = 0, ending = 0;
    for (auto _ : state) {
        const double t0 = Now();
        draw();
        const double r1 = Now();
        graphics->EndFrame();
        ending += Now() - r1;
        submit += Now() - t0;
        bench_floor::FinishGl();
        const double t = Now() - t0;
        total += t;
        state.SetIterationTime(t);
    }
    state.counters["submit_ms"] = 1000.0 * submit / double(state.iterations());
    state.counters["end_ms"] = 1000.0 * ending / double(state.iterations());
    draw();
    state.counters["lit_pixels"] = LitPixels("raw");
    graphics->EndFrame();
    batch.reset();
    const double rawFrame = total / double(state.iterations());
    state.counters["raw_frame_ms"] = 1000.0 * rawFrame;
    state.counters["scene_frame_ms"] = 1000.0 * gSceneFrame;
    if (gSceneFrame > 0)
        state.counters["ratio"] = rawFrame / gSceneFrame;
}
BENCHMARK(BM_RawBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
