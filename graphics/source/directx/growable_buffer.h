#pragma once
// What the index and vertex buffers share: a device buffer of `capacity`
// elements of which `count` are in use, locked by element range and grown
// by writes past its end. The derived class makes the device buffer in
// SetCapacity and answers its element size in ElementSize.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/source/directx/buffer_prefix.h"
#include "platform/gpu/gpu_objects.h"

template <class Derived, class Buffer>
class tGrowableBuffer {
public:
    // Elements in use; beyond the capacity the buffer is made anew and its
    // contents are lost.
    void SetCount(uint32_t n)
    {
        if (n == m_count)
            return;
        if (m_capacity < n)
            Self().SetCapacity(n);
        m_count = n;
    }
    void Unlock()
    {
        if (m_buffer && m_locked)
            m_buffer->Unlock();
        m_locked = false;
    }

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    const std::shared_ptr<Buffer>& GetBuffer() const { return m_buffer; }

protected:
    tGrowableBuffer() = default;
    ~tGrowableBuffer() = default;

    // Elements [first, first + n) (n 0: up to the count, cut to the count);
    // null when first >= count or there is no buffer.
    void* LockElements(uint32_t first, uint32_t n)
    {
        if (first >= m_count || !m_buffer)
            return nullptr;
        if (n == 0 || n > m_count - first)
            n = m_count - first;
        const uint32_t size = Self().ElementSize();
        void* bits = nullptr;
        if (!platform::Succeeded(m_buffer->Lock(first * size, n * size, &bits, 0)))
            return nullptr;
        m_locked = true;
        return bits;
    }
    // Copies n elements to first, growing the count (and the capacity) to
    // reach first + n; elements before first are kept.
    bool WriteElements(uint32_t first, const void* data, uint32_t n, uint64_t maxElements)
    {
        if (n == 0)
            return true;
        const uint64_t end = uint64_t(first) + n;
        if (end > maxElements)
            return false;
        const uint32_t size = Self().ElementSize();
        if (end > m_count) {
            if (m_capacity < end) {
                // A new buffer starts empty: carry the elements before
                // `first` over, so appending keeps what was written earlier.
                const std::vector<uint8_t> kept = CopyBufferPrefix(m_buffer.get(), std::min(m_count, first) * size);
                Self().SetCapacity(uint32_t(end));
                RestoreBufferPrefix(m_buffer.get(), kept);
            }
            m_count = uint32_t(end);
        }
        void* bits = LockElements(first, n);
        if (!bits)
            return false;
        std::memcpy(bits, data, size_t(n) * size);
        Unlock();
        return true;
    }
    // Drops the device buffer, unlocking it first.
    void ReleaseBuffer()
    {
        Unlock();
        m_buffer.reset();
    }
    // The start of SetCapacity: false when n is the capacity already;
    // otherwise the old buffer is gone and the count cut to n.
    bool BeginCapacity(uint32_t n)
    {
        if (n == m_capacity)
            return false;
        m_capacity = n;
        ReleaseBuffer();
        m_count = std::min(m_count, n);
        return true;
    }

    std::shared_ptr<Buffer> m_buffer;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    bool m_locked = false;
};
