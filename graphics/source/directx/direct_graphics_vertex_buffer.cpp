#include "graphics/source/directx/direct_graphics_vertex_buffer.h"

#include <vector>

#include "basic/source/win32/log.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

using platform::GpuResult;

cDirectGraphicsVertexBuffer::~cDirectGraphicsVertexBuffer()
{
    if (m_flags & kDynamic)
        cDeviceResourceList::Get().Remove(this);
    cDirectGraphics::ForgetVertexBuffer(this);
    ReleaseBuffer();
    m_declaration.reset();
}

void cDirectGraphicsVertexBuffer::Create(uint32_t fvf, const platform::VertexElement* elements, uint32_t elementCount)
{
    if (m_flags & kDynamic)
        cDeviceResourceList::Get().Remove(this);
    ReleaseBuffer();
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
    if (!BeginCapacity(n) || n == 0)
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
        if (e.usage == usage && e.usageIndex == usageIndex)
            return offset;
        offset += platform::DeclTypeSize(e.type);
    }
    return m_stride;
}

void cDirectGraphicsVertexBuffer::OnLostDevice()
{
    ReleaseBuffer();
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
