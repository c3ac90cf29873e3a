#pragma once

// What a device needs from a backend. Every call is made by the device under
// its lock; the drawing calls only on the render thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/gpu_objects.h"
#include "platform/gpu/pipeline_state.h"

namespace platform {

// What the device records for the headless backend: every state change,
// binding, frame call and draw, in order.
enum class GpuCallKind : uint32_t {
    kSetRenderState,       // index = state, value
    kSetTextureStageState, // index = stage, sub = state, value
    kSetSamplerState,      // index = sampler, sub = state, value
    kSetTransform,         // index = transform state
    kSetTexture,           // index = stage, value = 1 when a texture is bound
    kSetStreamSource,      // value = stride
    kSetIndices,
    kSetFvf, // value = code
    kSetVertexDeclaration,
    kSetViewport,
    kSetScissorRect,
    kSetClipPlane,    // index = plane
    kSetRenderTarget, // value = 1 for the back buffer
    kClear,           // value = colour, sub = flags
    kBeginScene,
    kEndScene,
    kPresent,
    kDrawPrimitive,
    kDrawIndexedPrimitive,
    kColorFill, // value = colour
    kReset,
    kCreateTexture,
    kCreateVertexBuffer,
    kCreateIndexBuffer,
    kCreateVertexDeclaration,
};

struct GpuCall {
    GpuCallKind kind;
    uint32_t index = 0;
    uint32_t sub = 0;
    uint32_t value = 0;
};

class GpuBackend {
public:
    virtual ~GpuBackend() = default;

    // Makes the back buffer (and the context) for `params`; fills in the
    // back buffer's actual size and format.
    virtual GpuResult Initialize(PresentParameters* params) = 0;
    // Remakes the back buffer for new parameters.
    virtual GpuResult Reset(PresentParameters* params) = 0;
    // The device's back buffer texture was (re)made; the backend may attach
    // its own part.
    virtual void OnBackBuffer(GpuTexture& back_buffer) { (void)back_buffer; }

    virtual void Record(const GpuCall& call) { (void)call; }
    // Sends draws the backend holds back to join them with later ones; the
    // device calls it where a frame or a reset needs them on the GPU.
    virtual void Flush() {}
    virtual GpuResult Clear(const ClearCall& call, const PipelineState& state) = 0;
    virtual GpuResult Draw(const DrawCall& call, const PipelineState& state,
                           const std::array<Matrix, kWorldPaletteSize>& palette) = 0;
    virtual GpuResult Present() = 0;
    // Fills a rectangle of a surface; the default fills the CPU copy.
    virtual GpuResult ColorFill(GpuSurface& surface, const Rect& rect, uint32_t argb)
    {
        surface.texture()->FillCpu(surface.level(), rect, argb);
        return GpuResult::kOk;
    }
    // Copies what was rendered into a texture level back into its CPU copy.
    virtual void ReadBack(GpuTexture& texture, uint32_t level)
    {
        (void)texture;
        (void)level;
    }
    virtual uint32_t MaxTextureSize() const { return 16384; }
    // Draw calls sent to the GPU so far, a batch of draws counting once.
    virtual uint64_t DrawsSent() const { return 0; }
    // Whether the driver makes a texture's storage in this process's memory,
    // on the render thread (the device then keeps heap headroom for it).
    virtual bool StoresTexturesInProcess() const { return false; }
};

} // namespace platform
