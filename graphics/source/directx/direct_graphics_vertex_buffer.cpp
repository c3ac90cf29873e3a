/*
 * Keeps a vertex layout, its stride and the device buffer that holds vertices in it. The layout is
 * set first, by SetFormat or CopyFormat, because SetCapacity multiplies the stride into the buffer
 * size; Bind then gives the device both. The flags choose the pool and whether the object is
 * registered for device loss, so changing either drops the buffer, and a reset rebuilds it from
 * the remembered capacity.
 */
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"

#include <vector>

#include "basic/source/win32/log.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

using platform::GpuResult;

cDirectGraphicsVertexBuffer::~cDirectGraphicsVertexBuffer()
{
    if (mFlags & kDynamic)
        cDeviceResourceList::Get().Remove(this);
    // Bind compares the current buffer by address, so a pointer left behind could make a later
    // object at this address skip its binding.
    cDirectGraphics::ForgetVertexBuffer(this);
    ReleaseBuffer();
    mDeclaration.reset();
}

void cDirectGraphicsVertexBuffer::Create(uint32_t fvf, const platform::VertexElement* elements, uint32_t elementCount)
{
    // The flag is the only record here of list membership, so the object leaves the list before
    // mFlags is zeroed. A buffer that was dynamic needs SetFlags again after Create.
    if (mFlags & kDynamic)
        cDeviceResourceList::Get().Remove(this);
    ReleaseBuffer();
    mDeclaration.reset();
    mCount = mCapacity = mStride = mFvf = mFlags = 0;
    SetFormat(fvf, elements, elementCount);
}

void cDirectGraphicsVertexBuffer::SetFormat(uint32_t fvf, const platform::VertexElement* elements,
                                            uint32_t elementCount)
{
    mDeclaration.reset();
    if (fvf == kUseDeclaration) {
        mFvf = 0;
        // The count includes the end marker.
        std::vector<platform::VertexElement> list =
            platform::TrimDeclaration(elements, elements && elementCount > 0 ? elementCount - 1 : 0);
        mStride = 0;
        // The stride is the sum of the element sizes, not taken from their stored offsets: three
        // floats, a packed colour and two floats give 12 + 4 + 8 = 24.
        for (const platform::VertexElement& e : list)
            mStride += platform::DeclTypeSize(e.type);
        list.push_back(platform::DeclEnd());
        platform::GpuDevice* device = cDirectGraphics::GetDevice();
        const GpuResult r =
            device ? device->CreateVertexDeclaration(list.data(), &mDeclaration) : GpuResult::kNotAvailable;
        if (!platform::Succeeded(r))
            CF_LOG_ERROR("CreateVertexDeclaration failed( %x )\n", unsigned(r));
    } else {
        mStride = platform::FvfVertexSize(fvf);
        mFvf = fvf;
    }
    SetCapacity(0);
}

void cDirectGraphicsVertexBuffer::CopyFormat(const cDirectGraphicsVertexBuffer& other)
{
    mFvf = other.mFvf;
    mDeclaration = other.mDeclaration;
    mStride = other.mStride;
    SetCapacity(0);
}

void cDirectGraphicsVertexBuffer::SetCapacity(uint32_t n)
{
    if (!BeginCapacity(n) || n == 0)
        return;
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    uint32_t usage = platform::kUsageWriteOnly;
    platform::Pool pool = platform::Pool::kManaged;
    // Direct3D 9 does not allow dynamic usage in the managed pool, so kDynamic decides first,
    // whatever kDefaultPool says.
    if (mFlags & kDynamic) {
        usage |= platform::kUsageDynamic;
        pool = platform::Pool::kDefault;
    } else if (mFlags & kDefaultPool) {
        pool = platform::Pool::kDefault;
    }
    // Multiplied in 64 bits so that a huge request is refused instead of wrapping: 200,000,000
    // vertices of 32 bytes are 6,400,000,000 bytes, above UINT32_MAX.
    const uint64_t bytes = uint64_t(n) * mStride;
    GpuResult r = GpuResult::kNotAvailable;
    if (device && bytes > 0 && bytes <= UINT32_MAX)
        r = device->CreateVertexBuffer(uint32_t(bytes), usage, mFvf, pool, &mBuffer);
    if (!platform::Succeeded(r)) {
        CF_LOG_ERROR("CreateVertexBuffer failed( %x )\n", unsigned(r));
        mBuffer.reset();
    }
}

void cDirectGraphicsVertexBuffer::Bind()
{
    if (cDirectGraphics::GetCurrentVertexBuffer() == this)
        return;
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    if (!device)
        return;
    cDirectGraphics::SetCurrentVertexBuffer(this);
    device->SetStreamSource(0, mBuffer, 0, mStride);
    if (mDeclaration)
        device->SetVertexDeclaration(mDeclaration);
    else
        device->SetFVF(mFvf);
}

void cDirectGraphicsVertexBuffer::SetFlags(uint32_t mask, bool on)
{
    const uint32_t old = mFlags;
    mFlags = on ? (mFlags | mask) : (mFlags & ~mask);
    const uint32_t changed = old ^ mFlags;
    if (!changed)
        return;
    if (changed & kDynamic) {
        if (mFlags & kDynamic)
            cDeviceResourceList::Get().Add(this);
        else
            cDeviceResourceList::Get().Remove(this);
    }
    // The pool and usage are fixed when a buffer is made, so it has to go. Clearing only
    // kContentsLost gives changed = 8 and keeps the buffer, which lets the owner clear it after
    // refilling.
    if (changed & (kDynamic | kDefaultPool))
        SetCapacity(0);
}

uint32_t cDirectGraphicsVertexBuffer::GetElementOffset(platform::DeclUsage usage, uint32_t usageIndex) const
{
    const std::vector<platform::VertexElement> layout =
        mDeclaration ? mDeclaration->elements() : platform::DeclarationFromFvf(mFvf);
    // Offsets as the sizes of the elements before it add up.
    uint32_t offset = 0;
    for (const platform::VertexElement& e : layout) {
        if (e.usage == usage && e.usageIndex == usageIndex)
            return offset;
        offset += platform::DeclTypeSize(e.type);
    }
    return mStride;
}

void cDirectGraphicsVertexBuffer::OnLostDevice()
{
    ReleaseBuffer();
}

void cDirectGraphicsVertexBuffer::OnResetDevice()
{
    const uint32_t capacity = mCapacity;
    mCapacity = 0;
    // The count is carried across SetCapacity so that the owner can still see how many vertices to
    // refill.
    const uint32_t count = mCount;
    SetCapacity(capacity);
    mCount = count;
    mFlags |= kContentsLost;
}
