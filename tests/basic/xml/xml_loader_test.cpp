/*
 * Feeds short texts through ParseText and checks the resulting tree, the log entries and the
 * record of an element left open. Together the tests pin down a dialect that departs from standard
 * XML in its entities, its double-bracket quoting, its handling of comments and its acceptance of
 * several top-level elements. Many inputs end in a line break because the reader does not take the
 * last byte into a token or text. Tests that look at the log create the LogCapture before they
 * parse, since it collects entries from its construction on.
 */
#include "basic/source/xml/xml_loader.h"

#include "tests/basic/xml/xml_test_util.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {

struct ValueCase {
    const char* document;
    const char* expected;
};

class XmlAttributeValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(XmlAttributeValue, ReadsAsTheDialectSays)
{
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, GetParam().document));
    // The check goes by position, not by name. In the single-quote case y is therefore expected in
    // the first attribute, not in a second one.
    ASSERT_NE(doc.root.firstAttribute, nullptr);
    EXPECT_EQ(doc.root.firstAttribute->text, GetParam().expected);
}

// Entities are matched with their case: &#xD; gives a line break, while &#xd; counts as unknown
// and leaves the semicolon. Inside double brackets a single closing bracket is plain text, so
// [[x]y]] reads as x]y, and entities are still decoded there.
INSTANTIATE_TEST_SUITE_P(Cases, XmlAttributeValue,
                         ::testing::Values(
                             // The three entities; any other becomes a lone semicolon.
                             ValueCase{"<a v=\"x&quot;y&amp;z\"/>\n", "x\"y&z"},
                             ValueCase{"<a v=\"1&lt;2\"/>\n", "1;2"}, ValueCase{"<a v=\"a&#xD;b\"/>\n", "a\nb"},
                             ValueCase{"<a v=\"&#xd;\"/>\n", ";"},
                             // Double brackets quote double quotes and are not part of the value.
                             ValueCase{"<a v=\"[[say \"hi\"]]\"/>\n", "say \"hi\""},
                             ValueCase{"<a v=\"a[b]c\"/>\n", "a[b]c"}, ValueCase{"<a v=\"[[x]y]]\"/>\n", "x]y"},
                             ValueCase{"<a v=\"[[&quot;]]\"/>\n", "\""},
                             // Single quotes delimit nothing: the value starts at the next double quote.
                             ValueCase{"<a v='x' w=\"y\"/>\n", "y"}, ValueCase{"<a v = \"spaced\" />\n", "spaced"},
                             ValueCase{"<a v=\"\"/>\n", ""}));

TEST(XmlLoader, EntityFollowedByQuoteDoesNotEndTheValue)
{
    cXmlDocument doc;
    // The first value is one decoded quote directly before the real closing quote. If the decoded
    // one were taken for the delimiter, the rest of the tag would be read wrongly and w would be
    // lost.
    ASSERT_TRUE(ParseText(doc, "<a v=\"&quot;\" w=\"2\"/>\n"));
    const cXmlNode* v = doc.root.FindAttribute("v");
    const cXmlNode* w = doc.root.FindAttribute("w");
    ASSERT_NE(v, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(v->text, "\"");
    EXPECT_EQ(w->text, "2");
    // Attributes are linked in document order.
    EXPECT_EQ(w->previous, v);
}

TEST(XmlLoader, ElementTextIsTrimmedAndKeepsEntities)
{
    cXmlDocument doc;
    // Whitespace goes at both ends, line breaks included, but the two spaces in the middle stay.
    // The entity is left as written here, whereas an attribute value would have it decoded.
    ASSERT_TRUE(ParseText(doc, "<a> \r\n\t hello  world &amp; \n </a>\n"));
    EXPECT_EQ(NameOf(&doc.root), "a");
    EXPECT_EQ(doc.root.text, "hello  world &amp;");
}

TEST(XmlLoader, SkipsBomDeclarationDoctypeAndComments)
{
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE config>\n"
                               "<!-- a comment with <tags> and \"quotes\" -->\n"
                               "<config>\n"
                               "\t<!-- inner -->\n"
                               "\t<lang value=\"en\"/>\n"
                               "</config>\n"));
    EXPECT_EQ(NameOf(&doc.root), "config");
    // The inner comment leaves no node behind, so lang is the one child.
    ASSERT_EQ(doc.root.CountChildren(), 1);
    EXPECT_EQ(NameOf(doc.root.firstChild), "lang");
    EXPECT_EQ(GetXmlAttributeText(doc.root.firstChild, "value", "?"), "en");
}

