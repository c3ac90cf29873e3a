#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Array of plain elements in one heap block, grown only on request and
// exactly to the size asked for. The count is kept by the user: reserve
// count + k, write k elements, then raise the count.
template <class T>
class cPodArray {
    static_assert(std::is_trivially_copyable_v<T>, "cPodArray holds plain elements");

public:
    cPodArray() = default;
    cPodArray(const cPodArray& other)
    {
        Reserve(other.mCount);
        if (other.mCount)
            std::memcpy(mData, other.mData, size_t(other.mCount) * sizeof(T));
        mCount = other.mCount;
    }
    cPodArray(cPodArray&& other) noexcept { Swap(other); }
    cPodArray& operator=(const cPodArray& other)
    {
        if (this != &other) {
            cPodArray copy(other);
            Swap(copy);
        }
        return *this;
    }
    cPodArray& operator=(cPodArray&& other) noexcept
    {
        cPodArray moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~cPodArray() { ::operator delete(mData); }

    // Grows to exactly n elements keeping the contents; 0 frees the block;
    // never shrinks otherwise. A block of 4 GiB or more throws bad_alloc.
    void Reserve(uint32_t n)
    {
        if (n > mCapacity) {
            if (uint64_t(n) * sizeof(T) > UINT32_MAX)
                throw std::bad_alloc();
            T* block = static_cast<T*>(::operator new(size_t(n) * sizeof(T)));
            if (mCapacity)
                std::memcpy(static_cast<void*>(block), mData, size_t(mCapacity) * sizeof(T));
            ::operator delete(mData);
            mData = block;
            mCapacity = n;
        } else if (n == 0) {
            ::operator delete(mData);
            mData = nullptr;
            mCapacity = 0;
            mCount = 0;
        }
    }

    T* GetData() { return mData; }
    const T* GetData() const { return mData; }
    uint32_t GetCapacity() const { return mCapacity; }
    uint32_t GetCount() const { return mCount; }
    void SetCount(uint32_t count) { mCount = count; }

    T& operator[](uint32_t i) { return mData[i]; }
    const T& operator[](uint32_t i) const { return mData[i]; }
    T* begin() { return mData; }
    T* end() { return mData + mCount; }
    const T* begin() const { return mData; }
    const T* end() const { return mData + mCount; }

    void Swap(cPodArray& other) noexcept
    {
        std::swap(mData, other.mData);
        std::swap(mCapacity, other.mCapacity);
        std::swap(mCount, other.mCount);
    }

private:
    T* mData = nullptr;
    uint32_t mCapacity = 0;
    uint32_t mCount = 0;
};

// The same for elements with a constructor and destructor: a new block
// constructs every element, freeing it destroys every element. Reserve it
// once at its final size; it is not grown while it holds elements.
template <class T>
class cObjectArray {
public:
    cObjectArray() = default;
    cObjectArray(const cObjectArray&) = delete;
    cObjectArray& operator=(const cObjectArray&) = delete;
    ~cObjectArray() { Free(); }

    void Reserve(uint32_t n)
    {
        if (n > mCapacity) {
            T* block = new T[n];
            Free();
            mData = block;
            mCapacity = n;
        } else if (n == 0) {
            Free();
        }
    }

    T* GetData() { return mData; }
    uint32_t GetCapacity() const { return mCapacity; }
    uint32_t GetCount() const { return mCount; }
    void SetCount(uint32_t count) { mCount = count; }
    T& operator[](uint32_t i) { return mData[i]; }
    const T& operator[](uint32_t i) const { return mData[i]; }

private:
    void Free()
    {
        delete[] mData;
        mData = nullptr;
        mCapacity = 0;
        mCount = 0;
    }

    T* mData = nullptr;
    uint32_t mCapacity = 0;
    uint32_t mCount = 0;
};
