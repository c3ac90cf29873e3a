/*
 * Checks a table of UTF-16 texts looked up by a three-part key. Rows go in singly or in batches,
 * and a lookup returns a reference into the table or to one shared empty text. Several tests rely
 * on that reference, by its address or by its lasting while the table grows.
 */
#include "basic/source/text_manager.h"

#include <gtest/gtest.h>

namespace {

// AddTexts takes a vector of this local type, so it is a template over the row type.
struct Row {
    cNameId chapter, section, item;
    std::u16string text;
};

TEST(TextManager, LaterRowsOverrideKeyByKey)
{
    cTextManager table;
    const cNameId menu("menu"), buttons("buttons"), ok("ok"), cancel("cancel");
    table.AddTexts(std::vector<Row>{{menu, buttons, ok, u"OK"}, {menu, buttons, cancel, u"Cancel"}});
    table.AddTexts(std::vector<Row>{{menu, buttons, ok, u"Gut"}});
    // The second batch holds just this key, so cancel from the first batch must survive.
    EXPECT_EQ(table.GetText(cTextKey(menu, buttons, ok)), u"Gut");
    EXPECT_EQ(table.GetText(cTextKey(menu, buttons, cancel)), u"Cancel");
    EXPECT_EQ(table.GetText(cTextKey("menu\\buttons\\ok")), u"Gut");
}

TEST(TextManager, MissingLevelsGiveTheSharedEmptyText)
{
    cTextManager table;
    const cNameId s("s"), g("g"), k("k");
    table.AddText(s, g, k, u"text");
    const std::u16string& missingSection = table.GetText(cTextKey(cNameId("x"), g, k));
    const std::u16string& missingGroup = table.GetText(cTextKey(s, cNameId("x"), k));
    const std::u16string& missingKey = table.GetText(cTextKey(s, g, cNameId("x")));
    EXPECT_TRUE(missingSection.empty());
    // Comparing addresses shows that the three misses give the same object, not merely equal
    // texts.
    EXPECT_EQ(&missingSection, &missingGroup);
    EXPECT_EQ(&missingGroup, &missingKey);
    // Keys are ids: a different letter case is a different key.
    EXPECT_TRUE(table.GetText(cTextKey(s, g, cNameId("K"))).empty());
    // A key of one part lands in the default section and group.
    table.AddText(kNameDefault, kNameDefault, cNameId("alone"), u"a");
    EXPECT_EQ(table.GetText(cTextKey("alone")), u"a");
}

TEST(TextManager, ReferenceStaysValidWhileOtherKeysAreAdded)
{
    cTextManager table;
    const cNameId s("s"), g("g");
    table.AddText(s, g, cNameId("first"), u"1");
    const std::u16string& first = table.GetText(cTextKey(s, g, cNameId("first")));
    // Two hundred new sections force the table to grow while the reference is held.
    for (int i = 0; i < 200; ++i)
        table.AddText(cNameId("s" + std::to_string(i)), g, cNameId("k"), u"x");
    EXPECT_EQ(first, u"1");
}

TEST(TextManager, IsAServiceNamedAfterItsClass)
{
    cTextManager* table = cTextManager::GetInstance();
    EXPECT_EQ(table, cTextManager::GetInstance());
    EXPECT_STREQ(table->GetName(), "cTextManager");
}

} // namespace