TEST(XmlLoader, CommentWithoutSpacesIsAnElementName)
{
    LogCapture log;
    cXmlDocument doc;
    // With no space after its opening dashes the comment is read as a tag named !--x--. That
    // element is still open when the end tag of a arrives, and the mismatch between the two is
    // what gets logged.
    EXPECT_FALSE(ParseText(doc, "<a><!--x--></a>\n"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0], "Xml::Looking for name !--x-- but found\n\n");
}

TEST(XmlLoader, CDataStartsWithTheDelimiterAfterTheKeyword)
{
    // Unlike ordinary element text, a CDATA section keeps its outer spaces, and neither a tag nor
    // a lone closing bracket inside it has any meaning. A section that is not closed adds nothing:
    // the last case keeps just the text before it, and the parse still succeeds.
    struct Case {
        const char* document;
        const char* text;
    } cases[] = {
        {"<a><![CDATA[ x < y ]]></a>\n", " x < y "},
        {"<a><![CDATA[<b>]]></a>\n", "<b>"},
        {"<a><![CDATA[ a]b ]]></a>\n", " a]b "},
        {"<a>old<![CDATA[ never closed\n", "old"},
    };
    for (const Case& c : cases) {
        cXmlDocument doc;
        ASSERT_TRUE(ParseText(doc, c.document)) << c.document;
        EXPECT_EQ(NameOf(&doc.root), "a") << c.document;
        EXPECT_EQ(doc.root.text, c.text) << c.document;
    }
}

TEST(XmlLoader, UnclosedElementsStayInTheTree)
{
    LogCapture log;
    cXmlDocument doc;
    // A document cut short is reported in the log but not refused: Parse returns true and both
    // open elements can be used.
    ASSERT_TRUE(ParseText(doc, "<a><b x=\"1\">\n"));
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(NameOf(&doc.root), "a");
    ASSERT_EQ(doc.root.CountChildren(), 1);
    EXPECT_EQ(NameOf(doc.root.firstChild), "b");
    EXPECT_EQ(doc.root.firstChild->parent, &doc.root);
}

// Whole documents, also those whose last byte is the '>' of the tag that
// closes them (as the writer leaves them), are not taken for cut ones.
TEST(XmlLoader, WholeDocumentsEndWithNothingOpen)
{
    // An empty input and one with nothing but a declaration count as whole too, since neither
    // opens an element.
    const char* const documents[] = {
        "<a></a>",
        "<a>text</a>",
        "<a x=\"1\"/>",
        "<a x=\"1\" />",
        "<a/>",
        "<a><b/></a>",
        "<a>\n\t<b x=\"1\"/>\n</a >",
        "<a></ a>",
        "<a></a>\n",
        "<a></a><!-- after -->",
        "<a/><b/>",
        "",
        "<?xml version=\"1.0\"?>",
    };
    for (const char* text : documents) {
        LogCapture log;
        cXmlDocument doc;
        ASSERT_TRUE(ParseText(doc, text)) << text;
        EXPECT_EQ(doc.GetUnclosed(), std::nullopt) << text;
        EXPECT_TRUE(log.entries.empty()) << text;
    }
    cXmlDocument written("list");
    written.root.AddChild("item")->AddAttribute("v")->text = "1";
    cXmlDocument read;
    // Saving and reading back ties the writer to this rule: what it produces must not be reported
    // as cut.
    ASSERT_TRUE(ParseText(read, SavedText(written)));
    EXPECT_EQ(read.GetUnclosed(), std::nullopt);
}

// A document that ends inside an element keeps what was read, and the log
// says where the text ends and which element is left open.
TEST(XmlLoader, InputEndingInsideAnElementIsLogged)
{
    // The field line is where the open element starts, endLine is where the text ends, and depth
    // counts the open elements including the named one. In the first case the final line break is
    // the last byte and is not counted, so endLine is 2 and not 3. In the case with a, b and c all
    // open, c is named with depth 3.
    const struct {
        const char* document;
        const char* name;
        uint32_t line;
        uint32_t endLine;
        uint32_t depth;
    } cases[] = {
        {"<a>\n<b x=\"1\"/>\n", "a", 1, 2, 1},  {"<a>\n<b x=\"1\"/>", "a", 1, 2, 1},
        {"<a>\n<b x=\"1\"/", "b", 2, 2, 2},     {"<a>\n  <b x=\"1", "b", 2, 2, 2},
        {"<a>\n<b></b>\n</a", "a", 1, 3, 1},    {"<a>\n<b></b>", "a", 1, 2, 1},
        {"<a>\n<b>\n<c x=\"1\"", "c", 3, 3, 3}, {"<a><![CDATA[ never closed", "a", 1, 1, 1},
        {"<a></a><b>\n", "b", 1, 1, 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        cXmlDocument doc;
        ASSERT_TRUE(ParseText(doc, c.document)) << c.document;
        ASSERT_TRUE(doc.GetUnclosed().has_value()) << c.document;
        EXPECT_EQ(doc.GetUnclosed()->name.GetString(), c.name) << c.document;
        EXPECT_EQ(doc.GetUnclosed()->line, c.line) << c.document;
        EXPECT_EQ(doc.GetUnclosed()->endLine, c.endLine) << c.document;
        EXPECT_EQ(doc.GetUnclosed()->depth, c.depth) << c.document;
        ASSERT_EQ(log.entries.size(), 1u) << c.document;
        EXPECT_EQ(log.entries[0], "XmlError::The text ends at line " + std::to_string(c.endLine) + " inside <" +
                                      c.name + ">, opened at line " + std::to_string(c.line) +
                                      ": it is cut short or lacks the end tag\n\n")
            << c.document;
    }
    // The next parse forgets it.
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, "<a>"));
    ASSERT_TRUE(ParseText(doc, "<a/>\n"));
    EXPECT_EQ(doc.GetUnclosed(), std::nullopt);
}

