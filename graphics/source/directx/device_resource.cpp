/*
 * Keeps one locked list of the objects that must follow a device reset and passes both events on
 * to them.
 */
#include "graphics/source/directx/device_resource.h"

cDeviceResourceList& cDeviceResourceList::Get()
{
    static cDeviceResourceList* gList = new cDeviceResourceList;
    return *gList;
}

bool cDeviceResourceList::Add(cDeviceResource* resource)
{
    cScopedLock lock(mLock);
    return PtrDequeAddUnique(mList, resource);
}

bool cDeviceResourceList::Remove(cDeviceResource* resource)
{
    cScopedLock lock(mLock);
    return PtrDequeRemove(mList, resource);
}

bool cDeviceResourceList::Contains(cDeviceResource* resource)
{
    cScopedLock lock(mLock);
    return std::find(mList.begin(), mList.end(), resource) != mList.end();
}

size_t cDeviceResourceList::GetCount()
{
    cScopedLock lock(mLock);
    return mList.size();
}

void cDeviceResourceList::OnLostDevice()
{
    cScopedLock lock(mLock);
    // The lock is held throughout the callbacks. A callback must not add or remove entries, as
    // changing the deque would invalidate this loop's iterators.
    for (cDeviceResource* r : mList)
        r->OnLostDevice();
}

void cDeviceResourceList::OnResetDevice()
{
    cScopedLock lock(mLock);
    for (cDeviceResource* r : mList)
        r->OnResetDevice();
}
