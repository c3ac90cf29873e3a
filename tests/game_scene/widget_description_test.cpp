// Widgets built from a scene description: the factory map makes them, the
// values are set before OnLoad, and OnLoad sees the children.
#include "game_scene/source/button.h"
#include "game_scene/source/button_menu.h"
#include "game_scene/source/scene_description.h"
#include "game_scene/source/slider.h"

#include "widget_test_util.h"

#include <gtest/gtest.h>

namespace {

// Flags and children stay as a fresh cSceneDescription has them. The test leans on those default
// flags giving an enabled widget: "ok" gets no flags of its own and must still load in the normal
// state.
cSceneDescription WidgetRecord(const char* type, const char* name, std::vector<cSceneProperty> properties = {})
{
    cSceneDescription d;
    d.type = cNameId(type);
    d.name = cNameId(name);
    d.properties = std::move(properties);
    return d;
}

} // namespace

TEST_F(WidgetTest, WidgetsLoadFromADescription)
{
    cSceneDescription window;
    cSceneDescription off = WidgetRecord("button", "off");
    // Assigning replaces the whole flag set instead of adding to it, so kVisible is all that
    // stays.
    off.flags = cSceneDescription::kVisible; // not enabled
    cSceneDescription menu = WidgetRecord("button_menu", "start");
    menu.children = {WidgetRecord("object", "selection"), WidgetRecord("object", "mouse_over")};
    // With 40 kept and clamped to the new bound, GetCur would read 10. The expected 0 shows that
    // the early value was dropped, while the bound itself was stored.
    cSceneDescription slider = WidgetRecord("slider", "music", {{cNameId("cur"), "40"}, {cNameId("max"), "10"}});
    slider.children = {WidgetRecord("object", "knob", {{cNameId("object"), "button"}})};
    // The initializer list copies the records, so each one needs its flags and children before
    // this line.
    window.children = {WidgetRecord("button", "ok"), off, menu, slider};

    auto* holder = new cSceneObject(cNameId("window"), mRoot);
    holder->ApplyDescription(window);

    auto* ok = dynamic_cast<cButton*>(holder->FindChild("ok"));
    auto* disabled = dynamic_cast<cButton*>(holder->FindChild("off"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(ok->GetState(), cButtonBase::kStateNormal);
    EXPECT_EQ(disabled->GetState(), cButtonBase::kStateDisabled);

    auto* start = dynamic_cast<cButtonMenu*>(holder->FindChild("start"));
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->FindChild("selection")->IsVisible()) << "hidden when the menu button loads";
    EXPECT_FALSE(start->FindChild("mouse_over")->IsVisible());

    auto* music = dynamic_cast<cSlider*>(holder->FindChild("music"));
    ASSERT_NE(music, nullptr);
    // The slider picks its knob by the child's "object" property, "button", and not by the child's
    // name.
    EXPECT_EQ(music->GetButton(), music->FindChild("knob"));
    EXPECT_EQ(music->GetCur(), 0) << "a value set before the slider has loaded is lost";
    EXPECT_EQ(music->GetMax(), 10);
}
