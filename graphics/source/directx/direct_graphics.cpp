/*
 * Owns the GPU device from creation to shutdown and is the route by which drawing code changes its
 * state. Initialize settles the design mode, creates the system and the device, and ends in
 * ChangeMode, the same reset path that later mode changes and a regained device take. A frame runs
 * from BeginFrame through state changes and draws to EndFrame. A reset wipes the device's state,
 * so depth, lighting, culling and the viewport are also remembered here or in Globals(). Offscreen
 * targets form a stack above the back buffer, and the current device and vertex buffer are atomics
 * because loader threads touch them.
 */
#include "graphics/source/directx/direct_graphics.h"

#include <algorithm>
#include <atomic>

#include "basic/source/win32/log.h"
#include "graphics/source/directx/app_window_link.h"
#include "graphics/source/directx/device_resource.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/graphics_kinds.h"
#include "graphics/source/directx/shader_resource.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/gpu_log.h"
#include "platform/gpu/gpu_system.h"
#include "platform/shell/message_box.h"

using platform::Format;
using platform::GpuResult;
using platform::RenderState;
using platform::SamplerState;
using platform::TextureStageState;

namespace {

// A view of the device that mDevice owns. The release store in Initialize pairs with the acquire
// load in GetDevice, so a thread that sees the pointer also sees the finished device.
std::atomic<platform::GpuDevice*> gDevice{nullptr};
// Set by binding on the main thread; cleared also by buffers that loader
// threads destroy, hence atomic.
std::atomic<cDirectGraphicsVertexBuffer*> gCurrentVertexBuffer{nullptr};

// Made at the first call and never deleted, so it can be used during static initialisation and at
// exit. While the factory is empty, Initialize takes DefaultGpuSystem instead.
cDirectGraphics::GpuSystemFactory& Factory()
{
    static cDirectGraphics::GpuSystemFactory* gFactory = new cDirectGraphics::GpuSystemFactory;
    return *gFactory;
}

std::unique_ptr<platform::GpuSystem> DefaultGpuSystem(bool* drawsIntoWindow)
{
    *drawsIntoWindow = false;
    // The flag decides two later matters: whether a full-screen back buffer takes the design size,
    // and whether Shutdown has to ask if the window is already gone.
    std::unique_ptr<platform::GpuSystem> system = cAppWindowLink::CreateGpuSystem(drawsIntoWindow);
    if (!*drawsIntoWindow)
        CF_LOG_INFO("No window to draw into: drawing without a GPU\n");
    return system;
}

// Desktop and design aspects come from divisions, so tiny differences count as equal. The margin
// is narrow: 1366x768 (1.7786) still counts as wider than 16:9 (1.7778).
constexpr float kDesktopAspectTolerance = 0.0001f;
constexpr uint32_t kStageCount = platform::kMaxTextureStages;

} // namespace

cDirectGraphics::cDirectGraphics()
{
    platform::SetGpuLogSink([](const std::string& text) { CF_LOG_INFO("%s", text.c_str()); });
    RegisterGraphicsKinds();
    // Kept in a member because the destructor must remove the same functor it added.
    mActivationListener = MakeMethodFunctor<void(bool)>(this, &cDirectGraphics::OnAppActivate);
    cAppWindowLink::AddActivationListener(mActivationListener);
}

cDirectGraphics::~cDirectGraphics()
{
    // The listener goes first, so no activation can start ChangeMode on an object that is being
    // taken down.
    cAppWindowLink::RemoveActivationListener(mActivationListener);
    Shutdown();
}

platform::GpuDevice* cDirectGraphics::GetDevice()
{
    return gDevice.load(std::memory_order_acquire);
}

cGraphicsGlobals& cDirectGraphics::Globals()
{
    static cGraphicsGlobals gGlobals;
    return gGlobals;
}

void cDirectGraphics::SetGpuSystemFactory(GpuSystemFactory factory)
{
    // Takes effect at the next Initialize; a system that is already running stays.
    Factory() = std::move(factory);
}

cCriticalSection& cDirectGraphics::GetLock()
{
    // This is the resource list's own lock: whoever holds it also keeps other threads from joining
    // or leaving that list.
    return cDeviceResourceList::Get().GetLock();
}

cDirectGraphicsVertexBuffer* cDirectGraphics::GetCurrentVertexBuffer()
{
    return gCurrentVertexBuffer.load(std::memory_order_acquire);
}

void cDirectGraphics::SetCurrentVertexBuffer(cDirectGraphicsVertexBuffer* buffer)
{
    gCurrentVertexBuffer.store(buffer, std::memory_order_release);
}

// Clears the binding if it is still this buffer, in one atomic step. A buffer that another thread
// bound in the meantime stays bound, which a separate load and store could not ensure.
void cDirectGraphics::ForgetVertexBuffer(cDirectGraphicsVertexBuffer* buffer)
{
    // Another buffer made at the same address must not count as bound.
    gCurrentVertexBuffer.compare_exchange_strong(buffer, nullptr, std::memory_order_acq_rel);
}

// ------------------------------------------------------------ life, modes

