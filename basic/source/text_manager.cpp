/*
 * Keeps texts in three nested maps; lookups walk them level by level and fall back to one shared
 * empty text.
 */
#include "basic/source/text_manager.h"

cTextManager::cTextManager() = default;

cTextManager::~cTextManager() = default;

void cTextManager::AddText(cNameId section, cNameId group, cNameId key, const std::u16string& text)
{
    // Indexing creates a missing section or group on the way.
    mTexts[section][group][key] = text;
}

bool cTextManager::HasText(const cTextKey& key) const
{
    // Compares addresses, not contents, so a row stored with an empty text still counts as
    // present.
    return &GetText(key) != &mEmpty;
}

bool cTextManager::HasGroup(cNameId section, cNameId group) const
{
    const auto found = mTexts.find(section);
    return found != mTexts.end() && found->second.count(group) > 0;
}

const std::u16string& cTextManager::GetText(const cTextKey& key) const
{
    const auto section = mTexts.find(key.section);
    if (section == mTexts.end())
        return mEmpty;
    const auto group = section->second.find(key.group);
    if (group == section->second.end())
        return mEmpty;
    const auto text = group->second.find(key.key);
    return text == group->second.end() ? mEmpty : text->second;
}
