#pragma once
// The graphics device service: makes the device in a window or full screen,
// changes modes, recovers from device loss when the application becomes
// active again, keeps a stack of off-screen render targets and a cache of
// the render states that change often, and publishes the device and the
// process-wide matrices and viewport that cameras, models, text and effects
// read.
//
// Drawing, mode changes and activation run on the main thread, the device's
// render thread. Loader threads create, lock, fill and release textures and
// buffers through GetDevice() meanwhile: every device entry takes the
// device's own lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "basic/source/color.h"
#include "basic/source/functor.h"
#include "basic/source/singleton.h"
#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/display_mode.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/quad_buffer.h"
#include "platform/gpu/gpu_types.h"

namespace platform {
class GpuDevice;
class GpuSurface;
class GpuSystem;
} // namespace platform

class cCamera;
class cCriticalSection;
class cDirectGraphicsTexture;
class cDirectGraphicsVertexBuffer;

// The process-wide matrices and viewport (main thread). Cameras write the
// view side, SetWorldMatrix the world side.
struct cGraphicsGlobals {
    cMatrix world;
    cMatrix view;
    cMatrix projection;
    cMatrix viewProjection;
    cMatrix worldViewProjection;
    cMatrix preView; // stays the identity
    platform::Viewport viewport;
    bool shadersOn = false;
};

class cDirectGraphics : public cSingleton<cDirectGraphics> {
public:
    using GpuSystemFactory = std::function<std::unique_ptr<platform::GpuSystem>()>;

    cDirectGraphics();
    ~cDirectGraphics() override;
    const char* GetName() const override { return "cDirectGraphics"; }

    // ---- the device everything draws with (null before Initialize)
    static platform::GpuDevice* GetDevice();
    static cGraphicsGlobals& Globals();
    // Where Initialize takes its adapter from. By default: OpenGL on the
    // application window, or a device without a GPU when there is no window.
    static void SetGpuSystemFactory(GpuSystemFactory factory);
    platform::GpuSystem* GetGpuSystem() const { return mSystem.get(); }

    // ---- life and modes
    // Creates the device for the design mode; false (after a message box)
    // when no device can be made. Shader versions 0, 0 leave shaders off.
    // A mode no device can be asked for (no size, a side beyond 16384, a
    // depth other than 16, 24 or 32) is replaced by the default mode with
    // the same flags, and an error entry.
    bool Initialize(const cDisplayMode& design, const platform::Rect& screen, uint32_t pixelShaderVersion,
                    uint32_t vertexShaderVersion);
    // Releases the device and everything made for it, so Initialize may run
    // again (the destructor does the same).
    void Shutdown();
    // True when the device reset succeeded.
    bool ChangeMode(const cDisplayMode& mode);
    void SetupPresentParameters(const cDisplayMode& mode);
    // Desktop composition is never switched on this platform.
    void SetDesktopComposition(bool fullScreen);
    // On activation a lost device is reset with the current mode.
    void OnAppActivate(bool active);
    bool EnableShaders(uint32_t pixelShaderVersion, uint32_t vertexShaderVersion);
    bool IsDepthFormatSupported(platform::Format adapter, platform::Format backBuffer, platform::Format depth);

    // ---- frames and drawing
    platform::GpuResult BeginFrame();
    platform::GpuResult EndFrame();
    platform::GpuResult Clear(uint32_t argb, bool depthOnly);
    platform::GpuResult DrawTriangles(uint32_t firstVertex, uint32_t triangleCount);
    // Indexed triangle list with vertex colours. With the quad indices bound
    // a draw past their reach is split, moving the base vertex.
    platform::GpuResult DrawIndexedTriangles(uint32_t vertexCount, uint32_t triangleCount);
    // The same tinted by the texture factor.
    platform::GpuResult DrawIndexedTinted(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount,
                                          const cColor& color);

    // ---- render states
    void SetDepthTest(bool on);
    void SetDepthWrite(bool on);
    void SetAlphaBlend(bool on);
    void SetAdditiveBlend(bool on);
    void SetSeparateAlphaBlend(bool on, uint32_t alphaBlendOp);
    // The culled winding as seen with an unmirrored world matrix; a world
    // matrix that mirrors (negative determinant) culls the other one.
    void SetCullMode(uint32_t cull);
    void SetLighting(bool on);
    void SetAmbient(const cColor& color);
    void SetVertexBlend(bool on);
    // Stage 0; no device call when equal to the cached filter.
    void SetTextureFilter(uint32_t filter);
    void SetScissor(bool on, float left, float top, float right, float bottom);
    // The rectangle in a box's shape (min x, y = left, top).
    void SetScissor(bool on, const cBoundingBox& rect)
    {
        SetScissor(on, rect.min.x, rect.min.y, rect.max.x, rect.max.y);
    }
    void SetClipPlane(uint32_t index, const cPlane& plane, bool on);

