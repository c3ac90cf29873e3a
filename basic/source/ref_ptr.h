#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

// Counted pointer of two words: the object and a separately allocated count.
// The last release deletes the object through its virtual destructor. The
// count is atomic, so copies may be made and dropped on several threads.
template <class T>
class cRefPtr {
public:
    cRefPtr() = default;
    cRefPtr(std::nullptr_t) {}
    explicit cRefPtr(T* object) { Reset(object); }

    cRefPtr(const cRefPtr& other) : object_(other.object_), count_(other.count_) { AddRef(); }
    cRefPtr(cRefPtr&& other) noexcept : object_(other.object_), count_(other.count_)
    {
        other.object_ = nullptr;
        other.count_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    cRefPtr(const cRefPtr<U>& other) : object_(other.object_), count_(other.count_)
    {
        AddRef();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    cRefPtr(cRefPtr<U>&& other) noexcept : object_(other.object_), count_(other.count_)
    {
        other.object_ = nullptr;
        other.count_ = nullptr;
    }

    ~cRefPtr() { Release(); }

    // The new share is taken before the old one is dropped, so assigning from
    // a reference that the old target owns stays safe.
    cRefPtr& operator=(const cRefPtr& other)
    {
        cRefPtr copy(other);
        Swap(copy);
        return *this;
    }
    cRefPtr& operator=(cRefPtr&& other) noexcept
    {
        cRefPtr moved(std::move(other));
        Swap(moved);
        return *this;
    }
    cRefPtr& operator=(std::nullptr_t)
    {
        Release();
        return *this;
    }

    // Drops the current target, then takes the object with a fresh count of
    // 1 (null leaves the pointer empty). Resetting to the object already
    // held keeps it.
    void Reset(T* object = nullptr)
    {
        if (object && object == object_)
            return;
        std::atomic<int32_t>* count = nullptr;
        if (object) {
            try {
                count = new std::atomic<int32_t>(1);
            } catch (...) {
                delete object;
                throw;
            }
        }
        Release();
        object_ = object;
        count_ = count;
    }

    void Release()
    {
        if (count_ && count_->fetch_sub(1, std::memory_order_acq_rel) <= 1) {
            delete object_;
            delete count_;
        }
        object_ = nullptr;
        count_ = nullptr;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    int32_t GetCount() const { return count_ ? count_->load(std::memory_order_relaxed) : 0; }

    void Swap(cRefPtr& other) noexcept
    {
        std::swap(object_, other.object_);
        std::swap(count_, other.count_);
    }

    template <class U>
    friend class cRefPtr;
    template <class U, class V>
    friend cRefPtr<U> RefStaticCast(const cRefPtr<V>& from);

private:
    void AddRef()
    {
        if (count_)
            count_->fetch_add(1, std::memory_order_relaxed);
    }

    T* object_ = nullptr;
    std::atomic<int32_t>* count_ = nullptr;
};

template <class T, class U>
bool operator==(const cRefPtr<T>& a, const cRefPtr<U>& b)
{
    return a.Get() == b.Get();
}
template <class T>
bool operator==(const cRefPtr<T>& a, std::nullptr_t)
{
    return a.Get() == nullptr;
}

// Shares the count with a pointer of a related type (the caller knows the
// dynamic type).
template <class U, class V>
cRefPtr<U> RefStaticCast(const cRefPtr<V>& from)
{
    cRefPtr<U> out;
    out.object_ = static_cast<U*>(from.object_);
    out.count_ = from.count_;
    out.AddRef();
    return out;
}
