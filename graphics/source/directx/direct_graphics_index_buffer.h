#pragma once
// A growable buffer of 16-bit indices in the managed pool (it survives a
// device reset by itself).

#include <cstdint>
#include <memory>

#include "graphics/source/directx/growable_buffer.h"
#include "platform/gpu/gpu_objects.h"

class cDirectGraphicsIndexBuffer : public tGrowableBuffer<cDirectGraphicsIndexBuffer, platform::GpuIndexBuffer> {
public:
    cDirectGraphicsIndexBuffer() = default;
    ~cDirectGraphicsIndexBuffer();
    cDirectGraphicsIndexBuffer(const cDirectGraphicsIndexBuffer&) = delete;
    cDirectGraphicsIndexBuffer& operator=(const cDirectGraphicsIndexBuffer&) = delete;

    // A buffer of n indices; the old one and its contents go.
    void SetCapacity(uint32_t n);
    // Indices [first, first + n) (n 0: up to the count); null when first >=
    // count or there is no buffer.
    uint16_t* Lock(uint32_t first, uint32_t n) { return static_cast<uint16_t*>(LockElements(first, n)); }
    // Copies n indices to first, growing the count to reach first + n;
    // indices before first are kept.
    bool Write(uint32_t first, const uint16_t* data, uint32_t n)
    {
        return WriteElements(first, data, n, UINT32_MAX / 2);
    }
    // Makes this the device's index source.
    void Bind();

    uint32_t ElementSize() const { return 2; }
};
