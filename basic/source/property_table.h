#pragma once

#include "basic/source/name_table.h"
#include "basic/source/property_ref.h"

#include <cstddef>
#include <map>
#include <string>

// An object's named properties: property name id to counted accessor.
// Entries are kept in ascending id order, which is the order in which their
// names were first interned anywhere in the program. An entry may hold an
// empty reference. No lock: a table belongs to one object on one thread.
//
// Tables are not copied: the accessors registered by an owner are bound to
// that owner, so a copy of its object registers its own and then takes the
// owner-free values over with CopyValuesFrom.
class cPropertyTable {
public:
    using Entries = std::map<cNameId, cPropertyRef>;

    cPropertyTable() = default;
    ~cPropertyTable() = default;
    cPropertyTable(const cPropertyTable&) = delete;
    cPropertyTable& operator=(const cPropertyTable&) = delete;

    // The entry's reference, sharing its accessor; a fresh empty reference
    // for a name that has none. The table does not grow, so whatever is
    // written through a miss is dropped with the returned reference.
    cPropertyRef Find(const char* name) const;
    cPropertyRef Find(const std::string& name) const;
    cPropertyRef Find(cNameId name) const;

    // Entry access: a missing name is added with an empty reference.
    cPropertyRef& operator[](cNameId name) { return mEntries[name]; }
    cPropertyRef& operator[](const char* name) { return mEntries[cNameId(name)]; }

    // Entry access, then its text; empty for an empty reference.
    std::string GetString(cNameId name);
    std::string GetString(const char* name) { return GetString(cNameId(name)); }
    // Entry access, then the text written; a name without an accessor
    // becomes a text property.
    void SetString(cNameId name, const std::string& text);
    void SetString(const char* name, const std::string& text) { SetString(cNameId(name), text); }

    // Interns the name and makes the accessor its entry (count 1). A name
    // registered again keeps the later accessor; the earlier one is
    // released.
    void Register(const char* name, cPropertyAccessor* accessor);

    // Copies of source's accessors that hold their own values, for the names
    // this table has no accessor for; accessors bound to an owner are left.
    void CopyValuesFrom(const cPropertyTable& source);

    Entries::const_iterator begin() const { return mEntries.begin(); }
    Entries::const_iterator end() const { return mEntries.end(); }
    size_t size() const { return mEntries.size(); }

private:
    Entries mEntries;
};
