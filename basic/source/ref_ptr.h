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

    cRefPtr(const cRefPtr& other) : mObject(other.mObject), mCount(other.mCount) { AddRef(); }
    cRefPtr(cRefPtr&& other) noexcept : mObject(other.mObject), mCount(other.mCount)
    {
        other.mObject = nullptr;
        other.mCount = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    cRefPtr(const cRefPtr<U>& other) : mObject(other.mObject), mCount(other.mCount)
    {
        AddRef();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    cRefPtr(cRefPtr<U>&& other) noexcept : mObject(other.mObject), mCount(other.mCount)
    {
        other.mObject = nullptr;
        other.mCount = nullptr;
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
        if (object && object == mObject)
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
        mObject = object;
        mCount = count;
    }

    void Release()
    {
        if (mCount && mCount->fetch_sub(1, std::memory_order_acq_rel) <= 1) {
            delete mObject;
            delete mCount;
        }
        mObject = nullptr;
        mCount = nullptr;
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    int32_t GetCount() const { return mCount ? mCount->load(std::memory_order_relaxed) : 0; }

    void Swap(cRefPtr& other) noexcept
    {
        std::swap(mObject, other.mObject);
        std::swap(mCount, other.mCount);
    }

    template <class U>
    friend class cRefPtr;

private:
    void AddRef()
    {
        if (mCount)
            mCount->fetch_add(1, std::memory_order_relaxed);
    }

    T* mObject = nullptr;
    std::atomic<int32_t>* mCount = nullptr;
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
