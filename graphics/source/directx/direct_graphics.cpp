#include "graphics/source/directx/direct_graphics.h"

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

std::atomic<platform::GpuDevice*> g_device{nullptr};
// Set by binding on the main thread; cleared also by buffers that loader
// threads destroy, hence atomic.
std::atomic<cDirectGraphicsVertexBuffer*> g_currentVertexBuffer{nullptr};

cDirectGraphics::GpuSystemFactory& Factory()
{
    static cDirectGraphics::GpuSystemFactory* factory = new cDirectGraphics::GpuSystemFactory;
    return *factory;
}

std::unique_ptr<platform::GpuSystem> DefaultGpuSystem(bool* drawsIntoWindow)
{
    *drawsIntoWindow = false;
    std::unique_ptr<platform::GpuSystem> system = cAppWindowLink::CreateGpuSystem(drawsIntoWindow);
    if (!*drawsIntoWindow)
        CF_LOG_INFO("No window to draw into: drawing without a GPU\n");
    return system;
}

constexpr float kAspectTolerance = 0.0001f;
constexpr uint32_t kStageCount = platform::kMaxTextureStages;

} // namespace

cDirectGraphics::cDirectGraphics()
{
    platform::SetGpuLogSink([](const std::string& text) { CF_LOG_INFO("%s", text.c_str()); });
    RegisterGraphicsKinds();
    m_activationListener = MakeMethodFunctor<void(bool)>(this, &cDirectGraphics::OnAppActivate);
    cAppWindowLink::AddActivationListener(m_activationListener);
}

cDirectGraphics::~cDirectGraphics()
{
    cAppWindowLink::RemoveActivationListener(m_activationListener);
    Shutdown();
}

platform::GpuDevice* cDirectGraphics::GetDevice()
{
    return g_device.load(std::memory_order_acquire);
}

cGraphicsGlobals& cDirectGraphics::Globals()
{
    static cGraphicsGlobals globals;
    return globals;
}

void cDirectGraphics::SetGpuSystemFactory(GpuSystemFactory factory)
{
    Factory() = std::move(factory);
}

cCriticalSection& cDirectGraphics::GetLock()
{
    return cDeviceResourceList::Get().GetLock();
}

cDirectGraphicsVertexBuffer* cDirectGraphics::GetCurrentVertexBuffer()
{
    return g_currentVertexBuffer.load(std::memory_order_acquire);
}

void cDirectGraphics::SetCurrentVertexBuffer(cDirectGraphicsVertexBuffer* buffer)
{
    g_currentVertexBuffer.store(buffer, std::memory_order_release);
}

void cDirectGraphics::ForgetVertexBuffer(cDirectGraphicsVertexBuffer* buffer)
{
    // Another buffer made at the same address must not count as bound.
    g_currentVertexBuffer.compare_exchange_strong(buffer, nullptr, std::memory_order_acq_rel);
}

// ------------------------------------------------------------ life, modes

namespace {

// Sizes and depths a device can be asked for; others come from a damaged
// settings file, and asking for them would fail at every start.
bool IsSettableMode(const cDisplayMode& mode)
{
    constexpr int32_t kMaxSide = 16384;
    return mode.width > 0 && mode.width <= kMaxSide && mode.height > 0 && mode.height <= kMaxSide &&
           (mode.bitsPerPixel == 16 || mode.bitsPerPixel == 24 || mode.bitsPerPixel == 32);
}

} // namespace

