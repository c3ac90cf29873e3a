#pragma once

#include "basic/source/name_table.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class cDataAccessor;
class cDataStream;
class cXmlNode;

// Base of every loadable item: a name, an optional source of bytes and a
// reference count. The first reference loads the content, the last one
// unloads it; only the container that created a resource deletes it.
// Counts, Load and Unload all run under the resource manager's lock.
class cResource {
public:
    cResource(cNameId name, std::unique_ptr<cDataAccessor> accessor);
    virtual ~cResource();
    cResource(const cResource&) = delete;
    cResource& operator=(const cResource&) = delete;

    // Builds the content, normally from the data accessor.
    virtual bool Load() = 0;
    // Takes content or settings from the element of a description file.
    virtual void LoadDescription(const cXmlNode& element);
    virtual bool Unload() = 0;
    // Writes the packed form: by default the accessor's raw bytes.
    virtual void Save(cDataStream& out);
    virtual cNameId GetTypeKey() const = 0;

    // Takes a reference, loading on the first; a failed load still counts.
    int AddRef();
    // Gives a reference back, unloading on the last; 0 stays 0.
    void DecRef();
    // What holders call: DecRef while the manager lives; the count left.
    int Release();

    cNameId GetName() const { return mName; }
    cDataAccessor* GetAccessor() const { return mAccessor.get(); }
    // What a message calls the resource: the path of its file as the OS
    // spells it, or `otherwise` when its bytes come from a pack or memory.
    std::string GetFileOr(const std::string& otherwise) const;
    std::string GetFileOrName() const { return GetFileOr(mName.GetString()); }
    int GetRefCount() const;

private:
    std::unique_ptr<cDataAccessor> mAccessor;
    cNameId mName;
    int32_t mRefCount = 0; // guarded by the manager's lock
};

// One resource class's live resources by name. Registries hold plain
// pointers and never own. Each kind keeps its registry through
// cResourceKind (resource_kind.h), which outlives every resource at exit.
// Changes and lookups hold the resource manager's lock while it lives.
class cResourceRegistry {
public:
    // The entry of the resource's name becomes this resource: a resource
    // created later overrides an earlier one of the same name.
    void Register(cResource* resource);
    // Erases the entry only when it is this resource, so destroying an
    // overridden resource leaves the newer one findable.
    void Unregister(cResource* resource);
    cResource* Find(cNameId name) const;
    size_t GetCount() const;

private:
    std::map<cNameId, cResource*> mEntries;
};
