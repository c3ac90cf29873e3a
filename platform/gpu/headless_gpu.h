#pragma once

// A GPU system without a GPU, for unit tests and headless runs: objects keep
// their CPU copies, clears and colour fills write those copies, and every
// state call, binding and draw is recorded in a log the test reads (when
// the configuration keeps one).

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/gpu/gpu_system.h"

namespace platform {

// A draw as the device saw it: the call, the state values and the bound
// objects (not kept alive by the record).
struct DrawRecord {
    DrawCall call;
    StateValues values;
    Matrix world;
    std::array<std::weak_ptr<GpuTexture>, kMaxTextureStages> textures;
    std::weak_ptr<GpuVertexBuffer> stream;
    std::weak_ptr<GpuIndexBuffer> indices;
    std::weak_ptr<GpuVertexDeclaration> declaration;
    std::weak_ptr<GpuTexture> renderTarget;
};

class GpuCallLog {
public:
    std::vector<GpuCall> calls;
    std::vector<DrawRecord> draws;
    std::vector<ClearCall> clears;
    uint32_t presents = 0;

    size_t Count(GpuCallKind kind) const;
    // Calls setting one render state, stage state or sampler state.
    size_t CountRenderState(RenderState state) const;
    size_t CountStageState(uint32_t stage, TextureStageState state) const;
    size_t CountSamplerState(uint32_t sampler, SamplerState state) const;
    void Clear();
};

struct HeadlessGpuConfig {
    // Display modes per format.
    std::map<Format, std::vector<DisplayMode>> modes = {{Format::kX8R8G8B8,
                                                         {{640, 480, 60, Format::kX8R8G8B8},
                                                          {800, 600, 60, Format::kX8R8G8B8},
                                                          {1024, 768, 60, Format::kX8R8G8B8},
                                                          {1280, 720, 60, Format::kX8R8G8B8},
                                                          {1920, 1080, 60, Format::kX8R8G8B8}}}};
    DisplayMode desktop = {1920, 1080, 60, Format::kX8R8G8B8};
    // Size of the window a zero back-buffer size takes.
    uint32_t windowWidth = 1024;
    uint32_t windowHeight = 768;
    uint32_t maxTextureSize = 16384;
    // Whether calls, clears and draws go into the log (presents are always
    // counted). Tests read it; the program's headless platform turns it off,
    // since a log kept for a long run grows by tens of kilobytes a frame.
    bool keepCallLog = true;
    // Decides whether a device (at creation and at every reset) can be made
    // with these parameters and flags; the default accepts everything.
    std::function<bool(const PresentParameters&, uint32_t flags)> accept;
};

// Must outlive the devices it makes (they read its configuration).
class HeadlessGpuSystem : public GpuSystem {
public:
    explicit HeadlessGpuSystem(HeadlessGpuConfig config = {});

    std::vector<DisplayMode> AdapterModes(Format format) override;
    DisplayMode DesktopMode() override { return mConfig.desktop; }
    DeviceCaps Caps() override;
    HeadlessGpuConfig& config() { return mConfig; }
    // Shared by every device this system made.
    GpuCallLog& log() { return *mLog; }

protected:
    std::unique_ptr<GpuBackend> MakeBackend(const PresentParameters& params, uint32_t flags, GpuResult* why) override;

private:
    HeadlessGpuConfig mConfig;
    std::shared_ptr<GpuCallLog> mLog;
};

} // namespace platform
