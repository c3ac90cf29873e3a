/*
 * Implements a fixed-function style rendering device that checks each request, keeps the current
 * pipeline state and passes work to a GpuBackend. Setters write into mState or mPalette, and a
 * draw validates the bound buffers against that state before SubmitDraw hands call, state and
 * palette to the backend. The state setters and getters rely on the render thread check instead of
 * a lock, while the other entry points here hold the recursive mutex in mShared, which created
 * objects share too. Draws belong between BeginScene and EndScene, and Present comes after
 * EndScene. Once lost, the device needs TestCooperativeLevel to report it before Reset can
 * succeed.
 */
#include "platform/gpu/gpu_device.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/format_info.h"
#include "platform/gpu/gpu_log.h"
#include "platform/gpu/texel_codec.h"

namespace platform {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr uint32_t Index(RenderState s)
{
    return static_cast<uint32_t>(s);
}

// Disjoint inputs give an inverted rectangle instead of a zero one, so results need IsEmpty before
// use. For example {0,0,10,10} with {20,0,30,10} gives {20,0,10,10}, whose left 20 is past its
// right 10.
Rect Intersect(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Right and bottom are exclusive, so equal edges already mean no pixels, and inverted results of
// Intersect count as empty too.
bool IsEmpty(const Rect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

bool IsRenderTargetFormat(Format f)
{
    return f == Format::kA8R8G8B8 || f == Format::kX8R8G8B8 || f == Format::kR5G6B5;
}

// Index formats need their own test because they are not depth formats and would otherwise pass.
bool IsTextureFormat(Format f)
{
    FormatInfo info = GetFormatInfo(f);
    return f != Format::kUnknown && !info.isDepth && f != Format::kIndex16 && f != Format::kIndex32;
}

// Measures the surface's own mip level, not the whole texture, with the origin at 0,0. Right and
// bottom therefore equal the level's width and height.
Rect SurfaceRect(const GpuSurface& s)
{
    const GpuTexture::Level& l = s.texture()->level(s.level());
    return {0, 0, static_cast<int32_t>(l.width), static_cast<int32_t>(l.height)};
}

} // namespace

// The constructing thread becomes the render thread for the device's whole life. mShared must hold
// the thread id and backend pointer before MakeBackBuffer, since the back buffer texture is built
// on mShared.
GpuDevice::GpuDevice(std::unique_ptr<GpuBackend> backend, const PresentParameters& params, DeviceCaps caps)
    : mShared(std::make_shared<DeviceShared>()), mBackend(std::move(backend)), mCaps(caps), mParams(params)
{
    Lock lock(mShared->mutex);
    mShared->renderThread = std::this_thread::get_id();
    // A non-owning pointer: mBackend keeps ownership, and the destructor clears this copy before
    // the backend goes away.
    mShared->backend = mBackend.get();
    if (mBackend->StoresTexturesInProcess())
        mHeadroom = std::make_unique<HeapHeadroom>();
    // Comes before ResetState, which binds level 0 of the back buffer as render target and takes
    // the default viewport and scissor from it.
    MakeBackBuffer();
    ResetState();
}

// The order matters. Bindings and back buffer are dropped and retired objects taken while the
// backend still exists, and only then is the backend destroyed.
GpuDevice::~GpuDevice()
{
    Lock lock(mShared->mutex);
    mState = {};
    mBackBuffer.reset();
    mShared->TakeRetired();
    // Objects held elsewhere keep mShared alive past the device, so the raw pointer has to be null
    // before the backend it names is deleted.
    mShared->backend = nullptr;
    mBackend.reset();
}

// Builds from mParams, so Reset has to store the new parameters before calling this. The backend
// is told of the texture each time one is made.
void GpuDevice::MakeBackBuffer()
{
    mBackBuffer = std::make_shared<GpuTexture>(mShared, mParams.backBufferWidth, mParams.backBufferHeight, 1,
                                               kUsageRenderTarget, mParams.backBufferFormat, Pool::kDefault, true);
    mBackend->OnBackBuffer(*mBackBuffer);
}

// Puts back default values, an initial palette and the back buffer binding. With no back buffer,
// as after a failed backend reset, the render target stays null and viewport and scissor keep what
// DefaultStateValues gave them.
void GpuDevice::ResetState()
{
    mState = {};
    mState.values = DefaultStateValues(mParams.autoDepthStencil);
    mPalette.fill(Matrix{});
    if (mBackBuffer) {
        mState.bindings.renderTarget = mBackBuffer->GetSurfaceLevel(0);
        mState.values.viewport = {0, 0, mParams.backBufferWidth, mParams.backBufferHeight, 0, 1};
        mState.values.scissor = SurfaceRect(*mState.bindings.renderTarget);
    }
}

// Logs the refused call by name and leaves the error code to the caller, because some callers
// return kWrongThread and others a null pointer.
bool GpuDevice::CheckRenderThread(const char* what) const
{
    if (mShared->OnRenderThread())
        return true;
    GpuLog("%s called off the render thread", what);
    return false;
}

// ------------------------------------------------------------ loss, reset

GpuResult GpuDevice::TestCooperativeLevel()
{
    Lock lock(mShared->mutex);
    switch (mCooperative) {
    case Cooperative::kReady: return GpuResult::kOk;
    // Reporting the loss is what moves the device on to kNotReset. Reset refuses while the state
    // is still kLost, so a caller has to poll here at least once first: the first poll returns
    // kDeviceLost, the next kDeviceNotReset, and then Reset may be tried.
    case Cooperative::kLost: mCooperative = Cooperative::kNotReset; return GpuResult::kDeviceLost;
    case Cooperative::kNotReset: return GpuResult::kDeviceNotReset;
    }
    return GpuResult::kOk;
}

void GpuDevice::ForceDeviceLost()
{
    Lock lock(mShared->mutex);
    // Applies from any state, so a device already waiting for Reset has to be polled again before
    // Reset is accepted.
    mCooperative = Cooperative::kLost;
}

// Works in stages: refuse early, drop the bindings, check for surviving default-pool objects, drop
// the back buffer, reset the backend, then rebuild. A failure after the bindings are dropped
// leaves the device in kNotReset with default state, so the caller's earlier state is gone even
// though the reset failed.
GpuResult GpuDevice::Reset(PresentParameters* params)
{
    Lock lock(mShared->mutex);
    if (!params)
        return GpuResult::kInvalidCall;
    if (!CheckRenderThread("Reset"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kReset);
    if (mCooperative == Cooperative::kLost)
        return GpuResult::kDeviceLost;
    // Bindings go first: objects the caller released live on only through
    // them, or through draws the backend still holds.
    mBackend->Flush();
    mState = {};
    // This count is read while mBackBuffer is still alive, so the back buffer itself must not be
    // part of it or no reset could get past this point.
    if (mShared->defaultPoolObjects > 0) {
        GpuLog("Reset refused: %u default-pool objects are still alive", mShared->defaultPoolObjects);
        mCooperative = Cooperative::kNotReset;
        // The old back buffer has not been touched yet, so this binds it again as the render
        // target.
        ResetState();
        return GpuResult::kInvalidCall;
    }
    // Callers may still hold surfaces of the old back buffer. The mark makes SetRenderTarget
    // refuse them later, even though the texture object lives on.
    mBackBuffer->MarkStale();
    mBackBuffer.reset();
    mShared->TakeRetired();
    // The backend works on a copy, so the caller's structure and mParams change only when the
    // reset succeeds. On success both receive the values as the backend left them.
    PresentParameters next = *params;
    GpuResult r = mBackend->Reset(&next);
    if (!Succeeded(r)) {
        GpuLog("Reset failed: %s", GpuResultText(r));
        mCooperative = Cooperative::kNotReset;
        // The back buffer is gone by now, so this leaves no render target bound until a later
        // Reset succeeds.
        ResetState();
        return r;
    }
    *params = next;
    mParams = next;
    // Needs the new mParams, and must run before ResetState so that the new buffer is the one
    // bound.
    MakeBackBuffer();
    ResetState();
    mCooperative = Cooperative::kReady;
    // A reset in the middle of a scene ends that scene, so the next draw needs a new BeginScene.
    mInScene = false;
    return GpuResult::kOk;
}

PresentParameters GpuDevice::GetPresentParameters() const
{
    Lock lock(mShared->mutex);
    return mParams;
}

// ----------------------------------------------------------------- frames

GpuResult GpuDevice::BeginScene()
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kBeginScene);
    if (mInScene)
        return GpuResult::kInvalidCall;
    mInScene = true;
    // Other threads may open a scene, but retired objects are taken on the render thread alone.
    if (mShared->OnRenderThread())
        mShared->TakeRetired();
    return GpuResult::kOk;
}

GpuResult GpuDevice::EndScene()
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kEndScene);
    if (!mInScene)
        return GpuResult::kInvalidCall;
    mInScene = false;
    if (mShared->OnRenderThread())
        mBackend->Flush();
    return GpuResult::kOk;
}

