#pragma once

#include "basic/source/name_table.h"
#include "resource_man/source/resource.h"
#include "resource_man/source/resource_manager.h"

#include <string>
#include <utility>

// A counted reference to the live resource of class T with a given name,
// found through T::GetRegistry(). While set it holds exactly one reference.
template <class T>
class cResourceHandle {
public:
    cResourceHandle() = default;
    explicit cResourceHandle(cNameId name) { Assign(name); }
    explicit cResourceHandle(const char* name) { Assign(name); }
    cResourceHandle(const cResourceHandle& other) : mResource(other.mResource)
    {
        if (mResource)
            mResource->AddRef();
    }
    cResourceHandle(cResourceHandle&& other) noexcept : mResource(std::exchange(other.mResource, nullptr)) {}
    cResourceHandle& operator=(const cResourceHandle& other)
    {
        if (other.mResource)
            other.mResource->AddRef();
        Reset();
        mResource = other.mResource;
        return *this;
    }
    cResourceHandle& operator=(cResourceHandle&& other) noexcept
    {
        if (this != &other) {
            Reset();
            mResource = std::exchange(other.mResource, nullptr);
        }
        return *this;
    }
    ~cResourceHandle() { Reset(); }

    // Points the handle at the live resource of that name, or at nothing.
    // Assigning the name already held changes no count; the old resource is
    // released before the handle moves on.
    void Assign(cNameId name)
    {
        T* found = nullptr;
        // After the manager's destruction nothing is found, and no new
        // manager is created.
        if (cResourceManager::Acquire())
            found = static_cast<T*>(T::GetRegistry().Find(name));
        if (found)
            found->AddRef(); // temporary: loads it when it was not loaded
        if (found != mResource) {
            Reset();
            mResource = found;
            if (mResource)
                mResource->AddRef();
        }
        if (found)
            found->Release();
    }
    // Interns the text unchanged (resource names from files are lower case).
    void Assign(const char* name) { Assign(cNameId(name)); }
    void Assign(const std::string& name) { Assign(cNameId(name)); }

    void Reset()
    {
        T* held = std::exchange(mResource, nullptr);
        if (held && cResourceManager::IsAlive())
            held->Release();
    }

    T* Get() const { return mResource; }
    T* operator->() const { return mResource; }
    explicit operator bool() const { return mResource != nullptr; }

private:
    T* mResource = nullptr;
};
