/*
 * Checks how a table of named properties registers, finds, writes and copies its entries. Some
 * accessors are bound to a variable outside the table, so text written through them ends up in
 * that variable; others hold their value themselves. Find leaves the table as it was, while
 * GetString adds an empty entry for an unknown name, and several checks turn on that difference.
 * Entries are shared by reference, so a test accessor that counts its destructions shows when the
 * last holder has let go.
 */
#include "basic/source/property_registration.h"
#include "basic/source/property_values.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

// An accessor that reports its own destruction.
class Watched final : public cTypedPropertyAccessor<property_detail::cIntTraits, cValueBinding<int32_t>> {
public:
    Watched(int32_t value, int& deaths) : cTypedPropertyAccessor(cValueBinding<int32_t>(value)), mDeaths(deaths) {}
    ~Watched() override { ++mDeaths; }

private:
    // A reference, so the counter has to outlive the accessor; the tests declare it ahead of the
    // table.
    int& mDeaths;
};

TEST(PropertyTable, RegisteringTwiceKeepsTheLaterAccessor)
{
    int deaths = 0;
    cPropertyTable table;
    table.Register("sort", new Watched(1, deaths));
    // A second reference to the first accessor, which keeps it alive when the table replaces its
    // entry.
    cPropertyRef held = table.Find("sort");
    table.Register("sort", new Watched(2, deaths));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.Find("sort").ToString(), "2");
    EXPECT_EQ(deaths, 0); // still held here
    held = cPropertyRef();
    EXPECT_EQ(deaths, 1);

    int32_t a = 1, b = 2;
    // Replaces the second Watched, which only the table still held, so deaths goes from 1 to 2.
    RegisterIntProperty(table, "sort", &a);
    RegisterIntProperty(table, "sort", &b);
    EXPECT_EQ(deaths, 2);
    table.Find("sort")->SetFromString("30");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 30);
}

TEST(PropertyTable, FindMissDoesNotGrowAndIsEmpty)
{
    cPropertyTable table;
    int32_t sort = 0;
    RegisterIntProperty(table, "sort", &sort);
    cPropertyRef miss = table.Find("property_never_registered");
    EXPECT_FALSE(miss);
    EXPECT_EQ(miss.ToString(), "");
    EXPECT_EQ(table.size(), 1u);
}

TEST(PropertyTable, WritesThroughAMissStayThere)
{
    // As the settings reader does with an element it does not know: the
    // text must reach neither the table nor any later miss.
    cPropertyTable table;
    int32_t width = 1024;
    RegisterIntProperty(table, "video.width", &width);
    table.Find("unknown_setting").SetFromString("garbage");
    EXPECT_EQ(table.Find("other_missing").ToString(), "");
    EXPECT_EQ(table.Find("unknown_setting").ToString(), "");
    EXPECT_EQ(table.size(), 1u);
    table.Find("video.width").SetFromString("800");
    EXPECT_EQ(width, 800);
}

TEST(PropertyTable, EntryAccessAndGetString)
{
    cPropertyTable table;
    const cNameId id("entry_access_name");
    EXPECT_EQ(table.GetString(id), "");
    EXPECT_EQ(table.size(), 1u); // an empty entry was added
    // The entry exists but has no accessor in it, so the reference found there tests as false.
    EXPECT_FALSE(table.Find(id));
    // Text written to an empty entry gives it a string accessor, as the cast below confirms.
    table[id].SetFromString("hello");
    EXPECT_EQ(table.GetString(id), "hello");
    EXPECT_NE(dynamic_cast<cStringPropertyAccessor*>(table.Find(id).Get()), nullptr);
    table.SetString("cursor", "hand");
    EXPECT_EQ(table.GetString("cursor"), "hand");
}

TEST(PropertyTable, TypedWritesToMissingProperties)
{
    cPropertyTable table;
    // On an empty entry the typed setter decides which accessor is made: a bool one here, an int
    // one for "count".
    table["radio"].SetBool(true);
    table["count"].SetInt(12);
    EXPECT_NE(dynamic_cast<cBoolValueProperty*>(table.Find("radio").Get()), nullptr);
    EXPECT_EQ(table.GetString("radio"), "true");
    EXPECT_EQ(dynamic_cast<cIntValueProperty*>(table.Find("count").Get())->GetValue(), 12);
    // An existing accessor is written, not replaced.
    int32_t held = 0;
    RegisterIntProperty(table, "max_length", &held);
    table["max_length"].SetInt(40);
    EXPECT_EQ(held, 40);
}

TEST(PropertyTable, IterationFollowsFirstInterning)
{
    // Names interned in this order get ascending ids, whatever their text.
    const char* names[] = {"zz_order_third_alpha", "aa_order_first_alpha", "mm_order_second_alpha"};
    for (const char* n : names)
        (void)cNameId(n);
    cPropertyTable table;
    // Filled in an order that is neither that of interning nor alphabetical, so only sorting by id
    // can give zz, aa, mm.
    table.SetString("mm_order_second_alpha", "2");
    table.SetString("aa_order_first_alpha", "1");
    table.SetString("zz_order_third_alpha", "0");
    std::vector<std::string> order;
    for (const auto& [id, ref] : table)
        order.push_back(id.GetString());
    EXPECT_EQ(order, (std::vector<std::string>{names[0], names[1], names[2]}));
}

TEST(PropertyTable, CopiesTakeOverOnlyOwnerFreeValues)
{
    // A bound entry points into the object that owns the table. Sharing its accessor with a copy
    // would make the copy write into the original.
    static_assert(!std::is_copy_constructible_v<cPropertyTable>);
    static_assert(!std::is_copy_assignable_v<cPropertyTable>);

    struct Object {
        int32_t sort = 0;
        cPropertyTable table;
        Object() { RegisterIntProperty(table, "sort", &sort); }
    };
    Object original;
    original.sort = 4;
    original.table.SetString("cursor", "hand");
    // This accessor holds its own value and refers to no member of Object, so the copy can take it
    // over.
    original.table["effect"].Reset(new cQualifiedNameValueProperty());
    original.table["effect"]->SetFromString("fx.flash");

    Object copy;
    // The bound member is copied by hand. Its entry has to stay bound to this object's own sort,
    // which the write of "9" below proves.
    copy.sort = original.sort;
    copy.table.CopyValuesFrom(original.table);
    EXPECT_EQ(copy.table.GetString("cursor"), "hand");
    EXPECT_EQ(copy.table.GetString("effect"), "fx.flash");
    EXPECT_EQ(copy.table.GetString("sort"), "4");

    // The copy's values are its own, and its registered ones its owner's.
    copy.table.SetString("cursor", "arrow");
    copy.table.SetString("sort", "9");
    EXPECT_EQ(original.table.GetString("cursor"), "hand");
    EXPECT_EQ(original.sort, 4);
    EXPECT_EQ(copy.sort, 9);
}

TEST(PropertyTable, ReleasesEveryAccessorWithTheTable)
{
    int deaths = 0;
    {
        cPropertyTable table;
        // The table takes over the raw pointer; leaving the block destroys both accessors with no
        // delete here.
        table.Register("one", new Watched(1, deaths));
        table.Register("two", new Watched(2, deaths));
    }
    EXPECT_EQ(deaths, 2);
}

} // namespace