bool cDirectGraphics::Initialize(const cDisplayMode& requested, const cScreenRect& screen,
                                 uint32_t pixelShaderVersion, uint32_t vertexShaderVersion)
{
    Shutdown();
    cDisplayMode design = requested;
    if (!IsSettableMode(requested)) {
        CF_LOG_ERROR("Display mode %dx%dx%d cannot be set; the default mode is used\n", int(requested.width),
                     int(requested.height), int(requested.bitsPerPixel));
        design = cDisplayMode();
        design.fullScreen = requested.fullScreen;
        design.wide = requested.wide;
    }
    m_designMode = design;
    m_drawsIntoWindow = false;
    m_system = Factory() ? Factory()() : DefaultGpuSystem(&m_drawsIntoWindow);
    if (!m_system) {
        CF_LOG_FATAL("Direct3D creation failed\n");
        return false;
    }
    m_desktopAspect = cAppWindowLink::GetDesktopAspect();
    if (m_desktopAspect <= 0.0f)
        m_desktopAspect = float(design.width) / float(design.height);

    if (design.fullScreen) {
        cDisplayMode request = design;
        if (design.wide)
            request.width = int32_t(float(design.height) * m_desktopAspect);
        m_currentMode = FindDisplayMode(*m_system, request, 0.0f, &m_adapterMode);
    }
    SetupPresentParameters(m_currentMode);
    if (!CreateDevice())
        return false;
    g_device.store(m_device.get(), std::memory_order_release);
    m_backBuffer = m_device->GetBackBuffer();
    m_quads.Create(screen);

    if (design.fullScreen)
        SetDesktopComposition(true);
    if (pixelShaderVersion != 0 || vertexShaderVersion != 0)
        EnableShaders(pixelShaderVersion, vertexShaderVersion);
    return ChangeMode(design);
}

bool cDirectGraphics::CreateDevice()
{
    auto attempt = [&]() {
        GpuResult r = GpuResult::kNotAvailable;
        for (uint32_t processing :
             {platform::kCreateHardwareVertexProcessing, platform::kCreateSoftwareVertexProcessing}) {
            platform::PresentParameters params = m_present;
            r = m_system->CreateDevice(&params, processing | platform::kCreateMultithreaded, &m_device);
            if (platform::Succeeded(r)) {
                m_present = params;
                return r;
            }
        }
        return r;
    };
    GpuResult r = attempt();
    if (platform::Succeeded(r))
        return true;
    CF_LOG_ERROR("Tried create device: ( %i, %i, %x )\n", int(m_present.backBufferWidth),
                 int(m_present.backBufferHeight), unsigned(m_present.backBufferFormat));
    CF_LOG_WIN32_ERROR(int(r), "Unable create 3d device");

    // A 16-bit depth buffer and no back-buffer alpha, kept for every reset.
    m_depthFormat = Format::kD16;
    m_present.depthStencilFormat = m_depthFormat;
    if (m_present.backBufferFormat == Format::kA8R8G8B8) {
        m_opaqueBackBuffer = true;
        m_present.backBufferFormat = Format::kX8R8G8B8;
    }
    r = attempt();
    if (platform::Succeeded(r))
        return true;
    CF_LOG_ERROR("Tried D3DFMT_D16 create device: ( %i, %i, %x )\n", int(m_present.backBufferWidth),
                 int(m_present.backBufferHeight), unsigned(m_present.backBufferFormat));
    CF_LOG_WIN32_ERROR(int(r), "Unable create 3d device");
    platform::ShowMessageBox(platform::MessageBoxIcon::kError, "Error", "Unable to create D3D Device. Now exiting...");
    CF_LOG_ERROR("Hasn't suitable D3D Device. Unable to continue...");
    m_system.reset();
    return false;
}

void cDirectGraphics::Shutdown()
{
    ClearRenderTargets();
    m_backBuffer.reset();
    m_quads.Release();
    g_currentVertexBuffer.store(nullptr, std::memory_order_release);
    m_currentCamera = nullptr;
    g_device.store(nullptr, std::memory_order_release);
    if (m_drawsIntoWindow && cAppWindowLink::IsWindowGone()) {
        // The window, and with it the drawing context, went first (the
        // close command destroys it): nothing can be released on the GPU
        // any more. Only exit comes after this, so the objects are left.
        (void)m_device.release();
        (void)m_system.release();
    }
    m_device.reset();
    m_system.reset();
    m_drawsIntoWindow = false;
    m_depthFormat = Format::kD24S8;
    m_opaqueBackBuffer = false;
    m_currentMode = cDisplayMode();
    m_adapterMode = {};
    m_present = {};
    m_cachedFilter = platform::kFilterPoint;
    m_scissor = false;
    // The next start begins as the first one did, not with this run's states.
    m_depth = true;
    m_depthWrite = false;
    m_lighting = false;
    m_quadIndicesBound = false;
    m_designMode = cDisplayMode();
    Globals() = cGraphicsGlobals();
}

