#pragma once
// Objects that hold default-pool device objects: told when the device is
// lost (release them) and when it has been reset (make them again).

#include <algorithm>
#include <deque>

#include "basic/source/critical_section.h"

class cDeviceResource {
public:
    virtual ~cDeviceResource() = default;
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;
};

// Appends the pointer unless an equal one is listed; true when appended.
template <class T>
bool PtrDequeAddUnique(std::deque<T*>& list, T* pointer)
{
    if (std::find(list.begin(), list.end(), pointer) != list.end())
        return false;
    list.push_back(pointer);
    return true;
}

// Erases the first equal entry; false when there is none.
template <class T>
bool PtrDequeRemove(std::deque<T*>& list, T* pointer)
{
    auto it = std::find(list.begin(), list.end(), pointer);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The process-wide list of device resources, walked in list order at every
// reset. Loader threads join and leave it; every access holds its lock. It
// is never destroyed, so buffers freed at exit after the graphics service
// still find it.
class cDeviceResourceList {
public:
    static cDeviceResourceList& Get();

    cCriticalSection& GetLock() { return mLock; }
    bool Add(cDeviceResource* resource);
    bool Remove(cDeviceResource* resource);
    bool Contains(cDeviceResource* resource);
    size_t GetCount();
    void OnLostDevice();
    void OnResetDevice();

private:
    cDeviceResourceList() = default;

    cCriticalSection mLock;
    std::deque<cDeviceResource*> mList; // guarded by mLock
};