// Refuses another thread first, then a device that is not ready, then an open scene. Both kLost
// and kNotReset come back as kDeviceLost here; TestCooperativeLevel tells them apart.
GpuResult GpuDevice::Present()
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kPresent);
    if (!CheckRenderThread("Present"))
        return GpuResult::kWrongThread;
    if (mCooperative != Cooperative::kReady)
        return GpuResult::kDeviceLost;
    if (mInScene)
        return GpuResult::kInvalidCall;
    mShared->TakeRetired();
    // CreateTexture adds up what is wanted during the frame, and this call provides it once per
    // successful pass through the checks, just before the backend presents.
    if (mHeadroom)
        mHeadroom->Provide();
    return mBackend->Present();
}

// Narrows the clear to target, viewport and, when enabled, scissor, then issues one backend clear
// per given rectangle that still has area. Bad flags are reported even on a lost device, because
// the flag checks come before the one that turns the call into a successful no-op.
GpuResult GpuDevice::Clear(uint32_t rect_count, const Rect* rects, uint32_t flags, uint32_t color, float z,
                           uint32_t stencil)
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kClear, 0, flags, color);
    if (!CheckRenderThread("Clear"))
        return GpuResult::kWrongThread;
    // Depth and stencil exist only when the device was made with an automatic depth buffer. Asking
    // for either without one fails the whole call, including a colour clear in the same flags.
    if ((flags & (kClearZBuffer | kClearStencil)) && !mParams.autoDepthStencil) {
        return GpuResult::kInvalidCall;
    }
    if (!(flags & (kClearTarget | kClearZBuffer | kClearStencil)))
        return GpuResult::kInvalidCall;
    if (mCooperative != Cooperative::kReady || !mState.bindings.renderTarget)
        return GpuResult::kOk;
    const StateValues& v = mState.values;
    // With an 800x600 target and a viewport at 100,50 sized 200x100, the area is {100,50,300,150}.
    // A caller's rectangle {0,0,150,100} is then cut to {100,50,150,100}.
    Rect area = Intersect(SurfaceRect(*mState.bindings.renderTarget),
                          {static_cast<int32_t>(v.viewport.x), static_cast<int32_t>(v.viewport.y),
                           static_cast<int32_t>(v.viewport.x + v.viewport.width),
                           static_cast<int32_t>(v.viewport.y + v.viewport.height)});
    if (v.rs(RenderState::kScissorTestEnable))
        area = Intersect(area, v.scissor);
    ClearCall call{area, flags, color, z, stencil};
    // A null list counts as no list even with a nonzero count, and clears the whole area.
    if (rect_count == 0 || !rects) {
        if (!IsEmpty(area))
            return mBackend->Clear(call, mState);
        return GpuResult::kOk;
    }
    for (uint32_t i = 0; i < rect_count; ++i) {
        call.rect = Intersect(area, rects[i]);
        // Rectangles wholly outside the area are skipped, not treated as errors. If all of them
        // are, the call still succeeds without reaching the backend.
        if (IsEmpty(call.rect))
            continue;
        GpuResult r = mBackend->Clear(call, mState);
        if (!Succeeded(r))
            return r;
    }
    return GpuResult::kOk;
}

