/*
 * Maps each distinct text to a small positive id and back, with one lock over both directions.
 * Interning extends the map and the vector together, so id n sits at index n - 1. The constructor
 * interns the fixed names before any caller can get the table.
 */
#include "basic/source/name_table.h"

namespace {

// The order must match the kName constants; the assert below checks only the count.
const char* const kFixedNames[] = {
    "default", "model",     "local",   "resource", "id",       "type",   "on_delete",
    "appear",  "disappear", "working", "main",     "on_click", "phrase", "text",
    "name",    "section",   "chapter", "![CDATA[", "!--",      "?xml",   "!DOCTYPE",
};
static_assert(sizeof kFixedNames / sizeof kFixedNames[0] == 21);

} // namespace

cNameTable::cNameTable()
{
    for (const char* text : kFixedNames)
        Intern(text);
}

cNameTable* cNameTable::GetInstance()
{
    // Deliberately never destroyed: exit-time destructors may still use names.
    static cNameTable* const table = new cNameTable;
    return table;
}

cNameId cNameTable::Intern(std::string_view text)
{
    cScopedLock lock(mLock);
    auto it = mMap.find(text);
    if (it == mMap.end()) {
        it = mMap.emplace(std::string(text), 0).first;
        it->second = int32_t(mMap.size());
        // Map nodes stay put on a rehash and no entry is erased, so this address outlives the
        // lock.
        mById.push_back(&it->first);
    }
    return cNameId::FromValue(it->second);
}

const std::string& cNameTable::FindName(int32_t id) const
{
    if (id < 1 || size_t(id) > mById.size())
        return mEmpty;
    return *mById[size_t(id) - 1];
}

size_t cNameTable::GetCount()
{
    cScopedLock lock(mLock);
    return mMap.size();
}

cNameId::cNameId(std::string_view text) : mValue(cNameTable::GetInstance()->Intern(text).GetValue()) {}

const std::string& cNameId::GetString() const
{
    cNameTable* table = cNameTable::GetInstance();
    cScopedLock lock(table->GetLock());
    return table->FindName(mValue);
}
