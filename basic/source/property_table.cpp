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
    auto found = entries_.find(name);
    return found != entries_.end() ? found->second : cPropertyRef();
}

std::string cPropertyTable::GetString(cNameId name)
{
    return entries_[name].ToString();
}

void cPropertyTable::SetString(cNameId name, const std::string& text)
{
    entries_[name].SetFromString(text);
}

void cPropertyTable::Register(const char* name, cPropertyAccessor* accessor)
{
    const cNameId id(name);
    entries_[id].Reset(accessor);
}

void cPropertyTable::CopyValuesFrom(const cPropertyTable& source)
{
    for (const auto& [name, ref] : source.entries_) {
        if (!ref)
            continue;
        cPropertyRef& mine = entries_[name];
        if (mine)
            continue;
        if (cPropertyAccessor* copy = ref->CloneValue())
            mine.Reset(copy);
    }
}