namespace {

// Whether a world matrix turns left into right: the determinant of its
// linear part is negative.
bool Mirrors(const cMatrix& m)
{
    const float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
                      m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
                      m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
    // A scale of (-1, 1, 1) gives -1 and mirrors; (-1, -1, 1) gives +1, which is a half turn and
    // doesn't. A flattened matrix with determinant 0 counts as not mirrored.
    return det < 0.0f;
}

// Sizes and depths a device can be asked for; others come from a damaged
// settings file, and asking for them would fail at every start.
bool IsSettableMode(const cDisplayMode& mode)
{
    constexpr int32_t kMaxSide = 16384;
    // The lower bounds also keep an accepted mode from causing a division by a zero height when
    // Initialize and ChangeMode compute aspects.
    return mode.width > 0 && mode.width <= kMaxSide && mode.height > 0 && mode.height <= kMaxSide &&
           (mode.bitsPerPixel == 16 || mode.bitsPerPixel == 24 || mode.bitsPerPixel == 32);
}

// The frame is drawn at the design size and shown at most at the screen's,
// so a larger one (a hand-edited 16384) only costs memory, a gigabyte or
// more, and shows black. The default always fits, even a smaller screen.
bool FitsTheScreen(const cDisplayMode& mode)
{
    const int32_t width = cAppWindowLink::GetScreenWidth(), height = cAppWindowLink::GetScreenHeight();
    // With an unknown screen size there is nothing to compare against, so the request is accepted.
    if (width <= 0 || height <= 0)
        return true;
    const cDisplayMode fallback;
    return mode.width <= std::max(width, fallback.width) && mode.height <= std::max(height, fallback.height);
}

} // namespace

bool cDirectGraphics::Initialize(const cDisplayMode& requested, const platform::Rect& screen,
                                 uint32_t pixelShaderVersion, uint32_t vertexShaderVersion)
{
    // A repeated call starts from the initial state, with the former device and its targets
    // released.
    Shutdown();
    cDisplayMode design = requested;
    bool fallBack = true;
    if (!IsSettableMode(requested))
        CF_LOG_ERROR("Display mode %dx%dx%d cannot be set; the default mode is used\n", int(requested.width),
                     int(requested.height), int(requested.bitsPerPixel));
    else if (!FitsTheScreen(requested))
        CF_LOG_ERROR("Display mode %dx%d is larger than the screen (%dx%d); the default mode is used\n",
                     int(requested.width), int(requested.height), int(cAppWindowLink::GetScreenWidth()),
                     int(cAppWindowLink::GetScreenHeight()));
    else
        fallBack = false;
    if (fallBack) {
        design = cDisplayMode();
        // Just the size and depth were refused, so the wish for full screen and for a wide picture
        // carries over to the default mode.
        design.fullScreen = requested.fullScreen;
        design.wide = requested.wide;
    }
    mDesignMode = design;
    mDrawsIntoWindow = false;
    // Must come before SetupPresentParameters, which reads mDrawsIntoWindow to choose the back
    // buffer size. A system from a set factory leaves the flag false.
    mSystem = Factory() ? Factory()() : DefaultGpuSystem(&mDrawsIntoWindow);
    if (!mSystem) {
        CF_LOG_FATAL("Direct3D creation failed\n");
        return false;
    }
    mDesktopAspect = cAppWindowLink::GetDesktopAspect();
    if (mDesktopAspect <= 0.0f)
        mDesktopAspect = float(design.width) / float(design.height);

    if (design.fullScreen) {
        cDisplayMode request = design;
        // The height is kept and the width follows the desktop: 1024x768 on a 16:9 desktop asks
        // for 768 * 1.7778, cut to 1365. FindDisplayMode then turns the request into the mode to
        // use and fills mAdapterMode, whose refresh rate SetupPresentParameters needs.
        if (design.wide)
            request.width = int32_t(float(design.height) * mDesktopAspect);
        mCurrentMode = FindDisplayMode(*mSystem, request, 0.0f, &mAdapterMode);
    }
    SetupPresentParameters(mCurrentMode);
    if (!CreateDevice())
        return false;
    // Published once creation has succeeded and ahead of the quads and the mode change, so
    // GetDevice already returns the device while those run.
    gDevice.store(mDevice.get(), std::memory_order_release);
    mBackBuffer = mDevice->GetBackBuffer();
    mQuads.Create(screen);

    if (design.fullScreen)
        SetDesktopComposition(true);
    // A refusal doesn't end the start: the result is dropped and the shader flag stays off.
    if (pixelShaderVersion != 0 || vertexShaderVersion != 0)
        EnableShaders(pixelShaderVersion, vertexShaderVersion);
    // The device was created a moment ago, yet it is reset here: this path also sets the base
    // render states, the letterbox viewport and the first offscreen target.
    return ChangeMode(design);
}

