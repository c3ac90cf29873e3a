#pragma once

#include "basic/source/service.h"

#include <atomic>
#include <mutex>

// Per-service-class layer: GetInstance creates the service on first use.
// The instance pointer stays set after the service is destroyed at exit;
// shutdown code tests IsCreated before it touches another service.
//
// GetInstance may be called from any thread: the first callers are
// serialised, and another thread sees the service only once OnCreate has
// returned. The creating thread itself gets it back during OnCreate.
template <class T>
class cSingleton : public cService {
public:
    static T* GetInstance()
    {
        if (gCreated.load(std::memory_order_acquire))
            return gInstance.load(std::memory_order_acquire);
        // Recursive: OnCreate may ask for its own service again.
        std::lock_guard<std::recursive_mutex> lock(gCreationLock);
        if (T* existing = gInstance.load(std::memory_order_acquire))
            return existing;
        T* created = new T;
        gInstance.store(created, std::memory_order_release);
        created->OnCreate();
        gCreated.store(true, std::memory_order_release);
        return created;
    }
    static bool IsCreated() { return gCreated.load(std::memory_order_acquire); }
    // The pointer without creating (null before the first GetInstance).
    static T* GetInstancePointer() { return gInstance.load(std::memory_order_acquire); }

    // Runs once, right after construction.
    virtual void OnCreate() {}

protected:
    cSingleton() = default;
    // Another object of the class (a test's own, say) leaves the service as
    // it is.
    ~cSingleton() override
    {
        if (static_cast<cSingleton*>(gInstance.load(std::memory_order_acquire)) == this)
            gCreated.store(false, std::memory_order_release);
    }

private:
    static inline std::atomic<T*> gInstance{nullptr};
    static inline std::atomic<bool> gCreated{false};
    static inline std::recursive_mutex gCreationLock; // guards the first creation
};
