#pragma once
// A growable buffer of 16-bit indices in the managed pool (it survives a
// device reset by itself).

#include <cstdint>
#include <memory>

#include "platform/gpu/gpu_objects.h"

class cDirectGraphicsIndexBuffer {
public:
    cDirectGraphicsIndexBuffer() = default;
    ~cDirectGraphicsIndexBuffer();
    cDirectGraphicsIndexBuffer(const cDirectGraphicsIndexBuffer&) = delete;
    cDirectGraphicsIndexBuffer& operator=(const cDirectGraphicsIndexBuffer&) = delete;

    // A buffer of n indices; the old one and its contents go.
    void SetCapacity(uint32_t n);
    // Indices in use; beyond the capacity the buffer is made anew.
    void SetCount(uint32_t n);
    // Indices [first, first + n) (n 0: up to the count); null when first >=
    // count or there is no buffer.
    uint16_t* Lock(uint32_t first, uint32_t n);
    void Unlock();
    // Copies n indices to first, growing the count to reach first + n;
    // indices before first are kept.
    bool Write(uint32_t first, const uint16_t* data, uint32_t n);
    // Makes this the device's index source.
    void Bind();

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    const std::shared_ptr<platform::GpuIndexBuffer>& GetBuffer() const { return m_buffer; }

private:
    void Release();

    std::shared_ptr<platform::GpuIndexBuffer> m_buffer;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    bool m_locked = false;
};