bool cDirectGraphics::CreateDevice()
{
    // One attempt tries hardware vertex processing and then software. The whole attempt runs a
    // second time below with more modest formats, so up to four creations are tried.
    auto attempt = [&]() {
        GpuResult r = GpuResult::kNotAvailable;
        for (uint32_t processing :
             {platform::kCreateHardwareVertexProcessing, platform::kCreateSoftwareVertexProcessing}) {
            // Creation gets a copy because Direct3D may write into the parameters. A failed try
            // thus leaves nothing behind for the next, and the values of the successful one are
            // stored for later resets.
            platform::PresentParameters params = mPresent;
            r = mSystem->CreateDevice(&params, processing | platform::kCreateMultithreaded, &mDevice);
            if (platform::Succeeded(r)) {
                mPresent = params;
                return r;
            }
        }
        return r;
    };
    GpuResult r = attempt();
    if (platform::Succeeded(r))
        return true;
    CF_LOG_ERROR("Tried create device: ( %i, %i, %x )\n", int(mPresent.backBufferWidth), int(mPresent.backBufferHeight),
                 unsigned(mPresent.backBufferFormat));
    CF_LOG_WIN32_ERROR(int(r), "Unable create 3d device");

    // A 16-bit depth buffer and no back-buffer alpha, kept for every reset.
    mDepthFormat = Format::kD16;
    mPresent.depthStencilFormat = mDepthFormat;
    // A windowed device has an unknown format here and keeps it; its second attempt differs in the
    // depth format alone. For full screen, mOpaqueBackBuffer makes SetupPresentParameters choose
    // the format without alpha from now on.
    if (mPresent.backBufferFormat == Format::kA8R8G8B8) {
        mOpaqueBackBuffer = true;
        mPresent.backBufferFormat = Format::kX8R8G8B8;
    }
    r = attempt();
    if (platform::Succeeded(r))
        return true;
    CF_LOG_ERROR("Tried D3DFMT_D16 create device: ( %i, %i, %x )\n", int(mPresent.backBufferWidth),
                 int(mPresent.backBufferHeight), unsigned(mPresent.backBufferFormat));
    CF_LOG_WIN32_ERROR(int(r), "Unable create 3d device");
    platform::ShowMessageBox(platform::MessageBoxIcon::kError, "Error", "Unable to create D3D Device. Now exiting...");
    CF_LOG_ERROR("Hasn't suitable D3D Device. Unable to continue...");
    mSystem.reset();
    return false;
}

void cDirectGraphics::Shutdown()
{
    // Goes first because it may switch back to the back buffer, for which both mBackBuffer and the
    // device must still exist.
    ClearRenderTargets();
    mBackBuffer.reset();
    mQuads.Release();
    gCurrentVertexBuffer.store(nullptr, std::memory_order_release);
    mCurrentCamera = nullptr;
    // Withdrawn before the device is destroyed, so later calls of GetDevice give null and not a
    // dangling pointer.
    gDevice.store(nullptr, std::memory_order_release);
    if (mDrawsIntoWindow && cAppWindowLink::IsWindowGone()) {
        // The window, and with it the drawing context, went first (the
        // close command destroys it): nothing can be released on the GPU
        // any more. Only exit comes after this, so the objects are left.
        (void)mDevice.release();
        (void)mSystem.release();
    }
    // The device goes before the system that created it. After the branch above both pointers are
    // empty and these resets do nothing.
    mDevice.reset();
    mSystem.reset();
    mDrawsIntoWindow = false;
    mDepthFormat = Format::kD24S8;
    mOpaqueBackBuffer = false;
    mCurrentMode = cDisplayMode();
    mAdapterMode = {};
    mPresent = {};
    mCachedFilter = platform::kFilterPoint;
    mScissor = false;
    // The next start begins as the first one did, not with this run's states.
    mDepth = true;
    mDepthWrite = false;
    mLighting = false;
    mQuadIndicesBound = false;
    mCullMode = platform::kCullCcw;
    mMirrored = false;
    mDesignMode = cDisplayMode();
    Globals() = cGraphicsGlobals();
}

// Fills mPresent for the next creation or reset and also moves the application window to the mode.
// For full screen, mAdapterMode must already be filled by FindDisplayMode.
void cDirectGraphics::SetupPresentParameters(const cDisplayMode& mode)
{
    mPresent = {};
    mPresent.backBufferWidth = uint32_t(mode.width);
    mPresent.backBufferHeight = uint32_t(mode.height);
    if (mode.fullScreen && mDrawsIntoWindow && mDesignMode.width > 0 && mDesignMode.height > 0) {
        // The window's system scales the back buffer to the display as it
        // presents, keeping the aspect between black bars: the frame is
        // drawn once at the design size, not at the display's.
        mPresent.backBufferWidth = uint32_t(mDesignMode.width);
        mPresent.backBufferHeight = uint32_t(mDesignMode.height);
    }
    Format format = Format::kUnknown;
    // A windowed mode keeps the unknown format, with which Direct3D takes the desktop's current
    // one.
    if (mode.fullScreen) {
        switch (mode.bitsPerPixel) {
        case 16: format = Format::kR5G6B5; break;
        case 24: format = Format::kR8G8B8; break;
        case 32: format = mOpaqueBackBuffer ? Format::kX8R8G8B8 : Format::kA8R8G8B8; break;
        default: break;
        }
    }
    mPresent.backBufferFormat = format;
    // Direct3D treats 0 as one back buffer.
    mPresent.backBufferCount = 0;
    mPresent.windowed = !mode.fullScreen;
    mPresent.autoDepthStencil = true;
    mPresent.depthStencilFormat = mDepthFormat;
    mPresent.immediate = true;
    // The window gets the mode's own size, which differs from the back buffer's when that was set
    // to the design size above.
    cAppWindowLink::SetMode(0, 0, mode.width, mode.height, mode.fullScreen != 0);
    if (mode.fullScreen)
        cAppWindowLink::SetFullScreen(true, mode.width, mode.height, mode.bitsPerPixel,
                                      int32_t(mAdapterMode.refreshRate));
}