    // ---- matrices and viewport
    void SetWorldMatrix(const cMatrix& world);
    void SetWorldMatrixAt(uint32_t index, const cMatrix& matrix);
    void SetViewport(const platform::Viewport& viewport);
    // The global viewport; with a render target set, its size.
    platform::Viewport GetViewport() const;

    // ---- render targets (screen-sized, A8R8G8B8)
    // Pushes a target (reused when one was made before) and draws into it;
    // a colour other than 0 fills it first.
    cDirectGraphicsTexture* PushRenderTarget(uint32_t fillArgb);
    // The target drawn into until now (null when none, and nothing
    // changes); drawing goes back to the one below, or the back buffer.
    cDirectGraphicsTexture* PopRenderTarget();
    void SetRenderTarget(cDirectGraphicsTexture* texture);
    std::unique_ptr<cDirectGraphicsTexture> CreateScreenTarget();
    void ClearRenderTargets();
    // Makes the first target when there is none. A mode change does, so
    // that the first fade does not: a screen-sized texture made and cleared
    // on the render thread costs a frame's work or more.
    void KeepScreenTargetReady();

    // ---- state
    cQuadBuffer& GetQuadBuffer() { return mQuads; }
    const platform::Rect& GetScreenRect() const { return mQuads.GetScreenRect(); }
    const cDisplayMode& GetCurrentMode() const { return mCurrentMode; }
    const cDisplayMode& GetDesignMode() const { return mDesignMode; }
    // The adapter mode (with its refresh rate) last chosen for full screen.
    const platform::DisplayMode& GetAdapterMode() const { return mAdapterMode; }
    const platform::PresentParameters& GetPresentParameters() const { return mPresent; }
    cCamera* GetCurrentCamera() const { return mCurrentCamera; }
    void SetCurrentCamera(cCamera* camera) { mCurrentCamera = camera; }
    bool GetDepthTest() const { return mDepth; }
    bool GetScissorFlag() const { return mScissor; }
    uint32_t GetCachedFilter() const { return mCachedFilter; }
    uint32_t GetDefaultFilter() const { return mDefaultFilter; }
    cDirectGraphicsTexture* GetCurrentRenderTarget() const { return mCurrentTarget; }
    int GetRenderTargetIndex() const { return mTargetIndex; }
    size_t GetRenderTargetCount() const { return mTargets.size(); }
    float GetDesktopAspect() const { return mDesktopAspect; }
    // The lock of the device-resource list.
    cCriticalSection& GetLock();

    // The vertex-buffer cache of Bind, emptied by every BeginFrame.
    static cDirectGraphicsVertexBuffer* GetCurrentVertexBuffer();
    static void SetCurrentVertexBuffer(cDirectGraphicsVertexBuffer* buffer);
    // A buffer being destroyed leaves the cache.
    static void ForgetVertexBuffer(cDirectGraphicsVertexBuffer* buffer);
    // Whether the shared quad indices are the device's index source.
    void NoteQuadIndicesBound(bool bound) { mQuadIndicesBound = bound; }

private:
    bool CreateDevice();
    platform::GpuResult DrawIndexed(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount);
    void ApplyDefaultFilter();
    void ReturnToBackBuffer();
    void ApplyCullMode();

    std::unique_ptr<platform::GpuSystem> mSystem;
    bool mDrawsIntoWindow = false; // the system draws into the application window
    std::unique_ptr<platform::GpuDevice> mDevice;
    std::shared_ptr<platform::GpuSurface> mBackBuffer;
    platform::PresentParameters mPresent;
    // Formats chosen when the device was made, kept for every reset.
    platform::Format mDepthFormat = platform::Format::kD24S8;
    bool mOpaqueBackBuffer = false; // A8R8G8B8 was refused: X8R8G8B8
    cQuadBuffer mQuads;
    cCamera* mCurrentCamera = nullptr;
    bool mDepth = true;
    bool mDepthWrite = false;
    bool mLighting = false;
    bool mScissor = false;
    bool mQuadIndicesBound = false;
    uint32_t mCullMode = platform::kCullCcw; // as asked, before mirroring
    bool mMirrored = false;                  // the world matrix mirrors
    uint32_t mDefaultFilter = platform::kFilterLinear;
    uint32_t mCachedFilter = platform::kFilterPoint;
    cDisplayMode mCurrentMode;
    cDisplayMode mDesignMode;
    platform::DisplayMode mAdapterMode; // the full-screen mode last chosen
    cDirectGraphicsTexture* mCurrentTarget = nullptr;
    std::vector<std::unique_ptr<cDirectGraphicsTexture>> mTargets;
    int mTargetIndex = -1;
    float mDesktopAspect = 0.0f;
    cFunctorRef mActivationListener;
};
