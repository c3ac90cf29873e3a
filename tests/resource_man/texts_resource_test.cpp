/*
 * Checks text tables in their two forms, an XML description and packed binary data. Described
 * fills a table from XML text at once, while cPacked sets a table over bytes in memory that are
 * read only by the first reference or by Load. Items turns either table into plain strings, so
 * that both can be compared with each other or with a written list.
 */
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/texts_resource.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

namespace {

// Plain strings with a defaulted comparison, so whole lists can be compared in one check.
struct cItemText {
    std::string chapter, section, item;
    std::u16string text;
    bool operator==(const cItemText&) const = default;
};

std::vector<cItemText> Items(const cTextsResource& table)
{
    std::vector<cItemText> items;
    for (const cTextItem& item : table.GetItems())
        items.push_back({item.chapter.GetString(), item.section.GetString(), item.item.GetString(), item.text});
    return items;
}

// A table described by the children of the XML text's top element.
std::unique_ptr<cTextsResource> Described(const std::string& xml)
{
    cXmlDocument document;
    cMemoryStream stream = StreamOf(xml);
    EXPECT_TRUE(document.Load(stream));
    auto table = std::make_unique<cTextsResource>(cNameId("described_texts"), nullptr);
    // The document ends with this function, so the table must not depend on its nodes afterwards.
    table->LoadDescription(document.root);
    return table;
}

// A packed table over the bytes, as a pack entry would give them.
struct cPacked {
    explicit cPacked(const std::string& bytes)
        : stream(StreamOf(bytes)),
          table(cNameId("packed_texts"), std::make_unique<cPackDataAccessor>(&stream, nullptr, 0, bytes.size()))
    {}
    // Must stay declared before the table, whose accessor points to it: it is then built first and
    // destroyed last.
    cMemoryStream stream;
    cTextsResource table;
};

TEST(TextsResource, XmlFormReadsChaptersSectionsAndItemsWithDefaults)
{
    auto table =
        Described("<resource>"
                  "<section name=\"outside\"><i name=\"lost\" text=\"x\"/></section>"
                  "<chapter name=\"menu\">"
                  "<other><i name=\"ignored\" text=\"x\"/></other>"
                  "<section name=\"main\">"
                  "<button name=\"play\" text=\"Play\"/><anything text=\"Quit\"/><label name=\"bare\"/>"
                  "</section>"
                  "<section><i name=\"nested\" text=\"y\"><chapter name=\"deeper\"/></i></section>"
                  "</chapter>"
                  "<chapter><section name=\"s\"><chapter name=\"in_section\"><section/></chapter></section></chapter>"
                  "</resource>");
    // A missing name becomes "default" and a missing text "def". Any element inside a section is
    // an item whatever its tag, even <chapter>, and its children are not read. Sections outside a
    // chapter, and children of a chapter that are no sections, are skipped.
    const std::vector<cItemText> expected = {
        {"menu", "main", "play", u"Play"},   {"menu", "main", "default", u"Quit"},   {"menu", "main", "bare", u"def"},
        {"menu", "default", "nested", u"y"}, {"default", "s", "in_section", u"def"},
    };
    EXPECT_EQ(Items(*table), expected);
}

TEST(TextsResource, TextIsDecodedFromUtf8OneUnitPerSequence)
{
    // A four-byte sequence is not decoded as a pair: its lead byte is read as
    // a three-byte lead, and the fourth byte starts no sequence and ends it.
    auto table = Described("<r><chapter><section>"
                           "<i text=\"A\xc3\xa9\xe2\x82\xac\"/><i text=\"\xf0\x9d\x84\x9ez\"/>"
                           "</section></chapter></r>");
    ASSERT_EQ(table->GetItems().size(), 2u);
    EXPECT_EQ(table->GetItems()[0].text, u"A\u00e9\u20ac");
    // F0 9D 84 read as a three-byte sequence gives 0 << 12 | 0x1D << 6 | 0x04 = 0x0744. The byte
    // 9E then yields U+FFFD, and the "z" after it is lost.
    EXPECT_EQ(table->GetItems()[1].text, (std::u16string{char16_t(0x0744), u'\uFFFD'}));
}

TEST(TextsResource, BinaryFormStoresEqualTextsOnceAndRoundTrips)
{
    auto table = Described("<r><chapter name=\"c\"><section name=\"s\">"
                           "<i name=\"a\" text=\"One\"/><i name=\"b\" text=\"One\"/><i name=\"a\" text=\"Two\"/>"
                           "</section></chapter></r>");
    cMemoryStream saved;
    table->Save(saved);
    // Names come first, each stored once in order of first use, then the distinct texts, then the
    // entries. An entry is four indices: chapter, section, item and text. The second one, 0 1 3 0,
    // means "c", "s", "b" and "One". The repeated item name "a" still gets its own entry.
    const std::string expected = ByteWriter()
                                     .U32(4)
                                     .Name("c")
                                     .Name("s")
                                     .Name("a")
                                     .Name("b")
                                     .U32(2)
                                     .Wide(u"One")
                                     .Wide(u"Two")
                                     .U32(3)
                                     .I32(0)
                                     .I32(1)
                                     .I32(2)
                                     .I32(0)
                                     .I32(0)
                                     .I32(1)
                                     .I32(3)
                                     .I32(0)
                                     .I32(0)
                                     .I32(1)
                                     .I32(2)
                                     .I32(1)
                                     .Str();
    ASSERT_EQ(BytesOf(saved), expected);

    cPacked packed(expected);
    // Building the table reads nothing; taking the first reference does.
    EXPECT_TRUE(packed.table.GetItems().empty());
    packed.table.AddRef();
    EXPECT_EQ(Items(packed.table), Items(*table));
    // A packed table keeps its items after the last release.
    packed.table.Release();
    EXPECT_EQ(packed.table.GetItems().size(), 3u);
    // And its packed form is its bytes, loaded or not.
    cMemoryStream again;
    packed.table.Save(again);
    EXPECT_EQ(BytesOf(again), expected);
}

TEST(TextsResource, ADescribedTableLosesItsItemsWithTheLastRelease)
{
    auto table = Described("<r><chapter><section><i text=\"x\"/></section></chapter></r>");
    table->AddRef();
    EXPECT_EQ(table->GetItems().size(), 1u);
    table->Release();
    // This table has no accessor and its description is gone, so a new reference finds nothing to
    // load and the table stays empty.
    table->AddRef();
    EXPECT_TRUE(table->GetItems().empty());
    table->Release();
}

TEST(TextsResource, DamagedBinaryTablesLoadWhatIsValid)
{
    // The parts of a valid table, joined below in sound and damaged combinations.
    const std::string names = ByteWriter().U32(3).Name("c").Name("s").Name("i").Str();
    const std::string texts = ByteWriter().U32(1).Wide(u"T").Str();
    auto entry = [](int32_t c, int32_t s, int32_t i, int32_t t) {
        return ByteWriter().I32(c).I32(s).I32(i).I32(t).Str();
    };
    // Chapter 0, section 1 and item 2 index the three names, and text 0 is the only text.
    const std::string good = entry(0, 1, 2, 0);
    // A count too large for the data does not discard what is there: the huge entry count still
    // loads its one entry. A bad index drops just its own entry, so a good one after it is kept.
    // With three names, index 3 is the first one out of range.
    struct Case {
        const char* what;
        std::string bytes;
        size_t items;
    } cases[] = {
        {"valid", names + texts + ByteWriter().U32(1).Str() + good, 1},
        {"huge name count", ByteWriter().U32(0xFFFFFFF0).Str() + texts, 0},
        {"huge text length", names + ByteWriter().U32(1).U32(0x7FFFFFFF).Str(), 0},
        {"huge entry count", names + texts + ByteWriter().U32(0xFFFFFFFF).Str() + good, 1},
        {"name index out of range", names + texts + ByteWriter().U32(2).Str() + good + entry(0, 3, 2, 0), 1},
        {"text index out of range", names + texts + ByteWriter().U32(2).Str() + entry(0, 1, 2, 1) + good, 1},
        {"negative index", names + texts + ByteWriter().U32(2).Str() + entry(-1, 1, 2, 0) + good, 1},
    };
    LogCapture log;
    for (const Case& c : cases) {
        cPacked packed(c.bytes);
        packed.table.Load();
        EXPECT_EQ(packed.table.GetItems().size(), c.items) << c.what;
    }
    // Every cut of the valid table loads at most its one item.
    const std::string whole = cases[0].bytes;
    // Stops short of the full size, so at least one byte is missing. The only entry lies at the
    // very end and is then incomplete, which is why no items are expected at all.
    for (size_t length = 0; length < whole.size(); ++length) {
        cPacked packed(whole.substr(0, length));
        packed.table.Load();
        EXPECT_TRUE(packed.table.GetItems().empty()) << length;
    }
}

} // namespace