void cDirectGraphics::SetDesktopComposition(bool fullScreen)
{
    // Only with two or more monitors would composition be switched; this
    // platform has no switch for it.
    (void)fullScreen;
    if (cAppWindowLink::GetMonitorCount() < 2)
        return;
}

void cDirectGraphics::OnAppActivate(bool active)
{
    if (!mDevice || !active)
        return;
    // A lost device fails this test. Once the application is active again, a reset with the
    // current mode brings the device and its resources back; a healthy device is left alone.
    if (!platform::Succeeded(mDevice->TestCooperativeLevel()))
        ChangeMode(mCurrentMode);
}

bool cDirectGraphics::EnableShaders(uint32_t pixelShaderVersion, uint32_t vertexShaderVersion)
{
    if (!mSystem)
        return false;
    const platform::DeviceCaps caps = mSystem->Caps();
    // The upper half of a Direct3D shader version marks the shader type. Without it 0xffff0300
    // becomes 0x0300, version 3.0, and compares directly with a request such as 0x0200.
    const uint32_t ps = caps.pixelShaderVersion & 0xffff;
    const uint32_t vs = caps.vertexShaderVersion & 0xffff;
    // The last condition refuses a device that reports no shaders of either kind, even if both
    // requests are 0.
    if (ps >= pixelShaderVersion && vs >= vertexShaderVersion && (ps != 0 || vs != 0)) {
        Globals().shadersOn = true;
        RegisterShaderKind();
        return true;
    }
    CF_LOG_INFO("Could not enable shaders. Requested PS: %x, VS: %x. Supported PS: %x, VS; %x\n", pixelShaderVersion,
                vertexShaderVersion, ps, vs);
    return false;
}

bool cDirectGraphics::IsDepthFormatSupported(Format adapter, Format backBuffer, Format depth)
{
    return mSystem && mSystem->CheckDepthStencil(adapter, backBuffer, depth);
}

// Resets the device in a fixed order: choose the mode, let go of what a reset forbids, reset, have
// the resources remade, then set the base states again. The result tells whether the first reset
// succeeded; mCurrentMode holds the new mode in either case.
bool cDirectGraphics::ChangeMode(const cDisplayMode& mode)
{
    if (!mDevice)
        return false;
    if (mode.fullScreen != mCurrentMode.fullScreen)
        SetDesktopComposition(mode.fullScreen != 0);
    const float designAspect = float(mDesignMode.width) / float(mDesignMode.height);
    mCurrentMode = mode;
    if (mode.fullScreen) {
        // One-sided on purpose of the sign: a wider desktop widens the mode, while an equal or
        // narrower one keeps its shape and leaves the rest to the letterbox. A 1024x768 design on
        // a 16:9 desktop differs by 0.444, so a width of 1365 is searched for.
        if (mDesktopAspect - designAspect > kDesktopAspectTolerance) {
            mCurrentMode.wide = 1;
            mCurrentMode.width = int32_t(float(mCurrentMode.height) * mDesktopAspect);
            mCurrentMode = FindDisplayMode(*mSystem, mCurrentMode, mDesktopAspect, &mAdapterMode);
        } else {
            mCurrentMode = FindDisplayMode(*mSystem, mCurrentMode, 0.0f, &mAdapterMode);
        }
    }
    // Inside a parent window the picture stays windowed, whatever was asked for. The size found
    // above is kept.
    if (cAppWindowLink::HasParentWindow())
        mCurrentMode.fullScreen = 0;

    // Direct3D refuses a reset while default-pool objects or references to the back buffer are
    // alive. The targets, mBackBuffer and the resources told by OnLostDevice must therefore all be
    // released before the call of Reset.
    ClearRenderTargets();
    mBackBuffer.reset();
    mTargetIndex = -1;
    // The reset drops every binding and state.
    gCurrentVertexBuffer.store(nullptr, std::memory_order_release);
    mQuadIndicesBound = false;
    mScissor = false;
    mCullMode = platform::kCullCcw;
    mMirrored = false;
    cDeviceResourceList::Get().OnLostDevice();

    SetupPresentParameters(mCurrentMode);
    const GpuResult result = mDevice->Reset(&mPresent);
    // If the window was fitted to the work area, the back buffer has to follow its client size,
    // which takes a second reset. It comes before OnResetDevice, while no default-pool object has
    // been made again.
    if (!mCurrentMode.fullScreen && cAppWindowLink::FitToWorkArea()) {
        mDefaultFilter = platform::kFilterLinear;
        ApplyDefaultFilter();
        int32_t width = 0, height = 0;
        // An empty client area keeps the former size, as a back buffer needs real dimensions.
        if (cAppWindowLink::GetClientSize(&width, &height) && width > 0 && height > 0) {
            mPresent.backBufferWidth = uint32_t(width);
            mPresent.backBufferHeight = uint32_t(height);
        }
        mDevice->Reset(&mPresent);
    }
    // The reset replaced the back buffer, so the reference is fetched anew before resources and
    // targets are made from it.
    mBackBuffer = mDevice->GetBackBuffer();
    cAppWindowLink::SetPictureSize(int32_t(mPresent.backBufferWidth), int32_t(mPresent.backBufferHeight));
    cDeviceResourceList::Get().OnResetDevice();

    platform::GpuDevice& d = *mDevice;
    // Direct3D switches lighting on at a reset; the remembered choice has to be set again.
    d.SetRenderState(RenderState::kLighting, mLighting ? 1 : 0);
    d.SetTextureStageState(0, TextureStageState::kColorOp, platform::kTopModulate);
    d.SetTextureStageState(0, TextureStageState::kColorArg1, platform::kTaTexture);
    d.SetTextureStageState(0, TextureStageState::kAlphaOp, platform::kTopModulate);
    d.SetTextureStageState(0, TextureStageState::kAlphaArg1, platform::kTaTexture);
    cGraphicsGlobals& g = Globals();
    // After a reset the viewport covers the whole back buffer, which is the area the letterbox is
    // cut from.
    d.GetViewport(&g.viewport);

    // Letterbox: the design aspect inside a screen of another shape, equal
    // bars left and right (a wider screen) or above and below (a taller one).
    if (mCurrentMode.fullScreen || mCurrentMode.wide) {
        // A 1024x768 design in a 1920x1080 back buffer gives 1440x1080 with left at 240. The
        // result stays in Globals().viewport, from which ReturnToBackBuffer restores it after
        // offscreen drawing.
        const platform::Rect fit = platform::FitKeepingAspect(int32_t(g.viewport.width), int32_t(g.viewport.height),
                                                              mDesignMode.width, mDesignMode.height);
        if (uint32_t(fit.Width()) < g.viewport.width || uint32_t(fit.Height()) < g.viewport.height) {
            g.viewport.x += uint32_t(fit.left);
            g.viewport.y += uint32_t(fit.top);
            g.viewport.width = uint32_t(fit.Width());
            g.viewport.height = uint32_t(fit.Height());
            d.SetViewport(g.viewport);
        }
    }

    // The device forgot the filters: the cache must not claim otherwise.
    mCachedFilter = platform::kFilterPoint;
    ApplyDefaultFilter();
    for (uint32_t stage = 0; stage < kStageCount; ++stage) {
        d.SetSamplerState(stage, SamplerState::kMinFilter, platform::kFilterLinear);
        d.SetSamplerState(stage, SamplerState::kMagFilter, platform::kFilterLinear);
    }
    // Ordinary transparency is the base state: source times its alpha plus destination times the
    // remainder. SetAdditiveBlend replaces the destination factor and puts this one back when
    // switched off.
    d.SetRenderState(RenderState::kAlphaBlendEnable, 1);
    d.SetRenderState(RenderState::kSrcBlend, platform::kBlendSrcAlpha);
    d.SetRenderState(RenderState::kDestBlend, platform::kBlendInvSrcAlpha);
    d.SetTextureStageState(0, TextureStageState::kTextureTransformFlags, platform::kTtfCount2);
    d.SetTextureStageState(0, TextureStageState::kTexCoordIndex, 0);
    if (platform::Succeeded(result))
        KeepScreenTargetReady();
    return platform::Succeeded(result);
}

