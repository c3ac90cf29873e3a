/*
 * Ties a resource's content to its reference count and keeps the lookup of resources by name.
 * AddRef and DecRef change the count and call Load and Unload under one hold of the manager's
 * lock, so other threads that take the lock see count and content change together. The registries
 * use the same lock.
 */
#include "resource_man/source/resource.h"

#include "basic/source/win32/memory_stream.h"
#include "platform/os/path.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"

cResource::cResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
    : mAccessor(std::move(accessor)), mName(name)
{}

cResource::~cResource() = default;

std::string cResource::GetFileOr(const std::string& otherwise) const
{
    // The cast also gives null when there is no accessor, so that case takes the fallback too.
    const auto* file = dynamic_cast<const cFileDataAccessor*>(mAccessor.get());
    return file ? platform::TranslatePath(file->GetPath()) : otherwise;
}

void cResource::LoadDescription(const cXmlNode&) {}

void cResource::Save(cDataStream& out)
{
    if (!mAccessor)
        return;
    cMemoryStream bytes;
    // When no bytes were copied, nothing is written to the output.
    if (mAccessor->CopyTo(bytes))
        out.CopyFrom(bytes, cDataStream::kWhole);
}

int cResource::AddRef()
{
    cResourceManager* manager = cResourceManager::Acquire();
    if (!manager)
        return 0;
    cScopedLock lock(manager->GetLock());
    // Load runs while the count is still 0 and its result is not looked at, so a failed load is
    // not tried again until the count has gone back to 0.
    if (mRefCount == 0)
        Load();
    return ++mRefCount;
}

void cResource::DecRef()
{
    cResourceManager* manager = cResourceManager::Acquire();
    if (!manager)
        return;
    cScopedLock lock(manager->GetLock());
    // From 2 the count drops to 1 and the content stays; from 1 it drops to 0 and unloads. At 0
    // the first test stops a second Unload.
    if (mRefCount > 0 && --mRefCount == 0)
        Unload();
}

int cResource::Release()
{
    // After the manager's destruction at exit the containers have deleted
    // every resource: touch nothing.
    if (!cResourceManager::IsAlive())
        return 0;
    DecRef();
    // Read under a new hold of the lock, so another thread may have changed the count since
    // DecRef.
    return GetRefCount();
}

int cResource::GetRefCount() const
{
    cScopedLock lock(cResourceManager::GetLockIfAlive());
    return mRefCount;
}

void cResourceRegistry::Register(cResource* resource)
{
    cScopedLock lock(cResourceManager::GetLockIfAlive());
    mEntries[resource->GetName()] = resource;
}

void cResourceRegistry::Unregister(cResource* resource)
{
    cScopedLock lock(cResourceManager::GetLockIfAlive());
    auto it = mEntries.find(resource->GetName());
    if (it != mEntries.end() && it->second == resource)
        mEntries.erase(it);
}

cResource* cResourceRegistry::Find(cNameId name) const
{
    cScopedLock lock(cResourceManager::GetLockIfAlive());
    auto it = mEntries.find(name);
    return it == mEntries.end() ? nullptr : it->second;
}

size_t cResourceRegistry::GetCount() const
{
    cScopedLock lock(cResourceManager::GetLockIfAlive());
    return mEntries.size();
}
