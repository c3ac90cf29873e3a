#include "graphics/source/directx/direct_graphics_index_buffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "basic/source/win32/log.h"
#include "graphics/source/directx/buffer_prefix.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

using platform::GpuResult;

cDirectGraphicsIndexBuffer::~cDirectGraphicsIndexBuffer()
{
    Release();
}

void cDirectGraphicsIndexBuffer::Release()
{
    if (m_buffer && m_locked)
        m_buffer->Unlock();
    m_locked = false;
    m_buffer.reset();
}

void cDirectGraphicsIndexBuffer::SetCapacity(uint32_t n)
{
    if (n == m_capacity)
        return;
    m_capacity = n;
    Release();
    m_count = std::min(m_count, n);
    if (n == 0)
        return;
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    GpuResult r = GpuResult::kNotAvailable;
    if (device && n <= UINT32_MAX / 2)
        r = device->CreateIndexBuffer(n * 2, platform::kUsageWriteOnly, platform::Format::kIndex16,
                                      platform::Pool::kManaged, &m_buffer);
    if (!platform::Succeeded(r)) {
        CF_LOG_ERROR("CreateIndexBuffer failed( %x )\n", unsigned(r));
        m_buffer.reset();
    }
}

void cDirectGraphicsIndexBuffer::SetCount(uint32_t n)
{
    if (n == m_count)
        return;
    if (m_capacity < n)
        SetCapacity(n);
    m_count = n;
}

uint16_t* cDirectGraphicsIndexBuffer::Lock(uint32_t first, uint32_t n)
{
    if (first >= m_count || !m_buffer)
        return nullptr;
    if (n == 0 || n > m_count - first)
        n = m_count - first;
    void* bits = nullptr;
    if (!platform::Succeeded(m_buffer->Lock(first * 2, n * 2, &bits, 0)))
        return nullptr;
    m_locked = true;
    return static_cast<uint16_t*>(bits);
}

void cDirectGraphicsIndexBuffer::Unlock()
{
    if (m_buffer && m_locked)
        m_buffer->Unlock();
    m_locked = false;
}

bool cDirectGraphicsIndexBuffer::Write(uint32_t first, const uint16_t* data, uint32_t n)
{
    if (n == 0)
        return true;
    const uint64_t end = uint64_t(first) + n;
    if (end > UINT32_MAX / 2)
        return false;
    if (end > m_count) {
        if (m_capacity < end) {
            // A new buffer starts empty: carry the elements before `first`
            // over, so appending keeps what was written earlier.
            const std::vector<uint8_t> kept = CopyBufferPrefix(m_buffer.get(), std::min(m_count, first) * 2);
            SetCapacity(uint32_t(end));
            RestoreBufferPrefix(m_buffer.get(), kept);
        }
        m_count = uint32_t(end);
    }
    uint16_t* bits = Lock(first, n);
    if (!bits)
        return false;
    std::memcpy(bits, data, size_t(n) * 2);
    Unlock();
    return true;
}

void cDirectGraphicsIndexBuffer::Bind()
{
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        device->SetIndices(m_buffer);
        cDirectGraphics::GetInstance()->NoteQuadIndicesBound(false);
    }
}