void cDirectGraphics::ApplyDefaultFilter()
{
    if (mCachedFilter == mDefaultFilter || !mDevice)
        return;
    mCachedFilter = mDefaultFilter;
    mDevice->SetSamplerState(0, SamplerState::kMinFilter, mDefaultFilter);
    mDevice->SetSamplerState(0, SamplerState::kMagFilter, mDefaultFilter);
}

// ------------------------------------------------------------------ frames

GpuResult cDirectGraphics::BeginFrame()
{
    if (!mDevice)
        return GpuResult::kInvalidCall;
    platform::GpuDevice& d = *mDevice;
    // Both bindings are forgotten, so the first draw of a frame has to bind its buffers again.
    gCurrentVertexBuffer.store(nullptr, std::memory_order_release);
    mQuadIndicesBound = false;

    const uint32_t flags = platform::kClearTarget | platform::kClearZBuffer;
    platform::Viewport viewport;
    d.GetViewport(&viewport);
    // Asked for the back buffer alone, since its size is what the viewport is compared with. A
    // viewport of 1440x1080 at x 240 in a 1920x1080 buffer counts as letterboxed.
    const bool letterboxed =
        !mCurrentTarget && (viewport.x != 0 || viewport.y != 0 || viewport.width != mPresent.backBufferWidth ||
                            viewport.height != mPresent.backBufferHeight);
    if (letterboxed) {
        // Clear the bars as well: a clear reaches only the viewport.
        d.SetViewport({0, 0, mPresent.backBufferWidth, mPresent.backBufferHeight, 0, 1});
        d.Clear(0, nullptr, flags, 0xff000000u, 1.0f, 0);
        d.SetViewport(viewport);
    } else {
        d.Clear(0, nullptr, flags, 0xff000000u, 1.0f, 0);
    }
    const GpuResult r = d.BeginScene();
    // SetDepthWrite thus lasts until the next frame begins, while the choice made with
    // SetDepthTest carries over.
    mDepthWrite = mDepth;
    d.SetRenderState(RenderState::kZEnable, mDepth ? 1 : 0);
    d.SetRenderState(RenderState::kZWriteEnable, mDepth ? 1 : 0);
    // Starts at 1 because stage 0 follows the default filter, applied below.
    for (uint32_t stage = 1; stage < kStageCount; ++stage) {
        d.SetSamplerState(stage, SamplerState::kMinFilter, platform::kFilterLinear);
        d.SetSamplerState(stage, SamplerState::kMagFilter, platform::kFilterLinear);
    }
    ApplyDefaultFilter();
    return r;
}