// ---------------------------------------------------------- render targets

std::shared_ptr<GpuSurface> GpuDevice::GetBackBuffer()
{
    Lock lock(mShared->mutex);
    return mBackBuffer ? mBackBuffer->GetSurfaceLevel(0) : nullptr;
}

// Index 0 is the only target, so any other index gives null.
std::shared_ptr<GpuSurface> GpuDevice::GetRenderTarget(uint32_t index)
{
    Lock lock(mShared->mutex);
    return index == 0 ? mState.bindings.renderTarget : nullptr;
}

// Accepts only level 0 of a current render-target texture. Success overwrites both viewport and
// scissor with the full surface, so callers set their own after this call; a refused surface
// leaves binding and state unchanged.
GpuResult GpuDevice::SetRenderTarget(uint32_t index, std::shared_ptr<GpuSurface> surface)
{
    Lock lock(mShared->mutex);
    // Worked out before the surface is moved into the bindings, and recorded even when the call is
    // then refused.
    bool is_back_buffer = surface && surface->texture() == mBackBuffer;
    Record(GpuCallKind::kSetRenderTarget, index, 0, is_back_buffer ? 1 : 0);
    if (index != 0 || !surface)
        return GpuResult::kInvalidCall;
    const GpuTexture& t = *surface->texture();
    if (!(t.usage() & kUsageRenderTarget) || t.stale() || surface->level() != 0) {
        GpuLog("SetRenderTarget: the surface is not a current render target");
        return GpuResult::kInvalidCall;
    }
    mState.bindings.renderTarget = std::move(surface);
    // Measured through the binding because the surface argument was emptied by the move above.
    Rect r = SurfaceRect(*mState.bindings.renderTarget);
    mState.values.viewport = {0, 0, static_cast<uint32_t>(r.right), static_cast<uint32_t>(r.bottom), 0, 1};
    mState.values.scissor = r;
    return GpuResult::kOk;
}

