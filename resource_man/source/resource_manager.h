#pragma once

#include "basic/source/critical_section.h"
#include "basic/source/name_table.h"
#include "basic/source/singleton.h"
#include "resource_man/source/data_accessor.h"

#include <map>
#include <memory>
#include <string>

class cDataStream;
class cMemoryStream;
class cResource;
class cResourcesContainer;

// Makes a resource of one type key. The new resource owns the accessor
// (which may be null for a resource made from a description file).
using ResourceCreator = std::unique_ptr<cResource> (*)(cNameId name, std::unique_ptr<cDataAccessor> accessor);

// The common creator: a new T from the name and the accessor.
template <class T>
std::unique_ptr<cResource> CreateResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
{
    return std::make_unique<T>(name, std::move(accessor));
}

// Knows every kind of resource and every open container. Its lock is the one
// under which all reference counts, loads, unloads and registries change.
// Container opening, removal, pack writing and the two tables are used from
// the main thread during start-up, without locking.
class cResourceManager : public cSingleton<cResourceManager> {
public:
    cResourceManager();
    ~cResourceManager() override;
    const char* GetName() const override { return "cResourceManager"; }

    // The manager, created on first use; null once it has been destroyed at
    // exit, so late callers never create a second one.
    static cResourceManager* Acquire();
    // Created and not yet destroyed.
    static bool IsAlive();
    // The lock while the manager lives, else null (no locking).
    static cCriticalSection* GetLockIfAlive();
    cCriticalSection& GetLock() { return mLock; }

    // The tables other services extend; a later entry replaces an earlier.
    void RegisterCreator(cNameId typeKey, ResourceCreator creator);
    // The extension in lower case, without the dot.
    void RegisterExtension(const std::string& extension, cNameId typeKey);
    ResourceCreator FindCreator(cNameId typeKey) const;
    // The type key of a file extension; -1 when it has none.
    cNameId FindExtensionType(const std::string& extension) const;

    // A resource for a file of that extension, or null (the accessor is
    // then deleted).
    std::unique_ptr<cResource> CreateByExtension(const std::string& extension, cNameId name,
                                                 std::unique_ptr<cDataAccessor> accessor);
    // A resource of that type key, or null.
    std::unique_ptr<cResource> CreateByType(cNameId typeKey, cNameId name, std::unique_ptr<cDataAccessor> accessor);

    // Opens a folder or pack unless a container with the same key is open
    // (false then). True also when the path names nothing: the container is
    // then empty.
    bool AddContainer(const std::string& path);
    bool RemoveContainer(const std::string& path);
    void RemoveAllContainers();
    // Writes the container of the path's key as a pack into the stream.
    bool SavePack(const std::string& path, cDataStream& out);
    cResourcesContainer* FindContainer(const std::string& path) const;

    // Copies the bytes of the "data_accessor" resource of that name; false
    // when there is none or it is empty.
    bool ReadData(cNameId name, cMemoryStream& out);

    // The key of a path: its last component, the extension lower-cased.
    // Backslashes and slashes both separate.
    static std::string ContainerKey(const std::string& path);

private:
    // Guards no member of the manager: it serialises every resource's
    // reference count, Load and Unload, the per-kind resource registries and
    // a container's UnloadAll. Recursive, so a Load may take references.
    cCriticalSection mLock;
    // Main thread, start-up: written before any loader thread runs.
    std::map<cNameId, ResourceCreator> mCreators;
    std::map<std::string, std::unique_ptr<cResourcesContainer>> mContainers; // main thread
    std::map<std::string, cNameId> mExtensions;                              // main thread, start-up
};
