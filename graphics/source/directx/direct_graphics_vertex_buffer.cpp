#include "graphics/source/directx/direct_graphics_vertex_buffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "basic/source/win32/log.h"
#include "graphics/source/directx/buffer_prefix.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

using platform::GpuResult;

cDirectGraphicsVertexBuffer::~cDirectGraphicsVertexBuffer()
{
    if (m_flags & kDynamic)
        cDeviceResourceList::Get().Remove(this);
    cDirectGraphics::ForgetVertexBuffer(this);
    Release();
    m_declaration.reset();
}

void cDirectGraphicsVertexBuffer::Release()
{
    if (m_buffer && m_locked)
        m_buffer->Unlock();
    m_locked = false;
    m_buffer.reset();
}

void cDirectGraphicsVertexBuffer::Create(uint32_t fvf, const platform::VertexElement* elements, uint32_t elementCount)
{
    if (m_flags & kDynamic)
        cDeviceResourceList::Get().Remove(this);
    Release();
    m_declaration.reset();
    m_count = m_capacity = m_stride = m_fvf = m_flags = 0;
    SetFormat(fvf, elements, elementCount);
}

void cDirectGraphicsVertexBuffer::SetFormat(uint32_t fvf, const platform::VertexElement* elements,
                                            uint32_t elementCount)
{
    m_declaration.reset();
    if (fvf == kUseDeclaration) {
        m_fvf = 0;
        // The count includes the end marker.
        std::vector<platform::VertexElement> list =
            platform::TrimDeclaration(elements, elements && elementCount > 0 ? elementCount - 1 : 0);
        m_stride = 0;
        for (const platform::VertexElement& e : list)
            m_stride += platform::DeclTypeSize(e.type);
        list.push_back(platform::DeclEnd());
        platform::GpuDevice* device = cDirectGraphics::GetDevice();
        const GpuResult r =
            device ? device->CreateVertexDeclaration(list.data(), &m_declaration) : GpuResult::kNotAvailable;
        if (!platform::Succeeded(r))
            CF_LOG_ERROR("CreateVertexDeclaration failed( %x )\n", unsigned(r));
    } else {
        m_stride = platform::FvfVertexSize(fvf);
        m_fvf = fvf;
    }
    SetCapacity(0);
}

void cDirectGraphicsVertexBuffer::CopyFormat(const cDirectGraphicsVertexBuffer& other)
{
    m_fvf = other.m_fvf;
    m_declaration = other.m_declaration;
    m_stride = other.m_stride;
    SetCapacity(0);
}

void cDirectGraphicsVertexBuffer::SetCapacity(uint32_t n)
{
    if (n == m_capacity)
        return;
    m_capacity = n;
    Release();
    m_count = std::min(m_count, n);
    if (n == 0)
        return;
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    uint32_t usage = platform::kUsageWriteOnly;
    platform::Pool pool = platform::Pool::kManaged;
    if (m_flags & kDynamic) {
        usage |= platform::kUsageDynamic;
        pool = platform::Pool::kDefault;
    } else if (m_flags & kDefaultPool) {
        pool = platform::Pool::kDefault;
    }
    const uint64_t bytes = uint64_t(n) * m_stride;
    GpuResult r = GpuResult::kNotAvailable;
    if (device && bytes > 0 && bytes <= UINT32_MAX)
        r = device->CreateVertexBuffer(uint32_t(bytes), usage, m_fvf, pool, &m_buffer);
    if (!platform::Succeeded(r)) {
        CF_LOG_ERROR("CreateVertexBuffer failed( %x )\n", unsigned(r));
        m_buffer.reset();
    }
}

void cDirectGraphicsVertexBuffer::SetCount(uint32_t n)
{
    if (n == m_count)
        return;
    if (m_capacity < n)
        SetCapacity(n);
    m_count = n;
}

void* cDirectGraphicsVertexBuffer::Lock(uint32_t first, uint32_t n)
{
    if (first >= m_count || !m_buffer)
        return nullptr;
    if (n == 0 || n > m_count - first)
        n = m_count - first;
    void* bits = nullptr;
    if (!platform::Succeeded(m_buffer->Lock(first * m_stride, n * m_stride, &bits, 0)))
        return nullptr;
    m_locked = true;
    return bits;
}

void cDirectGraphicsVertexBuffer::Unlock()
{
    if (m_buffer && m_locked)
        m_buffer->Unlock();
    m_locked = false;
}

bool cDirectGraphicsVertexBuffer::Write(uint32_t first, const void* data, uint32_t n)
{
    if (n == 0)
        return true;
    const uint64_t end = uint64_t(first) + n;
    if (end > UINT32_MAX)
        return false;
    if (end > m_count) {
        if (m_capacity < end) {
            // A new buffer starts empty: carry the elements before `first`
            // over, so appending keeps what was written earlier.
            const std::vector<uint8_t> kept = CopyBufferPrefix(m_buffer.get(), std::min(m_count, first) * m_stride);
            SetCapacity(uint32_t(end));
            RestoreBufferPrefix(m_buffer.get(), kept);
        }
        m_count = uint32_t(end);
    }
    void* bits = Lock(first, n);
    if (!bits)
        return false;
    std::memcpy(bits, data, size_t(n) * m_stride);
    Unlock();
    return true;
}

void cDirectGraphicsVertexBuffer::Bind()
{
    if (cDirectGraphics::GetCurrentVertexBuffer() == this)
        return;
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    if (!device)
        return;
    cDirectGraphics::SetCurrentVertexBuffer(this);
    device->SetStreamSource(0, m_buffer, 0, m_stride);
    if (m_declaration)
        device->SetVertexDeclaration(m_declaration);
    else
        device->SetFVF(m_fvf);
}

void cDirectGraphicsVertexBuffer::SetFlags(uint32_t mask, bool on)
{
    const uint32_t old = m_flags;
    m_flags = on ? (m_flags | mask) : (m_flags & ~mask);
    const uint32_t changed = old ^ m_flags;
    if (!changed)
        return;
    if (changed & kDynamic) {
        if (m_flags & kDynamic)
            cDeviceResourceList::Get().Add(this);
        else
            cDeviceResourceList::Get().Remove(this);
    }
    if (changed & (kDynamic | kDefaultPool))
        SetCapacity(0);
}

uint32_t cDirectGraphicsVertexBuffer::GetElementOffset(platform::DeclUsage usage, uint32_t usageIndex) const
{
    const std::vector<platform::VertexElement> layout =
        m_declaration ? m_declaration->elements() : platform::DeclarationFromFvf(m_fvf);
    // Offsets as the sizes of the elements before it add up.
    uint32_t offset = 0;
    for (const platform::VertexElement& e : layout) {
        if (e.usage == usage && e.usage_index == usageIndex)
            return offset;
        offset += platform::DeclTypeSize(e.type);
    }
    return m_stride;
}

void cDirectGraphicsVertexBuffer::OnLostDevice()
{
    Release();
}

void cDirectGraphicsVertexBuffer::OnResetDevice()
{
    const uint32_t capacity = m_capacity;
    m_capacity = 0;
    const uint32_t count = m_count;
    SetCapacity(capacity);
    m_count = count;
    m_flags |= kContentsLost;
}