// Two paths: the render thread fills through the backend, while any other thread writes the
// texture's CPU copy, since only the render thread may reach the GPU.
GpuResult GpuDevice::ColorFill(GpuSurface& surface, const Rect* rect, uint32_t argb)
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kColorFill, 0, 0, argb);
    Rect full = SurfaceRect(surface);
    Rect r = rect ? *rect : full;
    // The rectangle must lie wholly inside the surface; it is refused, not clipped. On a 64x64
    // level, {32,32,65,64} intersects to a right edge of 64, differs from the request and fails.
    if (IsEmpty(r) || Intersect(r, full) != r)
        return GpuResult::kInvalidCall;
    if (IsCompressed(surface.texture()->format()))
        return GpuResult::kInvalidCall;
    if (surface.texture()->level(surface.level()).lockCount)
        return GpuResult::kInvalidCall;
    if (!mShared->OnRenderThread()) {
        surface.texture()->FillCpu(surface.level(), r, argb);
        return GpuResult::kOk;
    }
    return mBackend->ColorFill(surface, r, argb);
}

GpuResult GpuDevice::ReadPixels(const GpuSurface& surface, std::vector<uint8_t>* bgra, uint32_t* width,
                                uint32_t* height)
{
    Lock lock(mShared->mutex);
    if (!bgra || !CheckRenderThread("ReadPixels"))
        return GpuResult::kWrongThread;
    GpuTexture& t = *surface.texture();
    GpuTexture::Level& l = t.level(surface.level());
    // The CPU bytes may be behind what the GPU last drew. They are brought up to date before the
    // decode below reads them.
    if (l.gpuNewer)
        mBackend->ReadBack(t, surface.level());
    // Output is tightly packed at four bytes a pixel with no row padding, whatever the source
    // pitch: a 640x480 level gives 1,228,800 bytes. The size_t factor comes first so that the
    // product is computed in that type.
    bgra->assign(size_t{l.width} * l.height * 4, 0);
    if (!DecodeToBgra(t.format(), l.bytes.data(), l.pitch, l.width, l.height, bgra->data())) {
        return GpuResult::kInvalidCall;
    }
    if (width)
        *width = l.width;
    if (height)
        *height = l.height;
    return GpuResult::kOk;
}

// ----------------------------------------------- viewport, scissor, planes

