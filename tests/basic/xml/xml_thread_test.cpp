#include "tests/basic/xml/xml_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace xmltest;

namespace {

std::string Scene(int objects)
{
    std::string text = "<scene>";
    for (int i = 0; i < objects; ++i)
        text += "<object name=\"o" + std::to_string(i) + "\" model=\"room.item_with_a_long_name\"/>";
    return text + "</scene>\n";
}

// Loader threads build trees that the main thread frees, and several load
// at once.
TEST(XmlThread, TreesBuiltOnWorkersAreFreedElsewhere)
{
    const std::string text = Scene(3000);
    std::vector<std::unique_ptr<cXmlDocument>> docs(4);
    std::vector<std::thread> workers;
    for (auto& doc : docs) {
        workers.emplace_back([&doc, &text] {
            doc = std::make_unique<cXmlDocument>();
            ParseText(*doc, text);
        });
    }
    for (std::thread& t : workers)
        t.join();
    for (auto& doc : docs) {
        ASSERT_EQ(doc->root.CountChildren(), 3000);
        EXPECT_EQ(GetXmlAttributeText(doc->root.firstChild, "name", ""), "o0");
    }
    // Freed here while a worker builds and frees another tree.
    std::thread again([&text] {
        for (int i = 0; i < 3; ++i) {
            cXmlDocument doc;
            ParseText(doc, text);
        }
    });
    docs.clear();
    again.join();
}

} // namespace
