// What cftool check reads from an XML file's text beside the engine's tree:
// values written without quotes, and the tags a quoted value only looks
// like it holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Built into cftool alone; the test builds it itself.
#include "tools/cftool/xml_elements.cpp"
#include "tests/tools/xml_problems_shown.h"

namespace {

TEST(CheckXmlText, ValuesWithoutQuotesAreNamedAtTheirLine)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<a name=\"x\" ispy=2 local=\"1 2\"/>", "1: the value of 'ispy' has no quotes\n"},
        {"<a\n name = x\n model='m'/>", "2: the value of 'name' has no quotes\n"},
        // Quoted either way, or '=' inside a value: nothing.
        {"<a name=\"x\" model='m' text=\"a=b\"/>", ""},
        {"<!-- a=b -->\n<a b=\"c\">d=e</a>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownProblems(cftool::UnquotedValues(c.text)), c.shown) << c.text;
}

TEST(CheckXmlText, AnAngleBracketInsideAQuotedValueOpensNoElement)
{
    // The engine's reader takes "<the>" inside the value as text.
    const std::string text = "<resource>\n\t<item name=\"a\" text=\"Leave <the> manor?\"/>\n</resource>\n";
    EXPECT_EQ(cftool::InnermostOpenElement(text, text.size()).line, 0);
    cftool::cStartTags tags(text);
    EXPECT_EQ(tags.Next("resource"), 1);
    EXPECT_EQ(tags.Next("item"), 2);
    EXPECT_EQ(tags.Next("the"), 0);
    // Still open where the file is cut inside the element.
    EXPECT_EQ(cftool::InnermostOpenElement(text, text.find("</resource>")).line, 1);
}

} // namespace