GpuResult GpuDevice::SetViewport(const Viewport& viewport)
{
    if (!CheckRenderThread("SetViewport"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetViewport);
    if (mState.bindings.renderTarget) {
        Rect r = SurfaceRect(*mState.bindings.renderTarget);
        // The sums are 64-bit so a huge origin cannot wrap back into range: x of 0xFFFFFFFF with
        // width 2 would give 1 in 32 bits.
        if (viewport.width == 0 || viewport.height == 0 ||
            uint64_t{viewport.x} + viewport.width > static_cast<uint32_t>(r.right) ||
            uint64_t{viewport.y} + viewport.height > static_cast<uint32_t>(r.bottom)) {
            return GpuResult::kInvalidCall;
        }
    }
    // Written as a negated condition so that a NaN depth fails too, since every comparison with
    // NaN is false.
    if (!(viewport.minZ >= 0 && viewport.maxZ <= 1 && viewport.minZ <= viewport.maxZ)) {
        return GpuResult::kInvalidCall;
    }
    mState.values.viewport = viewport;
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetViewport(Viewport* out) const
{
    if (!CheckRenderThread("GetViewport"))
        return GpuResult::kWrongThread;
    if (!out)
        return GpuResult::kInvalidCall;
    *out = mState.values.viewport;
    return GpuResult::kOk;
}

// Stored as given, with no check against the target. Clear intersects it with the target and
// viewport before use.
GpuResult GpuDevice::SetScissorRect(const Rect& rect)
{
    if (!CheckRenderThread("SetScissorRect"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetScissorRect);
    mState.values.scissor = rect;
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetScissorRect(Rect* out) const
{
    if (!CheckRenderThread("GetScissorRect"))
        return GpuResult::kWrongThread;
    if (!out)
        return GpuResult::kInvalidCall;
    *out = mState.values.scissor;
    return GpuResult::kOk;
}

GpuResult GpuDevice::SetClipPlane(uint32_t index, const float plane[4])
{
    if (!CheckRenderThread("SetClipPlane"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetClipPlane, index);
    if (index >= kMaxClipPlanes || !plane)
        return GpuResult::kInvalidCall;
    mState.values.clipPlanes[index] = {plane[0], plane[1], plane[2], plane[3]};
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetClipPlane(uint32_t index, float plane[4]) const
{
    if (!CheckRenderThread("GetClipPlane"))
        return GpuResult::kWrongThread;
    if (index >= kMaxClipPlanes || !plane)
        return GpuResult::kInvalidCall;
    const Vector4& p = mState.values.clipPlanes[index];
    plane[0] = p.x;
    plane[1] = p.y;
    plane[2] = p.z;
    plane[3] = p.w;
    return GpuResult::kOk;
}

// ------------------------------------------------------ transforms, states

GpuResult GpuDevice::SetTransform(TransformState state, const Matrix& matrix)
{
    if (!CheckRenderThread("SetTransform"))
        return GpuResult::kWrongThread;
    uint32_t s = static_cast<uint32_t>(state);
    Record(GpuCallKind::kSetTransform, s);
    StateValues& v = mState.values;
    if (state == TransformState::kView) {
        v.view = matrix;
    } else if (state == TransformState::kProjection) {
        v.projection = matrix;
    } else if (state >= TransformState::kTexture0 && state <= TransformState::kTexture7) {
        v.textureTransform[s - static_cast<uint32_t>(TransformState::kTexture0)] = matrix;
    } else if (s >= static_cast<uint32_t>(TransformState::kWorld) &&
               s < static_cast<uint32_t>(TransformState::kWorld) + kWorldPaletteSize) {
        mPalette[s - static_cast<uint32_t>(TransformState::kWorld)] = matrix;
    } else {
        return GpuResult::kInvalidCall;
    }
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetTransform(TransformState state, Matrix* out) const
{
    if (!CheckRenderThread("GetTransform"))
        return GpuResult::kWrongThread;
    if (!out)
        return GpuResult::kInvalidCall;
    uint32_t s = static_cast<uint32_t>(state);
    const StateValues& v = mState.values;
    if (state == TransformState::kView) {
        *out = v.view;
    } else if (state == TransformState::kProjection) {
        *out = v.projection;
    } else if (state >= TransformState::kTexture0 && state <= TransformState::kTexture7) {
        *out = v.textureTransform[s - static_cast<uint32_t>(TransformState::kTexture0)];
    } else if (s >= static_cast<uint32_t>(TransformState::kWorld) &&
               s < static_cast<uint32_t>(TransformState::kWorld) + kWorldPaletteSize) {
        *out = mPalette[s - static_cast<uint32_t>(TransformState::kWorld)];
    } else {
        return GpuResult::kInvalidCall;
    }
    return GpuResult::kOk;
}

// Follows the pattern of the setters here: thread check first, because recording touches the
// backend without a lock, then Record, then the range check. An out-of-range call is therefore
// recorded although it changes nothing, while a call from the wrong thread is not recorded.
GpuResult GpuDevice::SetRenderState(RenderState state, uint32_t value)
{
    if (!CheckRenderThread("SetRenderState"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetRenderState, Index(state), 0, value);
    if (Index(state) >= kRenderStateCount)
        return GpuResult::kInvalidCall;
    mState.values.render[Index(state)] = value;
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetRenderState(RenderState state, uint32_t* out) const
{
    if (!CheckRenderThread("GetRenderState"))
        return GpuResult::kWrongThread;
    if (Index(state) >= kRenderStateCount || !out)
        return GpuResult::kInvalidCall;
    *out = mState.values.render[Index(state)];
    return GpuResult::kOk;
}

GpuResult GpuDevice::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value)
{
    if (!CheckRenderThread("SetTextureStageState"))
        return GpuResult::kWrongThread;
    uint32_t s = static_cast<uint32_t>(state);
    Record(GpuCallKind::kSetTextureStageState, stage, s, value);
    if (stage >= kMaxTextureStages || s >= kStageStateCount)
        return GpuResult::kInvalidCall;
    mState.values.stage[stage][s] = value;
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* out) const
{
    if (!CheckRenderThread("GetTextureStageState"))
        return GpuResult::kWrongThread;
    uint32_t s = static_cast<uint32_t>(state);
    if (stage >= kMaxTextureStages || s >= kStageStateCount || !out)
        return GpuResult::kInvalidCall;
    *out = mState.values.stage[stage][s];
    return GpuResult::kOk;
}

// Samplers are numbered like texture stages, so both share the limit kMaxTextureStages.
GpuResult GpuDevice::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value)
{
    if (!CheckRenderThread("SetSamplerState"))
        return GpuResult::kWrongThread;
    uint32_t s = static_cast<uint32_t>(state);
    Record(GpuCallKind::kSetSamplerState, sampler, s, value);
    if (sampler >= kMaxTextureStages || s >= kSamplerStateCount)
        return GpuResult::kInvalidCall;
    mState.values.sampler[sampler][s] = value;
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* out) const
{
    if (!CheckRenderThread("GetSamplerState"))
        return GpuResult::kWrongThread;
    uint32_t s = static_cast<uint32_t>(state);
    if (sampler >= kMaxTextureStages || s >= kSamplerStateCount || !out)
        return GpuResult::kInvalidCall;
    *out = mState.values.sampler[sampler][s];
    return GpuResult::kOk;
}

// ---------------------------------------------------------------- objects

GpuResult GpuDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                                   Pool pool, std::shared_ptr<GpuTexture>* out)
{
    uint32_t max = 0;
    {
        Lock lock(mShared->mutex);
        Record(GpuCallKind::kCreateTexture, width, height, static_cast<uint32_t>(format));
        if (!out)
            return GpuResult::kInvalidCall;
        out->reset();
        max = mBackend->MaxTextureSize();
    }
    // A level count of 0 passes this test. The mip limit depends on the size: a 256x256 texture
    // halves down to 1x1 in nine levels, so asking for ten fails.
    if (width == 0 || height == 0 || width > max || height > max || !IsTextureFormat(format) ||
        levels > FullMipCount(width, height)) {
        GpuLog("CreateTexture: %ux%u, %u levels of %s refused", width, height, levels, GetFormatInfo(format).name);
        return GpuResult::kInvalidCall;
    }
    // Render targets are limited to the default pool, which ties them to Reset: one that is still
    // alive makes it refuse.
    if ((usage & kUsageRenderTarget) && (pool != Pool::kDefault || !IsRenderTargetFormat(format))) {
        return GpuResult::kInvalidCall;
    }
    if ((usage & kUsageDynamic) && pool == Pool::kManaged)
        return GpuResult::kInvalidCall;
    // Made outside the device lock: a background's storage is megabytes of
    // pages new to the process, and a loader thread making it would hold up
    // the render thread's next call for as long.
    auto texture = std::make_shared<GpuTexture>(mShared, width, height, levels, usage, format, pool, false);
    if (mHeadroom) {
        size_t bytes = 0;
        // Sums the storage of the levels actually made, read back from the texture because the
        // caller may have passed 0 for the count.
        for (uint32_t i = 0, n = texture->GetLevelCount(); i < n; ++i)
            bytes += texture->level(i).bytes.size();
        mHeadroom->Want(bytes);
    }
    *out = std::move(texture);
    return GpuResult::kOk;
}

// Buffers, like textures, get their storage outside the device lock.
GpuResult GpuDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                        std::shared_ptr<GpuVertexBuffer>* out)
{
    {
        Lock lock(mShared->mutex);
        Record(GpuCallKind::kCreateVertexBuffer, length, fvf);
        if (!out)
            return GpuResult::kInvalidCall;
        out->reset();
    }
    // A nonzero vertex code requires room for at least one whole vertex; with code 0 any nonzero
    // length is accepted.
    if (length == 0 || (fvf && length < FvfVertexSize(fvf)))
        return GpuResult::kInvalidCall;
    if ((usage & kUsageDynamic) && pool == Pool::kManaged)
        return GpuResult::kInvalidCall;
    *out = std::make_shared<GpuVertexBuffer>(mShared, length, usage, fvf, pool);
    return GpuResult::kOk;
}

GpuResult GpuDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                       std::shared_ptr<GpuIndexBuffer>* out)
{
    {
        Lock lock(mShared->mutex);
        Record(GpuCallKind::kCreateIndexBuffer, length, static_cast<uint32_t>(format));
        if (!out)
            return GpuResult::kInvalidCall;
        out->reset();
    }
    if (length == 0 || (format != Format::kIndex16 && format != Format::kIndex32)) {
        return GpuResult::kInvalidCall;
    }
    if ((usage & kUsageDynamic) && pool == Pool::kManaged)
        return GpuResult::kInvalidCall;
    *out = std::make_shared<GpuIndexBuffer>(mShared, length, usage, format, pool);
    return GpuResult::kOk;
}

// Copies elements up to the end marker into a new declaration, leaving the marker out. Any refused
// element fails the whole call and leaves out null.
GpuResult GpuDevice::CreateVertexDeclaration(const VertexElement* elements, std::shared_ptr<GpuVertexDeclaration>* out)
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kCreateVertexDeclaration);
    if (!out || !elements)
        return GpuResult::kInvalidCall;
    out->reset();
    constexpr size_t kMaxElements = 64;
    std::vector<VertexElement> list;
    for (size_t i = 0;; ++i) {
        // Tested before the element is read, so an unterminated array is read no further than
        // entry 63. With the marker needing one of those 64 places, at most 63 real elements fit.
        if (i == kMaxElements)
            return GpuResult::kInvalidCall; // no end marker
        const VertexElement& e = elements[i];
        if (IsDeclEnd(e))
            break;
        if (e.stream != 0 || e.type >= DeclType::kUnused || e.usage > DeclUsage::kSample) {
            GpuLog("CreateVertexDeclaration: element %zu (stream %u, type %u, usage %u) refused", i, e.stream,
                   static_cast<unsigned>(e.type), static_cast<unsigned>(e.usage));
            return GpuResult::kInvalidCall;
        }
        list.push_back(e);
    }
    *out = std::make_shared<GpuVertexDeclaration>(std::move(list));
    return GpuResult::kOk;
}

// ------------------------------------------------------------ binding, draw

GpuResult GpuDevice::SetTexture(uint32_t stage, std::shared_ptr<GpuTexture> texture)
{
    if (!CheckRenderThread("SetTexture"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetTexture, stage, 0, texture ? 1 : 0);
    if (stage >= kMaxTextureStages)
        return GpuResult::kInvalidCall;
    mState.bindings.textures[stage] = std::move(texture);
    return GpuResult::kOk;
}

std::shared_ptr<GpuTexture> GpuDevice::GetTexture(uint32_t stage) const
{
    if (!CheckRenderThread("GetTexture"))
        return nullptr;
    return stage < kMaxTextureStages ? mState.bindings.textures[stage] : nullptr;
}

// A null buffer unbinds the stream and may come with stride 0. The offset is not compared with the
// buffer here; CheckVertexRange does that at draw time.
GpuResult GpuDevice::SetStreamSource(uint32_t stream, std::shared_ptr<GpuVertexBuffer> buffer, uint32_t offset,
                                     uint32_t stride)
{
    if (!CheckRenderThread("SetStreamSource"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetStreamSource, stream, offset, stride);
    if (stream != 0 || (buffer && stride == 0))
        return GpuResult::kInvalidCall;
    mState.bindings.stream = std::move(buffer);
    mState.values.streamOffset = offset;
    mState.values.streamStride = stride;
    return GpuResult::kOk;
}

GpuResult GpuDevice::SetIndices(std::shared_ptr<GpuIndexBuffer> indices)
{
    if (!CheckRenderThread("SetIndices"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetIndices);
    mState.bindings.indices = std::move(indices);
    return GpuResult::kOk;
}

// Clears any declaration, and SetVertexDeclaration zeroes the code in turn, so at most one of the
// two describes the vertices when DrawLayout looks at the state.
GpuResult GpuDevice::SetFVF(uint32_t fvf)
{
    if (!CheckRenderThread("SetFVF"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetFvf, 0, 0, fvf);
    mState.values.fvf = fvf;
    mState.bindings.declaration.reset();
    return GpuResult::kOk;
}

GpuResult GpuDevice::GetFVF(uint32_t* out) const
{
    if (!CheckRenderThread("GetFVF"))
        return GpuResult::kWrongThread;
    if (!out)
        return GpuResult::kInvalidCall;
    *out = mState.values.fvf;
    return GpuResult::kOk;
}

GpuResult GpuDevice::SetVertexDeclaration(std::shared_ptr<GpuVertexDeclaration> declaration)
{
    if (!CheckRenderThread("SetVertexDeclaration"))
        return GpuResult::kWrongThread;
    Record(GpuCallKind::kSetVertexDeclaration);
    mState.bindings.declaration = std::move(declaration);
    mState.values.fvf = 0;
    return GpuResult::kOk;
}

std::shared_ptr<GpuVertexDeclaration> GpuDevice::GetVertexDeclaration() const
{
    if (!CheckRenderThread("GetVertexDeclaration"))
        return nullptr;
    return mState.bindings.declaration;
}

// Needs a bound stream, which both draw methods check beforehand. It compares the layout with the
// stride, then the last byte read with the buffer's length.
bool GpuDevice::CheckVertexRange(uint64_t first, uint64_t count, const char* what) const
{
    const StateBindings& b = mState.bindings;
    const StateValues& v = mState.values;
    const std::vector<VertexElement>& layout = DrawLayout(mState, mLayouts);
    if (layout.empty()) {
        GpuLog("%s: no vertex layout", what);
        return false;
    }
    uint32_t layout_size = DeclarationStride(layout);
    if (layout_size > v.streamStride) {
        GpuLog("%s: vertex layout of %u bytes exceeds the stride %u", what, layout_size, v.streamStride);
        return false;
    }
    uint64_t length = b.stream->length();
    // Settles the empty range before the arithmetic below, where first + count - 1 would wrap
    // around for zero vertices at position 0.
    if (count == 0)
        return true;
    // The last vertex needs only its layout's bytes, not a full stride. With offset 64, stride 32,
    // a 24-byte layout, first 10 and count 4, end is 64 + 13 * 32 + 24 = 504, so a 504-byte buffer
    // is just enough.
    uint64_t end = v.streamOffset + (first + count - 1) * v.streamStride + layout_size;
    if (end > length) {
        GpuLog("%s: vertices %llu..%llu lie outside the buffer", what, static_cast<unsigned long long>(first),
               static_cast<unsigned long long>(first + count - 1));
        return false;
    }
    return true;
}

// The common last step of both draw methods, entered with the device lock held. Scene and thread
// errors are reported first; a draw on a device that is not ready, or one with no primitives, then
// succeeds without reaching the backend.
GpuResult GpuDevice::SubmitDraw(const DrawCall& call)
{
    if (!mInScene) {
        GpuLog("Draw outside BeginScene/EndScene");
        return GpuResult::kInvalidCall;
    }
    if (!CheckRenderThread("Draw"))
        return GpuResult::kWrongThread;
    if (mCooperative != Cooperative::kReady || call.primitiveCount == 0)
        return GpuResult::kOk;
    if (!mState.bindings.renderTarget || mState.bindings.renderTarget->texture()->stale()) {
        return GpuResult::kInvalidCall;
    }
    mShared->TakeRetired();
    return mBackend->Draw(call, mState, mPalette);
}

// Buffer checks run before SubmitDraw looks at the device state, so a draw with a missing, locked
// or too short buffer fails even while the device is lost.
GpuResult GpuDevice::DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count)
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kDrawPrimitive, static_cast<uint32_t>(type), start_vertex, primitive_count);
    DrawCall call;
    call.type = type;
    call.start = start_vertex;
    call.primitiveCount = primitive_count;
    call.vertexCount = PrimitiveVertexCount(type, primitive_count);
    if (!mState.bindings.stream)
        return GpuResult::kInvalidCall;
    if (mState.bindings.stream->locked()) {
        GpuLog("DrawPrimitive: the vertex buffer is locked");
        return GpuResult::kInvalidCall;
    }
    if (!CheckVertexRange(start_vertex, call.vertexCount, "DrawPrimitive")) {
        return GpuResult::kInvalidCall;
    }
    return SubmitDraw(call);
}

// Validates in two steps: the index range against the index buffer, then the vertices those
// indices really name against the stream. min_index and num_vertices are passed on to the backend
// but play no part in these checks.
GpuResult GpuDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index,
                                          uint32_t num_vertices, uint32_t start_index, uint32_t primitive_count)
{
    Lock lock(mShared->mutex);
    Record(GpuCallKind::kDrawIndexedPrimitive, static_cast<uint32_t>(type), start_index, primitive_count);
    DrawCall call;
    call.type = type;
    call.indexed = true;
    call.baseVertex = base_vertex;
    call.minIndex = min_index;
    call.numVertices = num_vertices;
    call.start = start_index;
    call.primitiveCount = primitive_count;
    call.vertexCount = PrimitiveVertexCount(type, primitive_count);
    const StateBindings& b = mState.bindings;
    if (!b.stream || !b.indices)
        return GpuResult::kInvalidCall;
    if (b.stream->locked() || b.indices->locked()) {
        GpuLog("DrawIndexedPrimitive: a bound buffer is locked");
        return GpuResult::kInvalidCall;
    }
    // Every index read must name a vertex inside the stream.
    const GpuIndexBuffer& ib = *b.indices;
    uint64_t index_count = ib.length() / ib.index_size();
    // Must come before IndexRange, which is asked about exactly this span. The sum is 64-bit so a
    // large start_index cannot wrap past the test.
    if (uint64_t{start_index} + call.vertexCount > index_count) {
        GpuLog("DrawIndexedPrimitive: indices %u..%u lie outside the index buffer", start_index,
               start_index + call.vertexCount);
        return GpuResult::kInvalidCall;
    }
    uint32_t lowest = 0, highest = 0;
    ib.IndexRange(start_index, call.vertexCount, &lowest, &highest);
    call.lowestIndex = lowest;
    call.highestIndex = highest;
    // With no indices there is no lowest or highest to check, and the draw goes on to SubmitDraw.
    if (call.vertexCount > 0) {
        // Signed, since base_vertex may be negative. Base -4 with indices 4 to 9 gives first 0 and
        // a count of 6, while base -5 gives -1 and is refused before the cast to unsigned.
        int64_t first = int64_t{base_vertex} + lowest;
        if (first < 0)
            return GpuResult::kInvalidCall;
        if (!CheckVertexRange(static_cast<uint64_t>(first), uint64_t{highest} - lowest + 1, "DrawIndexedPrimitive")) {
            return GpuResult::kInvalidCall;
        }
    }
    return SubmitDraw(call);
}

} // namespace platform
