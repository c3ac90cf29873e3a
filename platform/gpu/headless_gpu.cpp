#include "platform/gpu/headless_gpu.h"

#include <algorithm>

namespace platform {

size_t GpuCallLog::Count(GpuCallKind kind) const {
  return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) { return c.kind == kind; });
}

size_t GpuCallLog::CountRenderState(RenderState state) const {
  return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) {
    return c.kind == GpuCallKind::kSetRenderState && c.index == static_cast<uint32_t>(state);
  });
}

size_t GpuCallLog::CountStageState(uint32_t stage, TextureStageState state) const {
  return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) {
    return c.kind == GpuCallKind::kSetTextureStageState && c.index == stage &&
           c.sub == static_cast<uint32_t>(state);
  });
}

size_t GpuCallLog::CountSamplerState(uint32_t sampler, SamplerState state) const {
  return std::count_if(calls.begin(), calls.end(), [&](const GpuCall& c) {
    return c.kind == GpuCallKind::kSetSamplerState && c.index == sampler &&
           c.sub == static_cast<uint32_t>(state);
  });
}

void GpuCallLog::Clear() {
  calls.clear();
  draws.clear();
  clears.clear();
  presents = 0;
}

namespace {

class HeadlessBackend : public GpuBackend {
 public:
  HeadlessBackend(const HeadlessGpuConfig& config, uint32_t flags, std::shared_ptr<GpuCallLog> log)
      : config_(config), flags_(flags), log_(std::move(log)) {}

  GpuResult Initialize(PresentParameters* params) override { return Configure(params); }
  GpuResult Reset(PresentParameters* params) override { return Configure(params); }

  void Record(const GpuCall& call) override { log_->calls.push_back(call); }

  GpuResult Clear(const ClearCall& call, const PipelineState& state) override {
    log_->clears.push_back(call);
    if ((call.flags & kClearTarget) && state.bindings.render_target) {
      const GpuSurface& s = *state.bindings.render_target;
      s.texture()->FillCpu(s.level(), call.rect, call.color);
    }
    return GpuResult::kOk;
  }

  GpuResult Draw(const DrawCall& call, const PipelineState& state,
                 const std::array<Matrix, kWorldPaletteSize>& palette) override {
    DrawRecord r;
    r.call = call;
    r.values = state.values;
    r.world = palette[0];
    for (uint32_t i = 0; i < kMaxTextureStages; ++i) r.textures[i] = state.bindings.textures[i];
    r.stream = state.bindings.stream;
    r.indices = state.bindings.indices;
    r.declaration = state.bindings.declaration;
    if (state.bindings.render_target) r.render_target = state.bindings.render_target->texture();
    log_->draws.push_back(std::move(r));
    return GpuResult::kOk;
  }

  GpuResult Present() override {
    ++log_->presents;
    return GpuResult::kOk;
  }

  uint32_t MaxTextureSize() const override { return config_.max_texture_size; }

 private:
  GpuResult Configure(PresentParameters* params) {
    if (params->back_buffer_format == Format::kUnknown) {
      if (!params->windowed) return GpuResult::kInvalidCall;
      params->back_buffer_format = config_.desktop.format;
    }
    if (params->back_buffer_width == 0) params->back_buffer_width = config_.window_width;
    if (params->back_buffer_height == 0) params->back_buffer_height = config_.window_height;
    if (config_.accept && !config_.accept(*params, flags_)) return GpuResult::kNotAvailable;
    return GpuResult::kOk;
  }

  const HeadlessGpuConfig& config_;
  uint32_t flags_;
  std::shared_ptr<GpuCallLog> log_;
};

}  // namespace

HeadlessGpuSystem::HeadlessGpuSystem(HeadlessGpuConfig config)
    : config_(std::move(config)), log_(std::make_shared<GpuCallLog>()) {}

std::vector<DisplayMode> HeadlessGpuSystem::AdapterModes(Format format) {
  auto it = config_.modes.find(format);
  return it == config_.modes.end() ? std::vector<DisplayMode>{} : it->second;
}

DeviceCaps HeadlessGpuSystem::Caps() {
  DeviceCaps caps;
  caps.max_texture_width = caps.max_texture_height = config_.max_texture_size;
  return caps;
}

std::unique_ptr<GpuBackend> HeadlessGpuSystem::MakeBackend(const PresentParameters& params,
                                                           uint32_t flags, GpuResult* why) {
  (void)params;
  (void)why;
  return std::make_unique<HeadlessBackend>(config_, flags, log_);
}

}  // namespace platform