GpuResult cDirectGraphics::EndFrame()
{
    if (!mDevice)
        return GpuResult::kInvalidCall;
    // The scene must be closed before it is presented. The caller gets the result of Present,
    // which is where a lost device shows itself.
    mDevice->EndScene();
    return mDevice->Present();
}

GpuResult cDirectGraphics::Clear(uint32_t argb, bool depthOnly)
{
    if (!mDevice)
        return GpuResult::kInvalidCall;
    // With depthOnly the colour and stencil buffers keep their contents and argb has no effect.
    const uint32_t flags = depthOnly ? platform::kClearZBuffer
                                     : platform::kClearTarget | platform::kClearZBuffer | platform::kClearStencil;
    return mDevice->Clear(0, nullptr, flags, argb, 1.0f, 0);
}

GpuResult cDirectGraphics::DrawTriangles(uint32_t firstVertex, uint32_t triangleCount)
{
    if (!mDevice)
        return GpuResult::kInvalidCall;
    return mDevice->DrawPrimitive(platform::PrimitiveType::kTriangleList, firstVertex, triangleCount);
}

GpuResult cDirectGraphics::DrawIndexed(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount)
{
    constexpr uint32_t kChunkTriangles = cQuadBuffer::kQuadsPerDraw * 2;
    constexpr uint32_t kChunkVertices = cQuadBuffer::kQuadsPerDraw * 4;
    // Callers have checked the device. One call is enough for small draws, and also for foreign
    // index buffers, whose pattern doesn't repeat from quad to quad as the splitting below
    // assumes.
    if (!mQuadIndicesBound || triangleCount <= kChunkTriangles) {
        return mDevice->DrawIndexedPrimitive(platform::PrimitiveType::kTriangleList, baseVertex, 0, vertexCount, 0,
                                             triangleCount);
    }
    // 16-bit quad indices reach kQuadsPerDraw quads: draw the rest in
    // pieces, each from the start of the indices with the base vertex moved.
    GpuResult result = GpuResult::kOk;
    for (uint32_t done = 0; done < triangleCount; done += kChunkTriangles) {
        // A quad has 2 triangles and 4 vertices. If kQuadsPerDraw were 1000, then 2500 quads or
        // 5000 triangles would go out as 2000, 2000 and 1000, with the base vertex moved by 0,
        // 4000 and 8000.
        const uint32_t chunk = done / kChunkTriangles;
        const uint32_t firstVertex = chunk * kChunkVertices;
        // The comparison prevents an unsigned wrap when fewer vertices are given than the
        // triangles imply; such a piece is passed 0 vertices.
        const uint32_t vertices = vertexCount > firstVertex ? std::min(vertexCount - firstVertex, kChunkVertices) : 0;
        const GpuResult r =
            mDevice->DrawIndexedPrimitive(platform::PrimitiveType::kTriangleList, baseVertex + int32_t(firstVertex), 0,
                                          vertices, 0, std::min(triangleCount - done, kChunkTriangles));
        // A failed piece doesn't stop the following ones; the last failure is what the caller
        // gets.
        if (!platform::Succeeded(r))
            result = r;
    }
    return result;
}

GpuResult cDirectGraphics::DrawIndexedTriangles(uint32_t vertexCount, uint32_t triangleCount)
{
    if (!mDevice)
        return GpuResult::kInvalidCall;
    // ChangeMode set stage 0 to multiply its two arguments, the first being the texture. The
    // second becomes the vertex colour here and must be set at each call, because
    // DrawIndexedTinted points it elsewhere.
    mDevice->SetRenderState(RenderState::kColorVertex, 1);
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaDiffuse);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaDiffuse);
    return DrawIndexed(0, vertexCount, triangleCount);
}

GpuResult cDirectGraphics::DrawIndexedTinted(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount,
                                             const cColor& color)
{
    if (!mDevice)
        return GpuResult::kInvalidCall;
    // One colour for the whole draw takes the place of the vertex colours, so tinting needs no
    // change to the vertex buffer.
    mDevice->SetRenderState(RenderState::kTextureFactor, color.ToARGB());
    mDevice->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaTFactor);
    mDevice->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaTFactor);
    return DrawIndexed(baseVertex, vertexCount, triangleCount);
}

// ----------------------------------------------------------- render states

void cDirectGraphics::SetDepthTest(bool on)
{
    // Remembered without a device too, as BeginFrame applies it. Depth writing follows the test,
    // so a differing SetDepthWrite has to come after this call.
    mDepth = on;
    mDepthWrite = on;
    if (!mDevice)
        return;
    mDevice->SetRenderState(RenderState::kZEnable, on ? 1 : 0);
    mDevice->SetRenderState(RenderState::kZWriteEnable, on ? 1 : 0);
}

void cDirectGraphics::SetDepthWrite(bool on)
{
    mDepthWrite = on;
    if (mDevice)
        mDevice->SetRenderState(RenderState::kZWriteEnable, on ? 1 : 0);
}

void cDirectGraphics::SetAlphaBlend(bool on)
{
    if (mDevice)
        mDevice->SetRenderState(RenderState::kAlphaBlendEnable, on ? 1 : 0);
}

