#pragma once

// The device's current state: plain values and the bound objects.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/d3dx/math_types.h"
#include "platform/gpu/gpu_objects.h"
#include "platform/gpu/gpu_types.h"
#include "platform/gpu/vertex_format.h"

namespace platform {

inline constexpr uint32_t kRenderStateCount = static_cast<uint32_t>(RenderState::kCount);
inline constexpr uint32_t kStageStateCount = static_cast<uint32_t>(TextureStageState::kCount);
inline constexpr uint32_t kSamplerStateCount = static_cast<uint32_t>(SamplerState::kCount);

struct StateValues {
    std::array<uint32_t, kRenderStateCount> render{};
    std::array<std::array<uint32_t, kStageStateCount>, kMaxTextureStages> stage{};
    std::array<std::array<uint32_t, kSamplerStateCount>, kMaxTextureStages> sampler{};
    Matrix view, projection;
    std::array<Matrix, kMaxTextureStages> textureTransform{};
    std::array<Vector4, kMaxClipPlanes> clipPlanes{};
    Viewport viewport;
    Rect scissor;
    uint32_t fvf = 0; // 0 while a declaration is in use
    uint32_t streamOffset = 0;
    uint32_t streamStride = 0;

    uint32_t rs(RenderState s) const { return render[static_cast<uint32_t>(s)]; }
    uint32_t tss(uint32_t stage_index, TextureStageState s) const
    {
        return stage[stage_index][static_cast<uint32_t>(s)];
    }
    uint32_t samp(uint32_t sampler_index, SamplerState s) const
    {
        return sampler[sampler_index][static_cast<uint32_t>(s)];
    }
};

struct StateBindings {
    std::array<std::shared_ptr<GpuTexture>, kMaxTextureStages> textures;
    std::shared_ptr<GpuVertexBuffer> stream;
    std::shared_ptr<GpuIndexBuffer> indices;
    std::shared_ptr<GpuVertexDeclaration> declaration;
    std::shared_ptr<GpuSurface> renderTarget;
};

struct PipelineState {
    StateValues values;
    StateBindings bindings;
};

// The vertex layout a draw with this state reads: its declaration's, or
// that of its code, from `layouts`.
inline const std::vector<VertexElement>& DrawLayout(const PipelineState& state, FvfLayouts& layouts)
{
    const StateBindings& b = state.bindings;
    return b.declaration ? b.declaration->elements() : layouts.Get(state.values.fvf);
}

// The state a device starts with and returns to after a reset; `depth` is
// whether the back buffer has a depth buffer.
StateValues DefaultStateValues(bool depth);

struct DrawCall {
    PrimitiveType type = PrimitiveType::kTriangleList;
    bool indexed = false;
    int32_t baseVertex = 0;   // indexed only
    uint32_t minIndex = 0;    // indexed only
    uint32_t numVertices = 0; // indexed only
    uint32_t start = 0;       // start vertex, or start index
    uint32_t primitiveCount = 0;
    uint32_t vertexCount = 0; // vertices or indices read
    // Indexed only: the lowest and highest index read, as the device found
    // them checking the draw.
    uint32_t lowestIndex = 0, highestIndex = 0;
};

struct ClearCall {
    Rect rect; // pixels of the target to clear (viewport and scissor applied)
    uint32_t flags = 0;
    uint32_t color = 0;
    float z = 1;
    uint32_t stencil = 0;
};

// Vertices a primitive count needs.
uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t primitive_count);

} // namespace platform