void cDirectGraphics::SetupPresentParameters(const cDisplayMode& mode)
{
    m_present = {};
    m_present.backBufferWidth = uint32_t(mode.width);
    m_present.backBufferHeight = uint32_t(mode.height);
    Format format = Format::kUnknown;
    if (mode.fullScreen) {
        switch (mode.bitsPerPixel) {
        case 16: format = Format::kR5G6B5; break;
        case 24: format = Format::kR8G8B8; break;
        case 32: format = m_opaqueBackBuffer ? Format::kX8R8G8B8 : Format::kA8R8G8B8; break;
        default: break;
        }
    }
    m_present.backBufferFormat = format;
    m_present.backBufferCount = 0;
    m_present.windowed = !mode.fullScreen;
    m_present.autoDepthStencil = true;
    m_present.depthStencilFormat = m_depthFormat;
    m_present.immediate = true;
    cAppWindowLink::SetMode(0, 0, mode.width, mode.height, mode.fullScreen != 0);
    if (mode.fullScreen)
        cAppWindowLink::SetFullScreen(true, mode.width, mode.height, mode.bitsPerPixel, int32_t(m_adapterMode.refreshRate));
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
    if (!m_device || !active)
        return;
    if (!platform::Succeeded(m_device->TestCooperativeLevel()))
        ChangeMode(m_currentMode);
}

bool cDirectGraphics::EnableShaders(uint32_t pixelShaderVersion, uint32_t vertexShaderVersion)
{
    if (!m_system)
        return false;
    const platform::DeviceCaps caps = m_system->Caps();
    const uint32_t ps = caps.pixelShaderVersion & 0xffff;
    const uint32_t vs = caps.vertexShaderVersion & 0xffff;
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
    return m_system && m_system->CheckDepthStencil(adapter, backBuffer, depth);
}

