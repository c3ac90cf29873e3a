/*
 * Answers the device layer's requests without drawing: work goes into a log, and colour clears
 * also write pixels to the target's CPU copy. The system object owns the configuration and the
 * log; each backend it makes refers to that configuration and shares that log, so entries from
 * several devices land in the same vectors. A backend first settles its parameters in Configure,
 * at creation and again at each reset. The Count functions then scan the recorded calls.
 */
#include "platform/gpu/headless_gpu.h"

#include <algorithm>
#include <mutex>

namespace platform {

size_t GpuCallLog::Count(GpuCallKind kind) const
{
    return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) { return c.kind == kind; });
}

size_t GpuCallLog::CountRenderState(RenderState state) const
{
    // The value set is not looked at, so setting one state twice to the same value counts as two.
    return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) {
        return c.kind == GpuCallKind::kSetRenderState && c.index == static_cast<uint32_t>(state);
    });
}

size_t GpuCallLog::CountStageState(uint32_t stage, TextureStageState state) const
{
    return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) {
        // For stage and sampler calls index holds the slot and sub the state, whereas a render
        // state call has its state in index.
        return c.kind == GpuCallKind::kSetTextureStageState && c.index == stage &&
               c.sub == static_cast<uint32_t>(state);
    });
}

size_t GpuCallLog::CountSamplerState(uint32_t sampler, SamplerState state) const
{
    return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) {
        return c.kind == GpuCallKind::kSetSamplerState && c.index == sampler && c.sub == static_cast<uint32_t>(state);
    });
}

// Takes no lock, as the mutex for calls belongs to the backend, so call it while nothing is
// recording.
void GpuCallLog::Clear()
{
    calls.clear();
    draws.clear();
    clears.clear();
    presents = 0;
}

namespace {

class HeadlessBackend : public GpuBackend {
public:
    HeadlessBackend(const HeadlessGpuConfig& config, uint32_t flags, std::shared_ptr<GpuCallLog> log)
        : mConfig(config), mFlags(flags), mLog(std::move(log))
    {}

    GpuResult Initialize(PresentParameters* params) override { return Configure(params); }
    GpuResult Reset(PresentParameters* params) override { return Configure(params); }

    // The state setters record without the device lock, beside loader
    // threads recording what they create.
    void Record(const GpuCall& call) override
    {
        if (!mConfig.keepCallLog)
            return;
        std::lock_guard<std::mutex> lock(mRecordMutex);
        mLog->calls.push_back(call);
    }

    GpuResult Clear(const ClearCall& call, const PipelineState& state) override
    {
        if (mConfig.keepCallLog)
            mLog->clears.push_back(call);
        // Done even when no log is kept, since the pixels can be read back later. Depth and
        // stencil clears get no further than the log.
        if ((call.flags & kClearTarget) && state.bindings.renderTarget) {
            const GpuSurface& s = *state.bindings.renderTarget;
            s.texture()->FillCpu(s.level(), call.rect, call.color);
        }
        return GpuResult::kOk;
    }

    GpuResult Draw(const DrawCall& call, const PipelineState& state,
                   const std::array<Matrix, kWorldPaletteSize>& palette) override
    {
        if (!mConfig.keepCallLog)
            return GpuResult::kOk;
        DrawRecord r;
        // Copies, so that later state changes leave the record as it was.
        r.call = call;
        r.values = state.values;
        // Only the first matrix of the palette is kept.
        r.world = palette[0];
        for (uint32_t i = 0; i < kMaxTextureStages; ++i)
            r.textures[i] = state.bindings.textures[i];
        r.stream = state.bindings.stream;
        r.indices = state.bindings.indices;
        r.declaration = state.bindings.declaration;
        // The record holds the surface's texture, not its level. With no target bound the pointer
        // stays empty.
        if (state.bindings.renderTarget)
            r.renderTarget = state.bindings.renderTarget->texture();
        mLog->draws.push_back(std::move(r));
        return GpuResult::kOk;
    }

    GpuResult Present() override
    {
        ++mLog->presents;
        return GpuResult::kOk;
    }

    uint32_t MaxTextureSize() const override { return mConfig.maxTextureSize; }

private:
    // Fills the blanks in the caller's parameters in place. With the default configuration, a
    // windowed request for 0 x 0 in an unknown format comes back as 1024 x 768 in kX8R8G8B8. Full
    // screen must name its format.
    GpuResult Configure(PresentParameters* params)
    {
        if (params->backBufferFormat == Format::kUnknown) {
            if (!params->windowed)
                return GpuResult::kInvalidCall;
            params->backBufferFormat = mConfig.desktop.format;
        }
        if (params->backBufferWidth == 0)
            params->backBufferWidth = mConfig.windowWidth;
        if (params->backBufferHeight == 0)
            params->backBufferHeight = mConfig.windowHeight;
        // Asked last, so that it judges the final sizes and format. An empty function has to be
        // skipped, because calling one throws.
        if (mConfig.accept && !mConfig.accept(*params, mFlags))
            return GpuResult::kNotAvailable;
        return GpuResult::kOk;
    }

    // A reference, so changes made through config() reach devices that already exist.
    const HeadlessGpuConfig& mConfig;
    uint32_t mFlags;
    std::shared_ptr<GpuCallLog> mLog;
    std::mutex mRecordMutex; // for mLog->calls
};

} // namespace

HeadlessGpuSystem::HeadlessGpuSystem(HeadlessGpuConfig config)
    : mConfig(std::move(config)), mLog(std::make_shared<GpuCallLog>())
{}

std::vector<DisplayMode> HeadlessGpuSystem::AdapterModes(Format format)
{
    // Looked up with find, since operator[] would add an empty entry for an unlisted format.
    auto it = mConfig.modes.find(format);
    return it == mConfig.modes.end() ? std::vector<DisplayMode>{} : it->second;
}

DeviceCaps HeadlessGpuSystem::Caps()
{
    DeviceCaps caps;
    caps.maxTextureWidth = caps.maxTextureHeight = mConfig.maxTextureSize;
    return caps;
}

// Does not refuse anything itself: the flags are handed on, and the accept function sees them when
// the backend is initialized.
std::unique_ptr<GpuBackend> HeadlessGpuSystem::MakeBackend(const PresentParameters& params, uint32_t flags,
                                                           GpuResult* why)
{
    (void)params;
    (void)why;
    return std::make_unique<HeadlessBackend>(mConfig, flags, mLog);
}

} // namespace platform
