/*
 * Keeps the ordered global list that decides the order in which services are destroyed. A
 * service's constructor appends it and its destructor unlinks it; the move functions change its
 * place in between, and DestroyAll deletes from the back.
 */
#include "basic/source/service.h"

#include <algorithm>

cService::cService()
{
    GetServiceList().PushBack(this);
}

cService::~cService()
{
    GetServiceList().Remove(this);
}

ServiceList::~ServiceList()
{
    // The list's storage outlives this body, so service destructors can still unlink themselves
    // from it.
    DestroyAll();
}

bool ServiceList::Remove(cService* service)
{
    auto it = std::find(mItems.begin(), mItems.end(), service);
    if (it == mItems.end())
        return false;
    mItems.erase(it);
    return true;
}

void ServiceList::PushFront(cService* service)
{
    // Unlinking first makes this both an insert and a move, and keeps a service from being listed,
    // and so deleted, twice.
    Remove(service);
    mItems.push_front(service);
}

void ServiceList::PushBack(cService* service)
{
    Remove(service);
    mItems.push_back(service);
}

void ServiceList::InsertBefore(cService* anchor, cService* service)
{
    Remove(service);
    // The anchor is looked up after the removal, so a service given as its own anchor goes to the
    // end: B before B in A, B, C gives A, C, B.
    mItems.insert(std::find(mItems.begin(), mItems.end(), anchor), service);
}

void ServiceList::DestroyAll()
{
    while (!mItems.empty()) {
        cService* last = mItems.back();
        // Services left in the list must have been created with new.
        delete last; // its destructor unlinks it
        // A destructor that failed to unlink must not make this loop spin.
        if (!mItems.empty() && mItems.back() == last)
            mItems.pop_back();
    }
}

bool ServiceList::Contains(const cService* service) const
{
    return std::find(mItems.begin(), mItems.end(), service) != mItems.end();
}

ServiceList& GetServiceList()
{
    static ServiceList gList;
    return gList;
}

bool RemoveService(ServiceList& list, cService* service)
{
    return list.Remove(service);
}

void InsertServiceBefore(ServiceList& list, cService* anchor, cService* service)
{
    list.InsertBefore(anchor, service);
}

void MoveServiceBefore(cService* anchor, cService* service)
{
    GetServiceList().InsertBefore(anchor, service);
}

void MoveServiceToFront(cService* service)
{
    GetServiceList().PushFront(service);
}

void MoveServiceToBack(cService* service)
{
    GetServiceList().PushBack(service);
}

void DestroyAllServices()
{
    GetServiceList().DestroyAll();
}
