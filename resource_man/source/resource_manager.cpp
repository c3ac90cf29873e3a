/*
 * Keeps the tables that lead from a file extension to a type key and from a type key to a creator
 * function, and the map of open containers. A container calls back into the create methods while
 * its constructor runs, so the entries it needs must be registered before AddContainer. Removal
 * destroys the container and the resources in it. A flag outside the object records its
 * destruction, because code that runs later at exit still asks for the manager.
 */
#include "resource_man/source/resource_manager.h"

#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/data_accessor_resource.h"
#include "basic/source/win32/text_helpers.h"
#include "resource_man/source/resource.h"
#include "resource_man/source/resources_container.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"

#include <atomic>

namespace {

// Set once the manager is gone at exit; the singleton's pointer stays set,
// so this is what keeps late handles from using or recreating it.
std::atomic<bool> gManagerDestroyed{false};

} // namespace

// Texts get a creator but no extension here, so by these entries alone such a resource is made
// only by type key, from a description file or a pack.
cResourceManager::cResourceManager()
{
    RegisterCreator(GetXmlTypeKey(), &CreateResource<cXmlResource>);
    RegisterCreator(GetTextsTypeKey(), &CreateResource<cTextsResource>);
    RegisterCreator(GetDataAccessorTypeKey(), &CreateResource<cDataAccessorResource>);
    RegisterExtension("xml", GetXmlTypeKey());
    RegisterExtension("dat", GetDataAccessorTypeKey());
}

cResourceManager::~cResourceManager()
{
    // Containers go while the lock and the created flag still stand, so the
    // resources' destructors can unregister under the lock.
    RemoveAllContainers();
    mCreators.clear();
    mExtensions.clear();
    // The release store pairs with the acquire loads below: a thread that reads true also sees the
    // finished teardown.
    gManagerDestroyed.store(true, std::memory_order_release);
}

// The flag is tested first because GetInstance creates the manager on demand.
cResourceManager* cResourceManager::Acquire()
{
    if (gManagerDestroyed.load(std::memory_order_acquire))
        return nullptr;
    return GetInstance();
}

// Both tests are needed: before first use the flag is still false, and after destruction the
// instance pointer is still set.
bool cResourceManager::IsAlive()
{
    return IsCreated() && !gManagerDestroyed.load(std::memory_order_acquire);
}

cCriticalSection* cResourceManager::GetLockIfAlive()
{
    return IsAlive() ? &GetInstancePointer()->mLock : nullptr;
}

void cResourceManager::RegisterCreator(cNameId typeKey, ResourceCreator creator)
{
    mCreators[typeKey] = creator;
}

void cResourceManager::RegisterExtension(const std::string& extension, cNameId typeKey)
{
    mExtensions[extension] = typeKey;
}

// A key registered with a null creator reads the same as an unknown key.
ResourceCreator cResourceManager::FindCreator(cNameId typeKey) const
{
    auto it = mCreators.find(typeKey);
    return it == mCreators.end() ? nullptr : it->second;
}

// The comparison is exact, so the caller lowers the case first, as AddFile does.
cNameId cResourceManager::FindExtensionType(const std::string& extension) const
{
    auto it = mExtensions.find(extension);
    return it == mExtensions.end() ? cNameId() : it->second;
}

// Also null when the extension is known but its type key has no creator.
std::unique_ptr<cResource> cResourceManager::CreateByExtension(const std::string& extension, cNameId name,
                                                               std::unique_ptr<cDataAccessor> accessor)
{
    auto it = mExtensions.find(extension);
    if (it == mExtensions.end())
        return nullptr;
    return CreateByType(it->second, name, std::move(accessor));
}

std::unique_ptr<cResource> cResourceManager::CreateByType(cNameId typeKey, cNameId name,
                                                          std::unique_ptr<cDataAccessor> accessor)
{
    ResourceCreator creator = FindCreator(typeKey);
    return creator ? creator(name, std::move(accessor)) : nullptr;
}

// For "a/B.PAK/" end is 6, slash 1 and begin 2, which gives "B.PAK"; lowering what follows the dot
// yields "B.pak". The case of the stem is kept.
std::string cResourceManager::ContainerKey(const std::string& path)
{
    size_t end = path.find_last_not_of("\\/");
    // An empty path and one made only of separators share the empty key.
    if (end == std::string::npos)
        return std::string();
    const size_t slash = path.find_last_of("\\/", end);
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const std::string key = path.substr(begin, end + 1 - begin);
    const size_t dot = key.rfind('.');
    return dot == std::string::npos ? key : key.substr(0, dot + 1) + LowerCase(key.substr(dot + 1));
}

// The slot stays null until the constructor has read the path, so FindContainer returns null for
// this key meanwhile. Only last components are compared: "a/data" and "b/data" have the same key,
// and the second is refused.
bool cResourceManager::AddContainer(const std::string& path)
{
    std::unique_ptr<cResourcesContainer>& slot = mContainers[ContainerKey(path)];
    if (slot)
        return false;
    slot = std::make_unique<cResourcesContainer>(path);
    return true;
}

bool cResourceManager::RemoveContainer(const std::string& path)
{
    auto it = mContainers.find(ContainerKey(path));
    if (it == mContainers.end() || !it->second)
        return false;
    // Taken out of the map before it is destroyed, so nothing run by the resources' destructors
    // can find a container that is half gone.
    std::unique_ptr<cResourcesContainer> container = std::move(it->second);
    mContainers.erase(it);
    container.reset();
    return true;
}

void cResourceManager::RemoveAllContainers()
{
    // Unload everything before deleting anything: a resource's content may
    // hold handles on resources of another container.
    for (auto& entry : mContainers)
        if (entry.second)
            entry.second->UnloadAll();
    // The swap empties the member first, for the same reason as in RemoveContainer.
    std::map<std::string, std::unique_ptr<cResourcesContainer>> containers;
    containers.swap(mContainers);
    containers.clear();
}

bool cResourceManager::SavePack(const std::string& path, cDataStream& out)
{
    cResourcesContainer* container = FindContainer(path);
    return container && container->WritePack(out);
}

cResourcesContainer* cResourceManager::FindContainer(const std::string& path) const
{
    auto it = mContainers.find(ContainerKey(path));
    return it == mContainers.end() ? nullptr : it->second.get();
}

// Searches only the registry of data accessor resources and reads through the accessor, taking no
// reference.
bool cResourceManager::ReadData(cNameId name, cMemoryStream& out)
{
    if (!IsAlive())
        return false;
    cResource* resource = cDataAccessorResource::GetRegistry().Find(name);
    if (!resource)
        return false;
    // Reached only when the resource exists; after an unknown name the stream keeps its old
    // content.
    out.Resize(0);
    cDataAccessor* accessor = resource->GetAccessor();
    return accessor && accessor->CopyTo(out);
}
