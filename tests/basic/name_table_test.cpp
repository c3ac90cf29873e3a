/*
 * Checks how strings are interned as integer ids and how path-like strings are split into parts
 * built on those ids. The fixed names hold the first 21 ids and a new name takes the next number,
 * so later ids depend on what was interned before. The tests therefore compare such ids with each
 * other or with the current count, not with constants. The splitting tests rely on equal text
 * giving equal ids.
 */
#include "basic/source/name_path.h"
#include "basic/source/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(NameTableTest, FixedNamesHoldIdsOneToTwentyOne)
{
    // The order is the id order: expected[0] is id 1 and expected[20], "!DOCTYPE", is id 21.
    const char* expected[] = {"default", "model",     "local",   "resource", "id",       "type",   "on_delete",
                              "appear",  "disappear", "working", "main",     "on_click", "phrase", "text",
                              "name",    "section",   "chapter", "![CDATA[", "!--",      "?xml",   "!DOCTYPE"};
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(cNameId::FromValue(i + 1).GetString(), expected[i]) << i + 1;
        EXPECT_EQ(cNameId(expected[i]).GetValue(), i + 1);
    }
    EXPECT_EQ(kNameDefault, cNameId("default"));
    EXPECT_EQ(kNameDoctype.GetString(), "!DOCTYPE");
}

TEST(NameTableTest, InterningAndReverseLookup)
{
    cNameId a("name_table_test_a");
    EXPECT_EQ(a, cNameId(std::string("name_table_test_a")));
    EXPECT_NE(a, cNameId("Name_Table_Test_A")); // case-sensitive
    EXPECT_EQ(a.GetString(), "name_table_test_a");
    // A new name gets the count of names after inserting it.
    // A name of its own on every run, so that the test can be repeated.
    static int gRun = 0;
    const std::string freshName = "name_table_test_fresh_" + std::to_string(gRun++);
    // Taken before the constructor below inserts the name: with 30 names present, the new one gets
    // id 31.
    size_t before = cNameTable::GetInstance()->GetCount();
    cNameId fresh(freshName);
    EXPECT_EQ(size_t(fresh.GetValue()), before + 1);
    // The empty string is a real name with a valid id. Unknown ids also read as "", so an empty
    // text alone does not mean an invalid id.
    cNameId empty("");
    EXPECT_TRUE(empty.IsValid());
    EXPECT_EQ(empty.GetString(), "");
    for (int bad : {-1, 0, 1 << 30})
        EXPECT_EQ(cNameId::FromValue(bad).GetString(), "") << bad;
    EXPECT_EQ(cNameId().GetValue(), -1);
}

TEST(NameTableThreadTest, ConcurrentInterningAgrees)
{
    // Sized before the threads start, so each thread appends to its own inner vector and needs no
    // lock.
    std::vector<std::vector<int>> ids(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &ids] {
            for (int i = 0; i < 200; ++i)
                ids[t].push_back(cNameId("thread_name_" + std::to_string(i)).GetValue());
        });
    for (auto& th : threads)
        th.join();
    // The threads race to insert the same 200 names; equal lists show that each name got a single
    // id.
    for (int t = 1; t < 4; ++t)
        EXPECT_EQ(ids[t], ids[0]);
    EXPECT_EQ(cNameId::FromValue(ids[0][7]).GetString(), "thread_name_7");
}

TEST(NameTableTest, NamePathSplitsAtFirstBackslash)
{
    struct Case {
        const char* text;
        const char* head;
        // The tail stays plain text, so what remains of the path can be split again; only the head
        // is interned.
        const char* tail;
    } cases[] = {{"a\\b\\c", "a", "b\\c"}, {"abc", "abc", ""}, {"\\x", "", "x"}};
    for (const Case& c : cases) {
        cNamePath path(c.text);
        EXPECT_EQ(path.head, cNameId(c.head)) << c.text;
        EXPECT_EQ(path.tail, c.tail) << c.text;
    }
}

TEST(NameTableTest, QualifiedNameSplitsAtFirstDot)
{
    cQualifiedName q("r.i.s");
    EXPECT_EQ(q.resource, cNameId("r"));
    // Only the first dot separates, so the second one stays inside the item.
    EXPECT_EQ(q.item, cNameId("i.s"));
    EXPECT_EQ(q.ToString(), "r.i.s");
    cQualifiedName alone("r");
    EXPECT_EQ(alone.item, kNameDefault);
}

TEST(NameTableTest, TextKeySplitsAtLastTwoBackslashes)
{
    // Splitting works from the right: a\b\c\d gives key d, then group c, and the rest, a\b, is the
    // section. A missing part becomes the default name, but a leading backslash gives an empty
    // group, which is a different name.
    struct Case {
        const char* text;
        cNameId section, group, key;
    } cases[] = {
        {"a\\b\\c\\d", cNameId("a\\b"), cNameId("c"), cNameId("d")},
        {"g\\k", kNameDefault, cNameId("g"), cNameId("k")},
        {"k", kNameDefault, kNameDefault, cNameId("k")},
        {"\\k", kNameDefault, cNameId(""), cNameId("k")},
    };
    for (const Case& c : cases) {
        cTextKey key(c.text);
        EXPECT_EQ(key.section, c.section) << c.text;
        EXPECT_EQ(key.group, c.group) << c.text;
        EXPECT_EQ(key.key, c.key) << c.text;
    }
    EXPECT_EQ(cTextKey("a\\b\\c\\d").ToString(), "a\\b\\c\\d");
}

} // namespace