void cDirectGraphics::SetAdditiveBlend(bool on)
{
    if (!mDevice)
        return;
    platform::GpuDevice& d = *mDevice;
    // The source factor stays the source alpha, so the picture times its alpha is added to what is
    // there. The alpha test drops pixels of alpha 0, which would add nothing.
    if (on) {
        d.SetRenderState(RenderState::kDestBlend, platform::kBlendOne);
        d.SetRenderState(RenderState::kAlphaTestEnable, 1);
        d.SetRenderState(RenderState::kAlphaRef, 1);
        d.SetRenderState(RenderState::kAlphaFunc, platform::kCmpGreaterEqual);
    } else {
        d.SetRenderState(RenderState::kDestBlend, platform::kBlendInvSrcAlpha);
        d.SetRenderState(RenderState::kAlphaTestEnable, 0);
    }
    // Done in both cases, so a texture factor left by a tinted draw doesn't colour what follows.
    d.SetRenderState(RenderState::kColorVertex, 1);
    d.SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaDiffuse);
    d.SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaDiffuse);
}

void cDirectGraphics::SetSeparateAlphaBlend(bool on, uint32_t alphaBlendOp)
{
    if (!mDevice)
        return;
    mDevice->SetRenderState(RenderState::kSeparateAlphaBlendEnable, on ? 1 : 0);
    mDevice->SetRenderState(RenderState::kBlendOpAlpha, alphaBlendOp);
}

void cDirectGraphics::SetCullMode(uint32_t cull)
{
    // Holds the caller's wish as if nothing were mirrored. ApplyCullMode works out the device's
    // value from it and mMirrored, so the two can change in any order. A mode without culling is
    // the same either way.
    mCullMode = cull;
    ApplyCullMode();
}

void cDirectGraphics::ApplyCullMode()
{
    if (!mDevice)
        return;
    // A mirrored quad reaches the screen with its winding reversed.
    uint32_t cull = mCullMode;
    if (mMirrored && cull == platform::kCullCcw)
        cull = platform::kCullCw;
    else if (mMirrored && cull == platform::kCullCw)
        cull = platform::kCullCcw;
    mDevice->SetRenderState(RenderState::kCullMode, cull);
}

void cDirectGraphics::SetLighting(bool on)
{
    mLighting = on;
    if (mDevice)
        mDevice->SetRenderState(RenderState::kLighting, on ? 1 : 0);
}

void cDirectGraphics::SetAmbient(const cColor& color)
{
    if (mDevice)
        mDevice->SetRenderState(RenderState::kAmbient, color.ToARGB());
}

void cDirectGraphics::SetVertexBlend(bool on)
{
    if (!mDevice)
        return;
    // With three weights Direct3D blends four matrices and takes the last weight as the remainder:
    // 0.5, 0.25 and 0.125 leave 0.125. The vertex's indices choose among the matrices set by
    // SetWorldMatrixAt.
    mDevice->SetRenderState(RenderState::kIndexedVertexBlendEnable, on ? 1 : 0);
    mDevice->SetRenderState(RenderState::kVertexBlend, on ? platform::kVbf3Weights : platform::kVbfDisable);
}

void cDirectGraphics::SetTextureFilter(uint32_t filter)
{
    if (filter == mCachedFilter || !mDevice)
        return;
    mCachedFilter = filter;
    mDevice->SetSamplerState(0, SamplerState::kMinFilter, filter);
    mDevice->SetSamplerState(0, SamplerState::kMagFilter, filter);
}

void cDirectGraphics::SetScissor(bool on, float left, float top, float right, float bottom)
{
    // Switching off twice is skipped. Switching on goes through each time, as the rectangle may
    // have changed; its edges are cut to whole pixels, 10.9 to 10.
    if ((!on && !mScissor) || !mDevice)
        return;
    mScissor = on;
    if (on)
        mDevice->SetScissorRect({int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)});
    mDevice->SetRenderState(RenderState::kScissorTestEnable, on ? 1 : 0);
}

void cDirectGraphics::SetClipPlane(uint32_t index, const cPlane& plane, bool on)
{
    // The bound also keeps the shift below within the mask.
    if (!mDevice || index >= platform::kMaxClipPlanes)
        return;
    uint32_t mask = 0;
    // One mask holds the switches of the planes, so it is read first to leave the others as they
    // are. With plane 0 on, switching on index 2 turns 1 into 5, and switching it off gives 1
    // again.
    mDevice->GetRenderState(RenderState::kClipPlaneEnable, &mask);
    if (on) {
        const float values[4] = {plane.x, plane.y, plane.z, plane.w};
        mDevice->SetClipPlane(index, values);
        mask |= 1u << index;
    } else {
        mask &= ~(1u << index);
    }
    mDevice->SetRenderState(RenderState::kClipPlaneEnable, mask);
}

// ------------------------------------------------------ matrices, viewport

void cDirectGraphics::SetWorldMatrix(const cMatrix& world)
{
    cGraphicsGlobals& g = Globals();
    g.world = world;
    // Vectors are rows, so the world matrix stands on the left and is applied first. The product
    // uses the view-projection in Globals() at this moment; a later camera change needs a new call
    // to be seen here.
    g.worldViewProjection = world * g.viewProjection;
    if (mDevice)
        mDevice->SetTransform(platform::TransformState::kWorld, world);
    const bool mirrored = Mirrors(world);
    // The culling changes when the handedness flips, so a run of unmirrored objects causes no
    // extra state calls.
    if (mirrored != mMirrored) {
        mMirrored = mirrored;
        ApplyCullMode();
    }
}

