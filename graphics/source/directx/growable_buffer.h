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
        if (n == mCount)
            return;
        if (mCapacity < n)
            Self().SetCapacity(n);
        mCount = n;
    }
    void Unlock()
    {
        if (mBuffer && mLocked)
            mBuffer->Unlock();
        mLocked = false;
    }

    uint32_t GetCount() const { return mCount; }
    uint32_t GetCapacity() const { return mCapacity; }
    const std::shared_ptr<Buffer>& GetBuffer() const { return mBuffer; }

protected:
    tGrowableBuffer() = default;
    ~tGrowableBuffer() = default;

    // Elements [first, first + n) (n 0: up to the count, cut to the count);
    // null when first >= count or there is no buffer.
    void* LockElements(uint32_t first, uint32_t n)
    {
        if (first >= mCount || !mBuffer)
            return nullptr;
        if (n == 0 || n > mCount - first)
            n = mCount - first;
        const uint32_t size = Self().ElementSize();
        void* bits = nullptr;
        if (!platform::Succeeded(mBuffer->Lock(first * size, n * size, &bits, 0)))
            return nullptr;
        mLocked = true;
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
        if (end > mCount) {
            if (mCapacity < end) {
                // A new buffer starts empty: carry the elements before
                // `first` over, so appending keeps what was written earlier.
                const std::vector<uint8_t> kept = CopyBufferPrefix(mBuffer.get(), std::min(mCount, first) * size);
                Self().SetCapacity(uint32_t(end));
                RestoreBufferPrefix(mBuffer.get(), kept);
            }
            mCount = uint32_t(end);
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
        mBuffer.reset();
    }
    // The start of SetCapacity: false when n is the capacity already;
    // otherwise the old buffer is gone and the count cut to n.
    bool BeginCapacity(uint32_t n)
    {
        if (n == mCapacity)
            return false;
        mCapacity = n;
        ReleaseBuffer();
        mCount = std::min(mCount, n);
        return true;
    }

    std::shared_ptr<Buffer> mBuffer;
    uint32_t mCount = 0;
    uint32_t mCapacity = 0;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    bool mLocked = false;
};
