#pragma once

#include <cstddef>
#include <list>
#include <vector>

// Base of every engine service: one process-wide object of its class,
// entered in the global service list by this constructor and removed by the
// destructor. Services are destroyed at exit in reverse list order.
class cService {
public:
    cService();
    cService(const cService&) = delete;
    cService& operator=(const cService&) = delete;

    // The class name, for log output.
    virtual const char* GetName() const = 0;
    virtual ~cService();
};

// Services in registration order, each at most once.
class ServiceList {
public:
    ServiceList() = default;
    ServiceList(const ServiceList&) = delete;
    ServiceList& operator=(const ServiceList&) = delete;
    // Destroys the remaining services, last first.
    ~ServiceList();

    bool Remove(cService* service); // false when not listed
    void PushFront(cService* service);
    void PushBack(cService* service);
    // Before the anchor's entry, or at the end when the anchor is not listed.
    void InsertBefore(cService* anchor, cService* service);
    // Deletes the last service until the list is empty.
    void DestroyAll();

    size_t Count() const { return mItems.size(); }
    bool Contains(const cService* service) const;
    std::vector<cService*> GetServices() const { return {mItems.begin(), mItems.end()}; }

private:
    std::list<cService*> mItems;
};

// The global list, created on first use and destroyed at process exit.
// Tables that services use in their destructors (names, log, threads) are
// never destroyed, so they outlive it whatever the order of exit.
ServiceList& GetServiceList();

bool RemoveService(ServiceList& list, cService* service);
void InsertServiceBefore(ServiceList& list, cService* anchor, cService* service);
void MoveServiceBefore(cService* anchor, cService* service);
void MoveServiceToFront(cService* service);
void MoveServiceToBack(cService* service);
void DestroyAllServices();
