#pragma once
// The engine screens over scripted input and the null sound service, with
// their scene descriptions made from XML text in the test.

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/resource_scene.h"
#include "widget_test_util.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class ScreenTest : public WidgetTest {
protected:
    void TearDown() override
    {
        WidgetTest::TearDown();
        mDescriptions.clear();
    }

    // A scene description resource of that name holding the objects given
    // as XML elements (type key as the element name).
    void Describe(const char* name, const std::string& objects)
    {
        const std::string text = std::string("<resource name=\"") + name + "\" type=\"resource_scene\">" + objects +
                                 "</resource>";
        cMemoryStream stream;
        stream.Write(text.data(), uint32_t(text.size()));
        stream.Seek(0, cDataStream::kSeekBegin);
        cXmlDocument document(stream);
        auto description = std::make_unique<cResourceScene>(cNameId(name), nullptr);
        description->LoadDescription(document.root);
        mDescriptions.push_back(std::move(description));
    }

    // What a player's click does to a part: its "on_click" handler runs.
    static void Click(cSceneObject* part)
    {
        ASSERT_NE(part, nullptr);
        part->FireEvent(cNameId("on_click"));
    }

private:
    std::vector<std::unique_ptr<cResourceScene>> mDescriptions;
};