TEST(XmlLoader, LastByteNeverJoinsATokenOrText)
{
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, "<a>hello"));
    // The final o is the last byte and is dropped. This is why texts that should be read in full
    // carry a trailing line break.
    EXPECT_EQ(doc.root.text, "hell");
    // The closing '>' of the last child is the last byte, so <c> never opens.
    ASSERT_TRUE(ParseText(doc, "<a><b><c>"));
    ASSERT_NE(doc.root.firstChild, nullptr);
    EXPECT_EQ(doc.root.firstChild->firstChild, nullptr);
}

TEST(XmlLoader, LineBreakAfterANameBelongsToTheName)
{
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, "<a\n v=\"1\"/>\n"));
    // A line break does not end a tag name, so it becomes part of it, yet the attribute after it
    // is still read normally.
    EXPECT_EQ(NameOf(&doc.root), "a\n");
    EXPECT_EQ(GetXmlAttributeText(&doc.root, "v", ""), "1");
}

TEST(XmlLoader, SecondTopLevelElementTakesTheRootAgain)
{
    cXmlDocument doc;
    // The second element gets no node of its own. It renames the root and adds its attributes to
    // those already there, so the result is named b and holds both x and y.
    ASSERT_TRUE(ParseText(doc, "<a x=\"1\"/><b y=\"2\"/>\n"));
    EXPECT_EQ(NameOf(&doc.root), "b");
    EXPECT_EQ(GetXmlAttributeText(&doc.root, "x", ""), "1");
    EXPECT_EQ(GetXmlAttributeText(&doc.root, "y", ""), "2");
}

TEST(XmlLoader, EmptyStreamGivesANamelessRoot)
{
    // The name given here must not survive: parsing an empty stream succeeds and still replaces
    // the previous root contents.
    cXmlDocument doc("config");
    ASSERT_TRUE(ParseText(doc, ""));
    EXPECT_EQ(doc.root.name, cNameId());
    EXPECT_TRUE(doc.root.text.empty());
    EXPECT_EQ(doc.root.firstChild, nullptr);
}

struct ErrorCase {
    const char* document;
    const char* entry;
};

class XmlLoaderError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(XmlLoaderError, LogsOnceAndLeavesTheOldRootEmpty)
{
    LogCapture log;
    cXmlDocument doc;
    // This parse gives the root something to lose and must log nothing, because the single entry
    // counted below has to come from the second one.
    ASSERT_TRUE(ParseText(doc, "<keep><child/></keep>\n"));
    EXPECT_FALSE(ParseText(doc, GetParam().document));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0], GetParam().entry);
    // A failed parse is not a rollback. The old name stays, but the old child is gone and nothing
    // of the new document appears.
    EXPECT_EQ(NameOf(&doc.root), "keep");
    EXPECT_EQ(doc.root.firstChild, nullptr);
    EXPECT_EQ(doc.root.firstAttribute, nullptr);
}

// The mismatch entry names the element that was open, not the end tag that was found: when the end
// tag of a meets an open b, it says b. With nothing open that name is empty, which explains the
// two spaces in a row in the expected text.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlLoaderError,
    ::testing::Values(ErrorCase{"hello <a/>\n", "XmlError::Open tag waiting, but found :hello\n\n"},
                      ErrorCase{"<a><b/>word</a>\n", "XmlError::Open tag waiting, but found :word\n\n"},
                      ErrorCase{"<a><b></a></b>\n", "Xml::Looking for name b but found\n\n"},
                      ErrorCase{"<a x></a>\n", "Xml::Expected '=' but found >\n\n"},
                      ErrorCase{"<a/x>\n", "Xml::Missed close branch in node a\n\n"},
                      // A closing tag with nothing open.
                      ErrorCase{"</a>\n", "Xml::Looking for name  but found\n\n"},
                      // Document bytes reach the log as text, never as a format.
                      ErrorCase{"%s%n%x <a/>\n", "XmlError::Open tag waiting, but found :%s%n%x\n\n"}));