bool cDirectGraphics::ChangeMode(const cDisplayMode& mode)
{
    if (!m_device)
        return false;
    if (mode.fullScreen != m_currentMode.fullScreen)
        SetDesktopComposition(mode.fullScreen != 0);
    const float designAspect = float(m_designMode.width) / float(m_designMode.height);
    m_currentMode = mode;
    if (mode.fullScreen) {
        if (m_desktopAspect - designAspect > kAspectTolerance) {
            m_currentMode.wide = 1;
            m_currentMode.width = int32_t(float(m_currentMode.height) * m_desktopAspect);
            m_currentMode = FindDisplayMode(*m_system, m_currentMode, m_desktopAspect, &m_adapterMode);
        } else {
            m_currentMode = FindDisplayMode(*m_system, m_currentMode, 0.0f, &m_adapterMode);
        }
    }
    if (cAppWindowLink::HasParentWindow())
        m_currentMode.fullScreen = 0;

    ClearRenderTargets();
    m_backBuffer.reset();
    m_targetIndex = -1;
    // The reset drops every binding and state.
    g_currentVertexBuffer.store(nullptr, std::memory_order_release);
    m_quadIndicesBound = false;
    m_scissor = false;
    cDeviceResourceList::Get().OnLostDevice();

    SetupPresentParameters(m_currentMode);
    const GpuResult result = m_device->Reset(&m_present);
    if (!m_currentMode.fullScreen && cAppWindowLink::FitToWorkArea()) {
        m_defaultFilter = platform::kFilterLinear;
        ApplyDefaultFilter();
        int32_t width = 0, height = 0;
        if (cAppWindowLink::GetClientSize(&width, &height) && width > 0 && height > 0) {
            m_present.backBufferWidth = uint32_t(width);
            m_present.backBufferHeight = uint32_t(height);
        }
        m_device->Reset(&m_present);
    }
    m_backBuffer = m_device->GetBackBuffer();
    cDeviceResourceList::Get().OnResetDevice();

    platform::GpuDevice& d = *m_device;
    d.SetRenderState(RenderState::kLighting, m_lighting ? 1 : 0);
    d.SetTextureStageState(0, TextureStageState::kColorOp, platform::kTopModulate);
    d.SetTextureStageState(0, TextureStageState::kColorArg1, platform::kTaTexture);
    d.SetTextureStageState(0, TextureStageState::kAlphaOp, platform::kTopModulate);
    d.SetTextureStageState(0, TextureStageState::kAlphaArg1, platform::kTaTexture);
    cGraphicsGlobals& g = Globals();
    d.GetViewport(&g.viewport);

    // Letterbox: the design aspect inside a wider screen, equal bars left
    // and right.
    if (m_currentMode.wide && m_desktopAspect - designAspect > kAspectTolerance) {
        const uint32_t width = uint32_t(float(g.viewport.height) * designAspect);
        if (width < g.viewport.width) {
            g.viewport.x = (g.viewport.width - width) / 2;
            g.viewport.width = width;
            d.SetViewport(g.viewport);
        }
    }

    // The device forgot the filters: the cache must not claim otherwise.
    m_cachedFilter = platform::kFilterPoint;
    ApplyDefaultFilter();
    for (uint32_t stage = 0; stage < kStageCount; ++stage) {
        d.SetSamplerState(stage, SamplerState::kMinFilter, platform::kFilterLinear);
        d.SetSamplerState(stage, SamplerState::kMagFilter, platform::kFilterLinear);
    }
    d.SetRenderState(RenderState::kAlphaBlendEnable, 1);
    d.SetRenderState(RenderState::kSrcBlend, platform::kBlendSrcAlpha);
    d.SetRenderState(RenderState::kDestBlend, platform::kBlendInvSrcAlpha);
    d.SetTextureStageState(0, TextureStageState::kTextureTransformFlags, platform::kTtfCount2);
    d.SetTextureStageState(0, TextureStageState::kTexCoordIndex, 0);
    return platform::Succeeded(result);
}

void cDirectGraphics::ApplyDefaultFilter()
{
    if (m_cachedFilter == m_defaultFilter || !m_device)
        return;
    m_cachedFilter = m_defaultFilter;
    m_device->SetSamplerState(0, SamplerState::kMinFilter, m_defaultFilter);
    m_device->SetSamplerState(0, SamplerState::kMagFilter, m_defaultFilter);
}

// ------------------------------------------------------------------ frames

GpuResult cDirectGraphics::BeginFrame()
{
    if (!m_device)
        return GpuResult::kInvalidCall;
    platform::GpuDevice& d = *m_device;
    g_currentVertexBuffer.store(nullptr, std::memory_order_release);
    m_quadIndicesBound = false;

    const uint32_t flags = platform::kClearTarget | platform::kClearZBuffer;
    platform::Viewport viewport;
    d.GetViewport(&viewport);
    const bool letterboxed = !m_currentTarget && (viewport.x != 0 || viewport.y != 0 ||
                                                  viewport.width != m_present.backBufferWidth ||
                                                  viewport.height != m_present.backBufferHeight);
    if (letterboxed) {
        // Clear the bars as well: a clear reaches only the viewport.
        d.SetViewport({0, 0, m_present.backBufferWidth, m_present.backBufferHeight, 0, 1});
        d.Clear(0, nullptr, flags, 0xff000000u, 1.0f, 0);
        d.SetViewport(viewport);
    } else {
        d.Clear(0, nullptr, flags, 0xff000000u, 1.0f, 0);
    }
    const GpuResult r = d.BeginScene();
    m_depthWrite = m_depth;
    d.SetRenderState(RenderState::kZEnable, m_depth ? 1 : 0);
    d.SetRenderState(RenderState::kZWriteEnable, m_depth ? 1 : 0);
    for (uint32_t stage = 1; stage < kStageCount; ++stage) {
        d.SetSamplerState(stage, SamplerState::kMinFilter, platform::kFilterLinear);
        d.SetSamplerState(stage, SamplerState::kMagFilter, platform::kFilterLinear);
    }
    ApplyDefaultFilter();
    return r;
}

