#include "basic/source/text_manager.h"

cTextManager::cTextManager() = default;

cTextManager::~cTextManager() = default;

void cTextManager::AddText(cNameId section, cNameId group, cNameId key, const std::u16string& text)
{
    m_texts[section][group][key] = text;
}

const std::u16string& cTextManager::GetText(const cTextKey& key) const
{
    const auto section = m_texts.find(key.section);
    if (section == m_texts.end())
        return m_empty;
    const auto group = section->second.find(key.group);
    if (group == section->second.end())
        return m_empty;
    const auto text = group->second.find(key.key);
    return text == group->second.end() ? m_empty : text->second;
}
