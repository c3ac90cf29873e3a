// The game's button: "click3" on every fresh press over its box, beside the
// button's own click sound and events.

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/scene_description.h"
#include "sources/objects/button_ex.h"
#include "sources/objects/game_object_types.h"
#include "tests/game_scene/widget_test_util.h"

#include <gtest/gtest.h>

namespace {

using sound_test::PatternWav;
using sound_test::TestSound;

struct ButtonExTest : WidgetTest {
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The type has to be registered before ApplyDescription meets the button_ex element, or
        // FindChild would have no cButtonEx to return.
        RegisterGameObjectTypes();
    }

    // Gives one entry per effect channel in channel order, so a sound that was started twice is
    // listed twice and the order of starting can be compared.
    std::vector<cSndResource*> PlayedSounds()
    {
        std::vector<cSndResource*> out;
        for (cSndChannel* channel : EffectChannels())
            out.push_back(channel->GetResource().Get());
        return out;
    }

    int clicks = 0;
};

} // namespace

TEST_F(ButtonExTest, PlaysClick3OnEveryFreshPressOverItsBox)
{
    // Both sounds are registered before the button is built, since its press sound is checked
    // right after. The description names no sound, yet the button's own click is expected to be
    // the one called "button".
    TestSound click("button", PatternWav(4410));
    TestSound click3("click3", PatternWav(4410));

    cMemoryStream stream;
    const std::string text = R"(<resource><button_ex name="go"/></resource>)";
    stream.Write(text.data(), uint32_t(text.size()));
    // Writing left the stream at its end, and the document is to be parsed from the first byte.
    stream.Seek(0, cDataStream::kSeekBegin);
    cXmlDocument document(stream);
    cSceneDescription description;
    ReadSceneDescriptionXml(document.root, description);
    auto* top = new cSceneObject(cNameId("button_ex_top"), mRoot);
    top->ApplyDescription(description);
    auto* button = dynamic_cast<cButtonEx*>(top->FindChild("go"));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetTypeName(), "button_ex");
    // The type name is its own, but the type key equals the one of ButtonTypeId, so a lookup by
    // that key covers this button too.
    EXPECT_EQ(button->GetTypeKey(), ButtonTypeId());
    ASSERT_TRUE(button->GetPressSound());
    Place(button, 0, 0, 100, 50);
    button->SetEventHandler(cNameId("on_click"), MakeHandler([this](cSceneObject*) { ++clicks; }));

    PointAt(50, 25);
    Press();
    button->ProcessInput();
    // "click3" first, then the button's own click.
    EXPECT_EQ(PlayedSounds(), (std::vector<cSndResource*>{click3.Resource(), click.Resource()}));
    EXPECT_EQ(button->GetState(), cButtonBase::kStatePushed);

    Frame(); // held: no fresh press
    button->ProcessInput();
    EXPECT_EQ(PlayedSounds().size(), 2u);
    Release();
    button->ProcessInput();
    // The click event belongs to the release over the box, while the sounds belong to the press.
    EXPECT_EQ(clicks, 1);

    Press(); // again: again
    button->ProcessInput();
    EXPECT_EQ(PlayedSounds().size(), 4u);
    Release();
    button->ProcessInput();

    PointAway(); // a press elsewhere plays nothing
    Press();
    button->ProcessInput();
    // Still the four entries of two presses with two sounds each.
    EXPECT_EQ(PlayedSounds().size(), 4u);
    Release();
    delete top; // before the sounds it holds
}