GpuResult cDirectGraphics::EndFrame()
{
    if (!m_device)
        return GpuResult::kInvalidCall;
    m_device->EndScene();
    return m_device->Present();
}

GpuResult cDirectGraphics::Clear(uint32_t argb, bool depthOnly)
{
    if (!m_device)
        return GpuResult::kInvalidCall;
    const uint32_t flags =
        depthOnly ? platform::kClearZBuffer : platform::kClearTarget | platform::kClearZBuffer | platform::kClearStencil;
    return m_device->Clear(0, nullptr, flags, argb, 1.0f, 0);
}

GpuResult cDirectGraphics::DrawTriangles(uint32_t firstVertex, uint32_t triangleCount)
{
    if (!m_device)
        return GpuResult::kInvalidCall;
    return m_device->DrawPrimitive(platform::PrimitiveType::kTriangleList, firstVertex, triangleCount);
}

GpuResult cDirectGraphics::DrawIndexed(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount)
{
    constexpr uint32_t kChunkTriangles = cQuadBuffer::kQuadsPerDraw * 2;
    constexpr uint32_t kChunkVertices = cQuadBuffer::kQuadsPerDraw * 4;
    if (!m_quadIndicesBound || triangleCount <= kChunkTriangles) {
        return m_device->DrawIndexedPrimitive(platform::PrimitiveType::kTriangleList, baseVertex, 0, vertexCount, 0,
                                              triangleCount);
    }
    // 16-bit quad indices reach kQuadsPerDraw quads: draw the rest in
    // pieces, each from the start of the indices with the base vertex moved.
    GpuResult result = GpuResult::kOk;
    for (uint32_t done = 0; done < triangleCount; done += kChunkTriangles) {
        const uint32_t chunk = done / kChunkTriangles;
        const uint32_t firstVertex = chunk * kChunkVertices;
        const uint32_t vertices = vertexCount > firstVertex ? std::min(vertexCount - firstVertex, kChunkVertices) : 0;
        const GpuResult r =
            m_device->DrawIndexedPrimitive(platform::PrimitiveType::kTriangleList, baseVertex + int32_t(firstVertex),
                                           0, vertices, 0, std::min(triangleCount - done, kChunkTriangles));
        if (!platform::Succeeded(r))
            result = r;
    }
    return result;
}

GpuResult cDirectGraphics::DrawIndexedTriangles(uint32_t vertexCount, uint32_t triangleCount)
{
    if (!m_device)
        return GpuResult::kInvalidCall;
    m_device->SetRenderState(RenderState::kColorVertex, 1);
    m_device->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaDiffuse);
    m_device->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaDiffuse);
    return DrawIndexed(0, vertexCount, triangleCount);
}

GpuResult cDirectGraphics::DrawIndexedTinted(int32_t baseVertex, uint32_t vertexCount, uint32_t triangleCount,
                                             const cColor& color)
{
    if (!m_device)
        return GpuResult::kInvalidCall;
    m_device->SetRenderState(RenderState::kTextureFactor, color.ToARGB());
    m_device->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaTFactor);
    m_device->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaTFactor);
    return DrawIndexed(baseVertex, vertexCount, triangleCount);
}

