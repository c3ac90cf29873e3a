#include "graphics/source/directx/device_resource.h"

cDeviceResourceList& cDeviceResourceList::Get()
{
    static cDeviceResourceList* list = new cDeviceResourceList;
    return *list;
}

bool cDeviceResourceList::Add(cDeviceResource* resource)
{
    cScopedLock lock(m_lock);
    return PtrDequeAddUnique(m_list, resource);
}

bool cDeviceResourceList::Remove(cDeviceResource* resource)
{
    cScopedLock lock(m_lock);
    return PtrDequeRemove(m_list, resource);
}

bool cDeviceResourceList::Contains(cDeviceResource* resource)
{
    cScopedLock lock(m_lock);
    return std::find(m_list.begin(), m_list.end(), resource) != m_list.end();
}

size_t cDeviceResourceList::GetCount()
{
    cScopedLock lock(m_lock);
    return m_list.size();
}

void cDeviceResourceList::OnLostDevice()
{
    cScopedLock lock(m_lock);
    for (cDeviceResource* r : m_list)
        r->OnLostDevice();
}

void cDeviceResourceList::OnResetDevice()
{
    cScopedLock lock(m_lock);
    for (cDeviceResource* r : m_list)
        r->OnResetDevice();
}
