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
        Reserve(other.count_);
        if (other.count_)
            std::memcpy(data_, other.data_, size_t(other.count_) * sizeof(T));
        count_ = other.count_;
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
    ~cPodArray() { ::operator delete(data_); }

    // Grows to exactly n elements keeping the contents; 0 frees the block;
    // never shrinks otherwise. A block of 4 GiB or more throws bad_alloc.
    void Reserve(uint32_t n)
    {
        if (n > capacity_) {
            if (uint64_t(n) * sizeof(T) > UINT32_MAX)
                throw std::bad_alloc();
            T* block = static_cast<T*>(::operator new(size_t(n) * sizeof(T)));
            if (capacity_)
                std::memcpy(static_cast<void*>(block), data_, size_t(capacity_) * sizeof(T));
            ::operator delete(data_);
            data_ = block;
            capacity_ = n;
        } else if (n == 0) {
            ::operator delete(data_);
            data_ = nullptr;
            capacity_ = 0;
            count_ = 0;
        }
    }

    T* GetData() { return data_; }
    const T* GetData() const { return data_; }
    uint32_t GetCapacity() const { return capacity_; }
    uint32_t GetCount() const { return count_; }
    void SetCount(uint32_t count) { count_ = count; }

    T& operator[](uint32_t i) { return data_[i]; }
    const T& operator[](uint32_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + count_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + count_; }

    void Swap(cPodArray& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
    }

private:
    T* data_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t count_ = 0;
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
        if (n > capacity_) {
            T* block = new T[n];
            Free();
            data_ = block;
            capacity_ = n;
        } else if (n == 0) {
            Free();
        }
    }

    T* GetData() { return data_; }
    uint32_t GetCapacity() const { return capacity_; }
    uint32_t GetCount() const { return count_; }
    void SetCount(uint32_t count) { count_ = count; }
    T& operator[](uint32_t i) { return data_[i]; }
    const T& operator[](uint32_t i) const { return data_[i]; }

private:
    void Free()
    {
        delete[] data_;
        data_ = nullptr;
        capacity_ = 0;
        count_ = 0;
    }

    T* data_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t count_ = 0;
};