// ----------------------------------------------------------- render states

void cDirectGraphics::SetDepthTest(bool on)
{
    m_depth = on;
    m_depthWrite = on;
    if (!m_device)
        return;
    m_device->SetRenderState(RenderState::kZEnable, on ? 1 : 0);
    m_device->SetRenderState(RenderState::kZWriteEnable, on ? 1 : 0);
}

void cDirectGraphics::SetDepthWrite(bool on)
{
    m_depthWrite = on;
    if (m_device)
        m_device->SetRenderState(RenderState::kZWriteEnable, on ? 1 : 0);
}

void cDirectGraphics::SetAlphaBlend(bool on)
{
    if (m_device)
        m_device->SetRenderState(RenderState::kAlphaBlendEnable, on ? 1 : 0);
}

void cDirectGraphics::SetAdditiveBlend(bool on)
{
    if (!m_device)
        return;
    platform::GpuDevice& d = *m_device;
    if (on) {
        d.SetRenderState(RenderState::kDestBlend, platform::kBlendOne);
        d.SetRenderState(RenderState::kAlphaTestEnable, 1);
        d.SetRenderState(RenderState::kAlphaRef, 1);
        d.SetRenderState(RenderState::kAlphaFunc, platform::kCmpGreaterEqual);
    } else {
        d.SetRenderState(RenderState::kDestBlend, platform::kBlendInvSrcAlpha);
        d.SetRenderState(RenderState::kAlphaTestEnable, 0);
    }
    d.SetRenderState(RenderState::kColorVertex, 1);
    d.SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaDiffuse);
    d.SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaDiffuse);
}

void cDirectGraphics::SetSeparateAlphaBlend(bool on, uint32_t alphaBlendOp)
{
    if (!m_device)
        return;
    m_device->SetRenderState(RenderState::kSeparateAlphaBlendEnable, on ? 1 : 0);
    m_device->SetRenderState(RenderState::kBlendOpAlpha, alphaBlendOp);
}

void cDirectGraphics::SetCullMode(uint32_t cull)
{
    if (m_device)
        m_device->SetRenderState(RenderState::kCullMode, cull);
}

void cDirectGraphics::SetLighting(bool on)
{
    m_lighting = on;
    if (m_device)
        m_device->SetRenderState(RenderState::kLighting, on ? 1 : 0);
}

void cDirectGraphics::SetAmbient(const cColor& color)
{
    if (m_device)
        m_device->SetRenderState(RenderState::kAmbient, color.ToARGB());
}

void cDirectGraphics::SetVertexBlend(bool on)
{
    if (!m_device)
        return;
    m_device->SetRenderState(RenderState::kIndexedVertexBlendEnable, on ? 1 : 0);
    m_device->SetRenderState(RenderState::kVertexBlend, on ? platform::kVbf3Weights : platform::kVbfDisable);
}

void cDirectGraphics::SetTextureFilter(uint32_t filter)
{
    if (filter == m_cachedFilter || !m_device)
        return;
    m_cachedFilter = filter;
    m_device->SetSamplerState(0, SamplerState::kMinFilter, filter);
    m_device->SetSamplerState(0, SamplerState::kMagFilter, filter);
}

void cDirectGraphics::SetScissor(bool on, float left, float top, float right, float bottom)
{
    if ((!on && !m_scissor) || !m_device)
        return;
    m_scissor = on;
    if (on)
        m_device->SetScissorRect({int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)});
    m_device->SetRenderState(RenderState::kScissorTestEnable, on ? 1 : 0);
}

void cDirectGraphics::SetClipPlane(uint32_t index, const cPlane& plane, bool on)
{
    if (!m_device || index >= platform::kMaxClipPlanes)
        return;
    uint32_t mask = 0;
    m_device->GetRenderState(RenderState::kClipPlaneEnable, &mask);
    if (on) {
        const float values[4] = {plane.x, plane.y, plane.z, plane.w};
        m_device->SetClipPlane(index, values);
        mask |= 1u << index;
    } else {
        mask &= ~(1u << index);
    }
    m_device->SetRenderState(RenderState::kClipPlaneEnable, mask);
}

