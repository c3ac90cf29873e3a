#pragma once
// What every resource kind repeats: its interned type key, its registry of
// live resources and each resource's entry in that registry.

#include "basic/source/name_table.h"
#include "resource_man/source/resource.h"

#include <algorithm>
#include <cstddef>
#include <new>

// A type key's text as a template argument, so that each key has one
// interned copy.
template <size_t N>
struct cTypeKeyText {
    constexpr cTypeKeyText(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N] = {};
};

template <cTypeKeyText Text>
const cNameId& InternedTypeKey()
{
    static const cNameId key(Text.chars);
    return key;
}

// The registry of the resource class Kind, and one resource's entry in it.
// A kind holds one as its last data member, so the resource is findable
// once its members are built and leaves the registry before they go.
template <class Kind>
class cResourceKind {
public:
    // The resource's base part is built by now, so its name is set.
    explicit cResourceKind(cResource* resource) : mResource(resource) { GetRegistry().Register(resource); }
    ~cResourceKind() { GetRegistry().Unregister(mResource); }
    cResourceKind(const cResourceKind&) = delete;
    cResourceKind& operator=(const cResourceKind&) = delete;

    static cResourceRegistry& GetRegistry()
    {
        // In static storage and never destroyed: the services go after the
        // function statics at exit, and the containers they own delete their
        // resources then. Every resource takes its entry with it, so nothing
        // is left allocated.
        alignas(cResourceRegistry) static unsigned char gStorage[sizeof(cResourceRegistry)];
        static cResourceRegistry* gRegistry = new (gStorage) cResourceRegistry;
        return *gRegistry;
    }

private:
    cResource* mResource;
};