void cDirectGraphics::SetWorldMatrixAt(uint32_t index, const cMatrix& matrix)
{
    if (mDevice && index < platform::kWorldPaletteSize)
        mDevice->SetTransform(platform::WorldMatrix(index), matrix);
}

void cDirectGraphics::SetViewport(const platform::Viewport& viewport)
{
    // ReturnToBackBuffer restores this copy, so a viewport set while an offscreen target is
    // current also applies to the back buffer afterwards.
    Globals().viewport = viewport;
    if (mDevice)
        mDevice->SetViewport(viewport);
}

platform::Viewport cDirectGraphics::GetViewport() const
{
    platform::Viewport viewport = Globals().viewport;
    if (mCurrentTarget) {
        viewport.width = mCurrentTarget->GetImageWidth();
        viewport.height = mCurrentTarget->GetImageHeight();
    }
    return viewport;
}

// ----------------------------------------------------------- render targets

std::unique_ptr<cDirectGraphicsTexture> cDirectGraphics::CreateScreenTarget()
{
    auto texture = std::make_unique<cDirectGraphicsTexture>();
    platform::SurfaceDesc desc;
    // The target copies size, usage and pool from the back buffer, but its format has alpha even
    // where the back buffer has none. If the description fails, the caller still gets a texture
    // object, without storage, and not null.
    if (mBackBuffer && platform::Succeeded(mBackBuffer->GetDesc(&desc))) {
        texture->CreateWithUsage(desc.width, desc.height, kPixelFormatA8R8G8B8, 1, desc.usage, desc.pool);
    } else {
        CF_LOG_ERROR("Create texture failed ( %x )\n", unsigned(GpuResult::kInvalidCall));
    }
    return texture;
}

void cDirectGraphics::KeepScreenTargetReady()
{
    // Does nothing while targets exist. mTargetIndex stays at -1, so the texture made here isn't
    // in use yet and is the one the first PushRenderTarget takes.
    if (!mTargets.empty() || !mBackBuffer)
        return;
    mTargets.push_back(CreateScreenTarget());
    // Clearing it puts its storage on the device now.
    mTargets.back()->Fill(0);
}

cDirectGraphicsTexture* cDirectGraphics::PushRenderTarget(uint32_t fillArgb)
{
    // The index is the top of the stack, -1 meaning the back buffer. Popping lowers it but keeps
    // the texture, so mTargets grows to the deepest nesting and later pushes reuse its entries.
    ++mTargetIndex;
    if (size_t(mTargetIndex) >= mTargets.size())
        mTargets.push_back(CreateScreenTarget());
    cDirectGraphicsTexture* target = mTargets[size_t(mTargetIndex)].get();
    // 0 means leave the old contents, not fill with transparent black: a reused target still shows
    // its last picture.
    if (fillArgb != 0)
        target->Fill(fillArgb);
    SetRenderTarget(target);
    // mTargets keeps ownership. The pointer is good until ClearRenderTargets runs, which happens
    // at a mode change and at shutdown.
    return target;
}

cDirectGraphicsTexture* cDirectGraphics::PopRenderTarget()
{
    cDirectGraphicsTexture* current = mCurrentTarget;
    if (!current)
        return nullptr;
    // A texture set directly through SetRenderTarget isn't on the stack, so leaving it returns to
    // the stack's top without lowering the index. After two pushes, a pop goes from index 1 to
    // target 0 and the next one to the back buffer.
    if (mTargetIndex >= 0 && mTargets[size_t(mTargetIndex)].get() == current)
        --mTargetIndex;
    if (mTargetIndex < 0)
        ReturnToBackBuffer();
    else
        SetRenderTarget(mTargets[size_t(mTargetIndex)].get());
    return current;
}

void cDirectGraphics::SetRenderTarget(cDirectGraphicsTexture* texture)
{
    // Null means one step back: to the back buffer when nothing is pushed, otherwise the same as a
    // pop.
    if (!texture) {
        if (mTargetIndex < 0)
            ReturnToBackBuffer();
        else
            PopRenderTarget();
        return;
    }
    mCurrentTarget = texture;
    if (mDevice)
        mDevice->SetRenderTarget(0, texture->GetSurface(0));
}

void cDirectGraphics::ReturnToBackBuffer()
{
    mCurrentTarget = nullptr;
    if (!mDevice)
        return;
    mDevice->SetRenderTarget(0, mBackBuffer);
    // Direct3D widens the viewport to the whole surface when the target changes, which would lose
    // the letterbox.
    mDevice->SetViewport(Globals().viewport);
}

void cDirectGraphics::ClearRenderTargets()
{
    // Noted before the textures are destroyed, because mCurrentTarget would dangle afterwards. A
    // current texture that isn't from mTargets stays the target.
    bool wasTarget = false;
    for (const auto& t : mTargets)
        wasTarget = wasTarget || t.get() == mCurrentTarget;
    mTargets.clear();
    mTargetIndex = -1;
    if (wasTarget)
        ReturnToBackBuffer();
}
