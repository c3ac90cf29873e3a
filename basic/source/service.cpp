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
    DestroyAll();
}

bool ServiceList::Remove(cService* service)
{
    auto it = std::find(items_.begin(), items_.end(), service);
    if (it == items_.end())
        return false;
    items_.erase(it);
    return true;
}

void ServiceList::PushFront(cService* service)
{
    Remove(service);
    items_.push_front(service);
}

void ServiceList::PushBack(cService* service)
{
    Remove(service);
    items_.push_back(service);
}

void ServiceList::InsertBefore(cService* anchor, cService* service)
{
    Remove(service);
    items_.insert(std::find(items_.begin(), items_.end(), anchor), service);
}

void ServiceList::DestroyAll()
{
    while (!items_.empty()) {
        cService* last = items_.back();
        delete last; // its destructor unlinks it
        // A destructor that failed to unlink must not make this loop spin.
        if (!items_.empty() && items_.back() == last)
            items_.pop_back();
    }
}

bool ServiceList::Contains(const cService* service) const
{
    return std::find(items_.begin(), items_.end(), service) != items_.end();
}

ServiceList& GetServiceList()
{
    static ServiceList list;
    return list;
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
