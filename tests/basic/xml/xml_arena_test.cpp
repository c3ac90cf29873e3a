#include "basic/source/xml/xml_node_pool.h"

#include "tests/basic/xml/xml_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

using namespace xmltest;

namespace {

const std::string kScene = "<scene id=\"s\"><room name=\"hall\" note=\"a value longer than fifteen bytes\">"
                           "<item name=\"cup\" model=\"room.cup_with_a_long_model_name\"/><item name=\"key\"/>"
                           "</room><room name=\"cellar\">dark and damp</room></scene>";

// Runs on a thread of its own, so that the blocks it allocates come from a
// carver that is gone when it returns.
void OnFreshThread(const std::function<void()>& body)
{
    std::thread worker(body);
    worker.join();
}

cXmlNode* Hall(cXmlDocument& doc)
{
    return doc.root.FindChild("room");
}

// A read tree goes slab by slab when nothing changed it, node by node
// otherwise. Either way every node and text goes, and no node whose
// destructor matters is skipped.
TEST(XmlArena, ChangedTreesStillFreeEverything)
{
    struct Change {
        const char* what;
        std::function<void(cXmlDocument&, int&)> apply;
        int deaths;
    };
    const Change changes[] = {
        {"nothing", [](cXmlDocument&, int&) {}, 0},
        {"a child added to the root",
         [](cXmlDocument& d, int&) { d.root.AddChild("extra")->text = std::string(40, 'x'); }, 0},
        {"a child added deep", [](cXmlDocument& d, int&) { Hall(d)->AddChild("extra"); }, 0},
        {"an attribute's text replaced",
         [](cXmlDocument& d, int&) { Hall(d)->FindAttribute("note")->text = std::string(200, 'y'); }, 0},
        {"an empty text filled", [](cXmlDocument& d, int&) { Hall(d)->text = std::string(100, 'z'); }, 0},
        {"a text appended to", [](cXmlDocument& d, int&) { Hall(d)->text.append("more", 4); }, 0},
        {"a counted node linked in",
         [](cXmlDocument& d, int& deaths) {
             cXmlNode* item = Hall(d)->FindChild("item");
             LinkXmlNode(item->firstChild, item, new CountedNode("counted", deaths));
         },
         1},
        {"a counted node linked under the root",
         [](cXmlDocument& d, int& deaths) {
             LinkXmlNode(d.root.firstChild, &d.root, new CountedNode("counted", deaths));
         },
         1},
        {"a child removed",
         [](cXmlDocument& d, int&) { EXPECT_TRUE(Hall(d)->RemoveChild(Hall(d)->FindChild("item"))); }, 0},
        {"a node cleared", [](cXmlDocument& d, int&) { Hall(d)->Clear(); }, 0},
        {"swapped with a detached node",
         [](cXmlDocument& d, int& deaths) {
             cXmlNode detached(cNameId("detached"));
             detached.text = "detached text";
             LinkXmlNode(detached.firstChild, &detached, new CountedNode("counted", deaths));
             Hall(d)->Swap(detached);
         },
         1},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const size_t before = CountXmlSlabsInUse();
        int deaths = 0;
        OnFreshThread([&] {
            cXmlDocument doc;
            ASSERT_TRUE(ParseText(doc, kScene));
            change.apply(doc, deaths);
        });
        EXPECT_EQ(deaths, change.deaths);
        EXPECT_EQ(CountXmlSlabsInUse(), before);
        // Parsing again over a changed tree frees it the same way.
        OnFreshThread([&] {
            cXmlDocument doc;
            ASSERT_TRUE(ParseText(doc, kScene));
            change.apply(doc, deaths);
            ASSERT_TRUE(ParseText(doc, kScene));
            doc.Reset("empty");
        });
        EXPECT_EQ(deaths, 2 * change.deaths);
        EXPECT_EQ(CountXmlSlabsInUse(), before);
    }
}

// What leaves a read tree outlives it: its slabs are not freed under it,
// even when the next document would reuse them.
TEST(XmlArena, NodesAndTextsTakenOutOutliveTheirTree)
{
    const size_t before = CountXmlSlabsInUse();
    OnFreshThread([] {
        cXmlDocument keeper("keeper");
        cXmlText note;
        {
            cXmlDocument doc;
            ASSERT_TRUE(ParseText(doc, kScene));
            keeper.root.AppendChild(Hall(doc));
            note = std::move(doc.root.FindChild("room")->text);
        }
        cXmlDocument reuse;
        ASSERT_TRUE(ParseText(reuse, kScene + kScene));
        const cXmlNode* hall = keeper.root.FindChild("room");
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->parent, &keeper.root);
        EXPECT_EQ(GetXmlAttributeText(hall, "note", ""), "a value longer than fifteen bytes");
        EXPECT_EQ(GetXmlAttributeText(hall->FindChild("item"), "model", ""), "room.cup_with_a_long_model_name");
        EXPECT_EQ(note, "dark and damp");
    });
    EXPECT_EQ(CountXmlSlabsInUse(), before);
}

// Texts keep working after the reader filled them from its arena.
TEST(XmlArena, ReadTextsBehaveLikeAnyOther)
{
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, kScene));
    cXmlText& note = Hall(doc)->FindAttribute("note")->text;
    const std::string original = note.str();
    note.append(" and more", 9);
    EXPECT_EQ(note, original + " and more");
    note.assign(note.data() + 2, 5);
    EXPECT_EQ(note, "value");
    cXmlText copy(note);
    note.clear();
    EXPECT_TRUE(note.empty());
    EXPECT_STREQ(note.c_str(), "");
    EXPECT_EQ(copy, "value");
    copy.swap(note);
    EXPECT_EQ(note, "value");
    EXPECT_TRUE(copy.empty());
}

// Values and texts of every short length come back whole: short ones are
// copied a word at a time.
TEST(XmlArena, EveryShortLengthReadsBackWhole)
{
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH";
    for (size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        const std::string value = alphabet.substr(0, length);
        cXmlDocument doc;
        ASSERT_TRUE(ParseText(doc, "<r><e v=\"" + value + "\">" + value + "</e></r>\n"));
        const cXmlNode* e = doc.root.FindChild("e");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, value);
        EXPECT_EQ(GetXmlAttributeText(e, "v", "none"), value);
        EXPECT_EQ(e->text.c_str()[length], '\0');
    }
}

} // namespace
