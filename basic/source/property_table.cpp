/*
 * Looks up and stores counted accessors by interned name. Find leaves the map as it is, while
 * GetString, SetString and Register insert a name that is absent, so even reading text can grow
 * the table.
 */
#include "basic/source/property_table.h"

cPropertyRef cPropertyTable::Find(const char* name) const
{
    return Find(cNameId(name));
}

cPropertyRef cPropertyTable::Find(const std::string& name) const
{
    return Find(cNameId(name));
}

cPropertyRef cPropertyTable::Find(cNameId name) const
{
    auto found = mEntries.find(name);
    return found != mEntries.end() ? found->second : cPropertyRef();
}

std::string cPropertyTable::GetString(cNameId name)
{
    return mEntries[name].ToString();
}

void cPropertyTable::SetString(cNameId name, const std::string& text)
{
    mEntries[name].SetFromString(text);
}

void cPropertyTable::Register(const char* name, cPropertyAccessor* accessor)
{
    const cNameId id(name);
    mEntries[id].Reset(accessor);
}

void cPropertyTable::CopyValuesFrom(const cPropertyTable& source)
{
    for (const auto& [name, ref] : source.mEntries) {
        if (!ref)
            continue;
        cPropertyRef& mine = mEntries[name];
        if (mine)
            continue;
        // An owner-bound accessor gives null here; the entry added above then stays, holding an
        // empty reference.
        if (cPropertyAccessor* copy = ref->CloneValue())
            mine.Reset(copy);
    }
}