TEST(XmlLoader, InternsEveryTokenOnItsOwn)
{
    // A cached token must still come out as the table's id for its text.
    cXmlDocument doc;
    // The name item occurs twice, so the second one can come from the cache. Both must equal the
    // id made directly from the string, or lookups by name would miss nodes that were read from a
    // file.
    ASSERT_TRUE(ParseText(doc, "<root><item a=\"1\"/><item a=\"2\"/><other a=\"3\"/></root>\n"));
    const cXmlNode* first = doc.root.firstChild;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, cNameId("item"));
    EXPECT_EQ(first->next->name, cNameId("item"));
    EXPECT_EQ(first->next->next->name, cNameId("other"));
    EXPECT_EQ(first->firstAttribute->name, cNameId("a"));
    EXPECT_EQ(cNameId("<").GetString(), "<");
}

TEST(XmlLoader, ManyDistinctNamesGrowTheTokenCache)
{
    // Each pass brings two new names, such as n7 and k7, which makes 4000 besides root. Reading
    // them back as strings shows that ids handed out before the cache grew are still right
    // afterwards.
    std::string text = "<root>";
    for (int i = 0; i < 2000; ++i)
        text += "<n" + std::to_string(i) + " k" + std::to_string(i) + "=\"v\"/>";
    text += "</root>\n";
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, text));
    ASSERT_EQ(doc.root.CountChildren(), 2000);
    int i = 0;
    for (const cXmlNode* n = doc.root.firstChild; n; n = n->next, ++i) {
        EXPECT_EQ(n->name.GetString(), "n" + std::to_string(i));
        EXPECT_EQ(n->firstAttribute->name.GetString(), "k" + std::to_string(i));
    }
}

TEST(XmlLoader, DeepNestingNeedsNoDeepStack)
{
    // Recursing once per level, in parsing or in freeing, could exhaust the stack at this depth.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<d>";
    // Without this byte the last opening tag would not count and the tree would be one level
    // short.
    text += "\n";
    auto doc = std::make_unique<cXmlDocument>();
    ASSERT_TRUE(ParseText(*doc, text));
    int levels = 0;
    for (const cXmlNode* n = &doc->root; n; n = n->firstChild)
        ++levels;
    EXPECT_EQ(levels, depth);
    // Destroying the tree is part of the test, so it happens explicitly here.
    doc.reset();
}

// Names the loader has seen are looked up by their first eight bytes and
// length first: names that agree there must still come apart.
TEST(XmlLoader, NamesSharingTheirFirstBytesStayApart)
{
    cXmlDocument doc;
    // The names abcdefgh and abcdefghi share eight bytes and differ in length. The two animation
    // names share both the first eight bytes, animatio, and the length 11, so just a comparison of
    // the remaining bytes can separate them.
    ASSERT_TRUE(
        ParseText(doc, "<animation_a><animation_b/><abcdefgh/><abcdefghi/><abcdefgh/><animation_a/></animation_a>\n"));
    std::vector<std::string> names;
    for (const cXmlNode* node = doc.root.firstChild; node; node = node->next)
        names.push_back(NameOf(node));
    EXPECT_EQ(names, (std::vector<std::string>{"animation_b", "abcdefgh", "abcdefghi", "abcdefgh", "animation_a"}));
}

// A value cut off by the end of the input keeps what came before the last
// byte, whether or not that byte is the closing quote.
TEST(XmlLoader, ValueAtTheEndOfTheInput)
{
    // The first two cases both give abc: in one the dropped last byte is the closing quote, in the
    // other it is the d. The last case shows that the closing brackets are still stripped when the
    // quote after them is that byte.
    const struct {
        const char* document;
        const char* expected;
    } cases[] = {
        {"<a v=\"abc\"", "abc"},
        {"<a v=\"abcd", "abc"},
        {"<a v=\"a&quot;b\"", "a\"b"},
        {"<a v=\"[[ab]]\"", "ab"},
    };
    for (const auto& c : cases) {
        cXmlDocument doc;
        ASSERT_TRUE(ParseText(doc, c.document)) << c.document;
        // The fallback none tells a missing attribute from one with an empty value.
        EXPECT_EQ(GetXmlAttributeText(&doc.root, "v", "none"), c.expected) << c.document;
    }
}

} // namespace
