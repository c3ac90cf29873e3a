#pragma once
// The text table: every text the player sees, by section, group and key.

#include <map>
#include <string>

#include "basic/source/name_path.h"
#include "basic/source/singleton.h"

class cTextManager : public cSingleton<cTextManager> {
public:
    cTextManager();
    ~cTextManager() override;

    const char* GetName() const override { return "cTextManager"; }

    // Stores one row; a row whose three ids are present replaces the text.
    void AddText(cNameId section, cNameId group, cNameId key, const std::u16string& text);

    // Stores rows in order. A row has the fields chapter, section and item
    // (the table's section, group and key) and the wide text.
    template <class Rows>
    void AddTexts(const Rows& rows)
    {
        for (const auto& row : rows)
            AddText(row.chapter, row.section, row.item, row.text);
    }

    // The stored text, or the shared empty text when any level is missing.
    // Valid until the same key is added again or the table is destroyed.
    const std::u16string& GetText(const cTextKey& key) const;
    // Whether the table holds the key's row, and any row of its group.
    bool HasText(const cTextKey& key) const;
    bool HasGroup(cNameId section, cNameId group) const;

private:
    using cKeys = std::map<cNameId, std::u16string>;
    using cGroups = std::map<cNameId, cKeys>;

    const std::u16string mEmpty;
    std::map<cNameId, cGroups> mTexts;
};
