// An XML resource whose text ends inside an element keeps what it holds, and
// the log says which file it was: the XML reader's own line cannot.

#include "basic/source/critical_section.h"
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/xml_resource.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

namespace {

struct XmlCutCase {
    const char* what;
    const char* text;
    // What the entry naming the file says after the name; none when empty.
    std::string told;
    // The first element below the root that is kept.
    const char* kept;
};

const XmlCutCase kXmlCutCases[] = {
    {"cut after an element", "<config>\n\t<title name=\"x\"/>\n",
     ": XML cut short or missing an end tag (the text ends at line 2 inside <config>)\n", "title"},
    {"cut inside a nested element", "<config>\n<fonts>\n<font name=\"a\"/>",
     ": XML cut short or missing an end tag (the text ends at line 3 inside <fonts>)\n", "fonts"},
    {"whole", "<config>\n<title name=\"x\"/>\n</config>", "", "title"},
};

// Loads the resource and checks its document and the entries naming `label`.
void ExpectCutToldOnce(cXmlResource& resource, const XmlCutCase& c, const std::string& label)
{
    LogCapture log;
    ASSERT_TRUE(resource.Load()) << c.what;
    ASSERT_NE(resource.GetDocument(), nullptr) << c.what;
    const cXmlNode* first = resource.GetDocument()->root.firstChild;
    ASSERT_NE(first, nullptr) << c.what;
    EXPECT_EQ(first->name.GetString(), c.kept) << c.what;
    EXPECT_EQ(log.Count(label), c.told.empty() ? 0u : 1u) << c.what << ": " << log.All();
    if (!c.told.empty()) {
        EXPECT_EQ(log.Count(label + c.told), 1u) << c.what << ": " << log.All();
    }
}

TEST(XmlResourceCut, LogNamesTheFileAsTheSystemSpellsIt)
{
    const TempFolder folder;
    for (const XmlCutCase& c : kXmlCutCases) {
        WriteWholeFile(folder.File("cut.xml"), c.text);
        // The engine's own spelling: a backslash before the file's name.
        cXmlResource resource(cNameId("cut"), std::make_unique<cFileDataAccessor>(folder.Str() + "\\cut.xml"));
        ExpectCutToldOnce(resource, c, folder.File("cut.xml"));
    }
}

TEST(XmlResourceCut, PackedLogNamesTheResource)
{
    for (const XmlCutCase& c : kXmlCutCases) {
        const std::string text = std::string("pack header ") + c.text;
        cMemoryStream pack = StreamOf(text);
        cCriticalSection lock;
        cXmlResource resource(cNameId("cut"), std::make_unique<cPackDataAccessor>(&pack, &lock, 12, text.size() - 12));
        ExpectCutToldOnce(resource, c, "XML resource 'cut'");
    }
}

} // namespace
