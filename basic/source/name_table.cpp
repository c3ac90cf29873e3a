#include "basic/source/name_table.h"


namespace {

const char* const kFixedNames[] = {
    "default", "model", "local", "resource", "id", "type", "on_delete", "appear", "disappear", "working", "main",
    "on_click", "phrase", "text", "name", "section", "chapter", "![CDATA[", "!--", "?xml", "!DOCTYPE",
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
    cScopedLock lock(lock_);
    auto it = map_.find(text);
    if (it == map_.end()) {
        it = map_.emplace(std::string(text), 0).first;
        it->second = int32_t(map_.size());
        byId_.push_back(&it->first);
    }
    return cNameId::FromValue(it->second);
}

const std::string& cNameTable::FindName(int32_t id) const
{
    if (id < 1 || size_t(id) > byId_.size())
        return empty_;
    return *byId_[size_t(id) - 1];
}

size_t cNameTable::GetCount()
{
    cScopedLock lock(lock_);
    return map_.size();
}

cNameId::cNameId(std::string_view text) : value_(cNameTable::GetInstance()->Intern(text).GetValue()) {}

const std::string& cNameId::GetString() const
{
    cNameTable* table = cNameTable::GetInstance();
    cScopedLock lock(table->GetLock());
    return table->FindName(value_);
}
