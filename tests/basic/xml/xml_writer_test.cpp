/*
 * Builds small documents in memory, or parses them from text, and compares what the writer
 * produces with exact expected strings, so a changed tab, newline or quote fails. Most tests go
 * through SavedText and put kHeader before the expected body; WriteNode is also called directly,
 * where no header is written. The last test feeds saved text back to the parser to show that a
 * second save changes nothing.
 */
#include "tests/basic/xml/xml_test_util.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {

const char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(XmlWriter, ConfigDocumentByteForByte)
{
    // The dot in "video.width" is part of the element's name, not a path: one flat child comes
    // out. The closing root tag has no newline after it.
    cXmlDocument doc("config");
    doc.root.AddChild("video.width")->AddAttribute("value")->text = "1024";
    doc.root.AddChild("video.height")->AddAttribute("value")->text = "768";
    EXPECT_EQ(SavedText(doc), std::string(kHeader) + "<config>\n"
                                                     "\t<video.width value=\"1024\"/>\n"
                                                     "\t<video.height value=\"768\"/>\n"
                                                     "</config>");
    // sizeof counts the terminating null, hence the minus one: 38 characters of declaration plus
    // the newline.
    EXPECT_EQ(sizeof(kHeader) - 1, 39u);
}

TEST(XmlWriter, ShapesOfElements)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can't capture anything; each works only
        // on the document passed in.
        void (*build)(cXmlDocument&);
        const char* body;
    } cases[] = {
        {"empty root", [](cXmlDocument&) {}, "<r/>"},
        {"text on one line", [](cXmlDocument& d) { d.root.text = "hi"; }, "<r>hi</r>"},
        {"text and children",
         [](cXmlDocument& d) {
             // Text follows the opening tag directly; the child then forces a newline, and the
             // closing tag gets its own line.
             d.root.text = "t";
             d.root.AddChild("c")->text = "x";
         },
         "<r>t\n\t<c>x</c>\n</r>"},
        {"nesting", [](cXmlDocument& d) { d.root.AddChild("a")->AddChild("b")->AddAttribute("k")->text = "v"; },
         "<r>\n\t<a>\n\t\t<b k=\"v\"/>\n\t</a>\n</r>"},
        {"nothing escaped",
         [](cXmlDocument& d) {
             d.root.AddAttribute("q")->text = "say \"hi\" & <go>";
             d.root.text = "a<b";
         },
         "<r q=\"say \"hi\" & <go>\">a<b</r>"},
        {"several attributes in order",
         [](cXmlDocument& d) {
             d.root.AddAttribute("b")->text = "2";
             d.root.AddAttribute("a")->text = "1";
         },
         "<r b=\"2\" a=\"1\"/>"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so nothing built by one shows in the next.
        cXmlDocument doc("r");
        c.build(doc);
        EXPECT_EQ(SavedText(doc), std::string(kHeader) + c.body) << c.what;
    }
}

TEST(XmlWriter, NamelessRootWritesAnEmptyName)
{
    cXmlDocument doc;
    // Empty input parses successfully and leaves the root without a name, so "<" and "/>" meet.
    ASSERT_TRUE(ParseText(doc, ""));
    EXPECT_EQ(SavedText(doc), std::string(kHeader) + "</>");
}

TEST(XmlWriter, SaveReplacesWhatTheStreamHeld)
{
    cXmlDocument doc("r");
    cMemoryStream out = StreamOf(std::string(500, 'x'));
    // Starting mid-stream shows that neither the position nor the old 500 bytes matter: 39 for the
    // header plus 4 for "<r/>" leaves 43.
    out.Seek(200, 0);
    EXPECT_TRUE(doc.Save(out));
    EXPECT_EQ(out.Size(), sizeof(kHeader) - 1 + 4);
}

TEST(XmlWriter, WriteNodeIndentsBelowTheGivenIndentation)
{
    cXmlNode node(cNameId("n"));
    node.AddChild("c");
    cMemoryStream out;
    cXmlDocument::WriteNode(out, &node, "\t\t");
    std::string text(static_cast<size_t>(out.Size()), '\0');
    // Writing moved the position on, so go back to the start before reading.
    out.Seek(0, 0);
    out.Read(text.data(), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(text, "\t\t<n>\n\t\t\t<c/>\n\t\t</n>");
}

TEST(XmlWriter, RoundTripKeepsTheTree)
{
    const std::string source = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<scene name=\"room\">\n"
                               "\t<object name=\"door\" model=\"room.door\" matrix=\"1 0 0 0 1 0 0 0 1 5 6 7\">\n"
                               "\t\t<animation name=\"open\" speed=\"0.5\"/>\n"
                               "\t\t<text>Hello there</text>\n"
                               "\t</object>\n"
                               "\t<object name=\"lamp\"/>\n"
                               "</scene>";
    cXmlDocument doc;
    // The newline is added for the parser only; the save is compared without it.
    ASSERT_TRUE(ParseText(doc, source + "\n"));
    const std::string saved = SavedText(doc);
    EXPECT_EQ(saved, source);
    cXmlDocument again;
    ASSERT_TRUE(ParseText(again, saved + "\n"));
    EXPECT_EQ(SavedText(again), saved);
}

} // namespace