// ------------------------------------------------------ matrices, viewport

void cDirectGraphics::SetWorldMatrix(const cMatrix& world)
{
    cGraphicsGlobals& g = Globals();
    g.world = world;
    g.worldViewProjection = world * g.viewProjection;
    if (m_device)
        m_device->SetTransform(platform::TransformState::kWorld, world);
}

void cDirectGraphics::SetWorldMatrixAt(uint32_t index, const cMatrix& matrix)
{
    if (m_device && index < platform::kWorldPaletteSize)
        m_device->SetTransform(platform::WorldMatrix(index), matrix);
}

void cDirectGraphics::SetViewport(const platform::Viewport& viewport)
{
    Globals().viewport = viewport;
    if (m_device)
        m_device->SetViewport(viewport);
}

platform::Viewport cDirectGraphics::GetViewport() const
{
    platform::Viewport viewport = Globals().viewport;
    if (m_currentTarget) {
        viewport.width = m_currentTarget->GetImageWidth();
        viewport.height = m_currentTarget->GetImageHeight();
    }
    return viewport;
}

// ----------------------------------------------------------- render targets

std::unique_ptr<cDirectGraphicsTexture> cDirectGraphics::CreateScreenTarget()
{
    auto texture = std::make_unique<cDirectGraphicsTexture>();
    platform::SurfaceDesc desc;
    if (m_backBuffer && platform::Succeeded(m_backBuffer->GetDesc(&desc))) {
        texture->CreateWithUsage(desc.width, desc.height, kPixelFormatA8R8G8B8, 1, desc.usage, desc.pool);
    } else {
        CF_LOG_ERROR("Create texture failed ( %x )\n", unsigned(GpuResult::kInvalidCall));
    }
    return texture;
}

cDirectGraphicsTexture* cDirectGraphics::PushRenderTarget(uint32_t fillArgb)
{
    ++m_targetIndex;
    if (size_t(m_targetIndex) >= m_targets.size())
        m_targets.push_back(CreateScreenTarget());
    cDirectGraphicsTexture* target = m_targets[size_t(m_targetIndex)].get();
    if (fillArgb != 0)
        target->Fill(fillArgb);
    SetRenderTarget(target);
    return target;
}

cDirectGraphicsTexture* cDirectGraphics::PopRenderTarget()
{
    cDirectGraphicsTexture* current = m_currentTarget;
    if (!current)
        return nullptr;
    if (m_targetIndex >= 0 && m_targets[size_t(m_targetIndex)].get() == current)
        --m_targetIndex;
    if (m_targetIndex < 0)
        ReturnToBackBuffer();
    else
        SetRenderTarget(m_targets[size_t(m_targetIndex)].get());
    return current;
}

void cDirectGraphics::SetRenderTarget(cDirectGraphicsTexture* texture)
{
    if (!texture) {
        if (m_targetIndex < 0)
            ReturnToBackBuffer();
        else
            PopRenderTarget();
        return;
    }
    m_currentTarget = texture;
    if (m_device)
        m_device->SetRenderTarget(0, texture->GetSurface(0));
}

void cDirectGraphics::ReturnToBackBuffer()
{
    m_currentTarget = nullptr;
    if (!m_device)
        return;
    m_device->SetRenderTarget(0, m_backBuffer);
    m_device->SetViewport(Globals().viewport);
}

void cDirectGraphics::ClearRenderTargets()
{
    bool wasTarget = false;
    for (const auto& t : m_targets)
        wasTarget = wasTarget || t.get() == m_currentTarget;
    m_targets.clear();
    m_targetIndex = -1;
    if (wasTarget)
        ReturnToBackBuffer();
}
