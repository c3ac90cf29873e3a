#pragma once

// The rendering device. Made by a GpuSystem; the thread that creates it is
// its render thread, the only one on which anything reaches the GPU. The
// state (transforms, render, stage and sampler states, bindings, viewport,
// scissor and clip planes) is the render thread's alone: its setters and
// getters take no lock, since every draw sets some, and refuse other
// threads. Every other entry point takes the device lock, so loader
// threads may create, lock, fill and release objects while the render
// thread draws.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dx/math_types.h"
#include "platform/gpu/gpu_backend.h"
#include "platform/gpu/gpu_objects.h"
#include "platform/gpu/gpu_types.h"
#include "platform/gpu/heap_headroom.h"
#include "platform/gpu/pipeline_state.h"
#include "platform/gpu/vertex_format.h"

namespace platform {

class GpuDevice {
public:
    // Use GpuSystem::CreateDevice.
    GpuDevice(std::unique_ptr<GpuBackend> backend, const PresentParameters& params, DeviceCaps caps);
    // Must run on the render thread. Objects still held elsewhere stay valid
    // as CPU objects; drawing with them is no longer possible.
    ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    // ---- device state and loss
    // kOk, or after ForceDeviceLost kDeviceLost once and then kDeviceNotReset
    // until a Reset succeeds.
    GpuResult TestCooperativeLevel();
    // Test hook: the device counts as lost from now on.
    void ForceDeviceLost();
    // Remakes the back buffer; every state returns to its default, render
    // target 0 becomes the new back buffer and the viewport covers it. Fails
    // while the device is lost (not yet ready to reset) and while any
    // default-pool texture or buffer is still alive.
    GpuResult Reset(PresentParameters* params);
    PresentParameters GetPresentParameters() const;
    DeviceCaps GetCaps() const { return mCaps; }

    // ---- frames
    GpuResult BeginScene();
    GpuResult EndScene();
    GpuResult Present();
    // Clears the viewport of render target 0 (within the rectangles when
    // given, and the scissor rectangle while the scissor test is on).
    GpuResult Clear(uint32_t rect_count, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil);

    // ---- render targets and surfaces
    std::shared_ptr<GpuSurface> GetBackBuffer();
    std::shared_ptr<GpuSurface> GetRenderTarget(uint32_t index);
    // Only index 0; the surface must be a level of a render-target texture or
    // the current back buffer. Resets the viewport to the whole surface.
    GpuResult SetRenderTarget(uint32_t index, std::shared_ptr<GpuSurface> surface);
    // Fills a rectangle (the whole surface when null) with an ARGB colour.
    GpuResult ColorFill(GpuSurface& surface, const Rect* rect, uint32_t argb);
    // Render thread: the surface's pixels as B, G, R, A bytes, row 0 the top.
    GpuResult ReadPixels(const GpuSurface& surface, std::vector<uint8_t>* bgra, uint32_t* width, uint32_t* height);

    // ---- viewport, scissor, clip planes
    GpuResult SetViewport(const Viewport& viewport);
    GpuResult GetViewport(Viewport* out) const;
    GpuResult SetScissorRect(const Rect& rect);
    GpuResult GetScissorRect(Rect* out) const;
    // Planes in world space: a point p is kept where dot(p, plane) >= 0.
    GpuResult SetClipPlane(uint32_t index, const float plane[4]);
    GpuResult GetClipPlane(uint32_t index, float plane[4]) const;

    // ---- transforms and states
    GpuResult SetTransform(TransformState state, const Matrix& matrix);
    GpuResult GetTransform(TransformState state, Matrix* out) const;
    GpuResult SetRenderState(RenderState state, uint32_t value);
    GpuResult GetRenderState(RenderState state, uint32_t* out) const;
    GpuResult SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value);
    GpuResult GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* out) const;
    GpuResult SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value);
    GpuResult GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* out) const;

    // ---- objects (any thread)
    // levels 0 makes a full mip chain.
    GpuResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                            std::shared_ptr<GpuTexture>* out);
    GpuResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                 std::shared_ptr<GpuVertexBuffer>* out);
    GpuResult CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                std::shared_ptr<GpuIndexBuffer>* out);
    // Elements up to and including the end marker.
    GpuResult CreateVertexDeclaration(const VertexElement* elements, std::shared_ptr<GpuVertexDeclaration>* out);

    // ---- binding and drawing
    GpuResult SetTexture(uint32_t stage, std::shared_ptr<GpuTexture> texture);
    std::shared_ptr<GpuTexture> GetTexture(uint32_t stage) const;
    // Stream 0 only.
    GpuResult SetStreamSource(uint32_t stream, std::shared_ptr<GpuVertexBuffer> buffer, uint32_t offset,
                              uint32_t stride);
    GpuResult SetIndices(std::shared_ptr<GpuIndexBuffer> indices);
    // A code replaces the declaration, a declaration replaces the code.
    GpuResult SetFVF(uint32_t fvf);
    GpuResult GetFVF(uint32_t* out) const;
    GpuResult SetVertexDeclaration(std::shared_ptr<GpuVertexDeclaration> declaration);
    std::shared_ptr<GpuVertexDeclaration> GetVertexDeclaration() const;
    GpuResult DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count);
    // Vertex index = base_vertex + index read from the index buffer.
    GpuResult DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index, uint32_t num_vertices,
                                   uint32_t start_index, uint32_t primitive_count);

    // For tests and tools.
    const std::shared_ptr<DeviceShared>& shared() const { return mShared; }
    GpuBackend& backend() { return *mBackend; }
    // Null when the backend's textures do not live in this process.
    HeapHeadroom* headroom() { return mHeadroom.get(); }

private:
    enum class Cooperative { kReady, kLost, kNotReset };

    void MakeBackBuffer();
    void ResetState();
    bool CheckRenderThread(const char* what) const;
    // Vertex layout of the current state (declaration or code), and whether
    // the vertex range [first, first + count) lies inside the stream.
    bool CheckVertexRange(uint64_t first, uint64_t count, const char* what) const;
    GpuResult SubmitDraw(const DrawCall& call);
    void Record(GpuCallKind kind, uint32_t index = 0, uint32_t sub = 0, uint32_t value = 0)
    {
        mBackend->Record({kind, index, sub, value});
    }

    std::shared_ptr<DeviceShared> mShared;
    std::unique_ptr<GpuBackend> mBackend;
    DeviceCaps mCaps;
    // Everything below is guarded by mShared->mutex, but that the state and
    // the palette are written on the render thread alone (the state
    // setters, unlocked; resets and render targets, locked).
    PresentParameters mParams;
    Cooperative mCooperative = Cooperative::kReady;
    bool mInScene = false;
    std::shared_ptr<GpuTexture> mBackBuffer;
    PipelineState mState;
    std::array<Matrix, kWorldPaletteSize> mPalette{};
    mutable FvfLayouts mLayouts;
    // Made when the backend's textures live in this process: each texture
    // made asks for its storage's worth, provided once a frame.
    std::unique_ptr<HeapHeadroom> mHeadroom;
};

} // namespace platform
