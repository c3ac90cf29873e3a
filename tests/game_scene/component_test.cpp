/*
 * Checks how a text object and its component share one property set: values written as text on the
 * object reach the component that registered them. The component can be replaced, so the tests
 * also look for callbacks or controllers that a replaced one might leave behind. For this the file
 * defines a second component that is its own controller and registers a property name already in
 * use. Swapping it in and out again shows both directions of the hand-over.
 */
#include "basic/source/property_registration.h"
#include "basic/source/text_manager.h"
#include "game_scene/source/component.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/text_component.h"
#include "game_scene/source/text_object.h"
#include "graphics/source/default/text_layout.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// A component with a controller part and a "model" property of its own.
class cOtherComponent final : public cComponent, public cController {
public:
    // Registers with the owner's properties and controllers at once, before the object has been
    // handed to SetComponent. The class has no destructor to undo this, so the clean-up rests on
    // the replacement itself.
    explicit cOtherComponent(cSceneObject* owner) : cComponent(owner)
    {
        RegisterTextMethodProperty(owner->GetProperties(), "model", this, nullptr, &cOtherComponent::SetModel);
        NoteRegistered("model");
        owner->GetControllers().Add(this);
    }
    void SetModel(const std::string& text) { model = text; }
    // Component and controller are one object, so the controller must leave the owner's list no
    // later than the component dies.
    cController* GetController() override { return this; }
    void Render() override {}

    cNameId GetClip() const override { return cNameId(); }
    bool TestFlags(uint32_t) const override { return false; }
    float GetTime() const override { return 0; }
    float GetClipDuration(cNameId) const override { return 0; }
    float GetDuration() const override { return 0; }
    void SetDuration(cNameId, float) override {}
    void SetLoop(cNameId, bool) override {}
    void SetTime(float) override {}
    void SetPosition(float) override {}
    void SetReverse(bool) override {}
    void Play(cNameId) override {}
    void Resume() override {}
    void Stop() override {}
    // The count shows that the owner's Update reaches the controllers in its list; the rest of the
    // interface gives neutral answers.
    void Update(float) override { ++updates; }

    std::string model;
    int updates = 0;
};

} // namespace

TEST_F(SceneTest, TextAlignmentAndFilterFlags)
{
    // The first letter picks the side: r right, c centre, a justify, and l adds no bit. As second
    // letter, t adds bottom and c adds bottom and middle, while others, as in left or rx, add
    // nothing. Filter names depend on case: linear leaves the point filter off, but Linear is not
    // recognised and turns it on, as false does.
    const struct {
        const char* alignment;
        const char* filter; // null: not set
        uint32_t flags;
    } cases[] = {
        {"", nullptr, 0},
        {"left", nullptr, 0},
        {"r", nullptr, kTextRight},
        {"ct", "false", kTextCentre | kTextBottom | kTextPointFilter},
        {"cc", "linear", kTextCentre | kTextBottom | kTextMiddle},
        {"at", "anisotropic", kTextJustify | kTextBottom},
        {"lc", "Linear", kTextBottom | kTextMiddle | kTextPointFilter},
        {"rx", "true", kTextRight},
    };
    for (const auto& c : cases) {
        cTextObject object(cNameId("t"), nullptr);
        // A null entry leaves the property unwritten, which is a different case from writing an
        // empty string.
        if (c.filter)
            object.GetProperties().SetString("filter", c.filter);
        object.GetProperties().SetString("alignment", c.alignment);
        EXPECT_EQ(object.GetTextComponent()->GetMesh().GetFlags(), c.flags)
            << c.alignment << " " << (c.filter ? c.filter : "");
    }
    // The filter set after the alignment keeps the alignment bits.
    cTextObject object(cNameId("t"), nullptr);
    object.GetProperties().SetString("alignment", "r");
    object.GetProperties().SetString("filter", "point");
    EXPECT_EQ(object.GetTextComponent()->GetMesh().GetFlags(), kTextRight | kTextPointFilter);
}

TEST_F(SceneTest, TextPropertiesReachTheComponent)
{
    cTextManager::GetInstance()->AddText(cNameId("menu"), cNameId("buttons"), cNameId("play"), u"Play");
    cTextObject object(cNameId("t"), nullptr);
    // The id is a path of three names parted by backslashes, the same three that AddText was
    // given.
    object.GetProperties().SetString("text_id", "menu\\buttons\\play");
    EXPECT_EQ(object.GetTextComponent()->GetText(), u"Play");
    // The bytes C3 A9 are the UTF-8 form of U+00E9. The component holds the text as UTF-16, and
    // the property gives the UTF-8 bytes back.
    object.GetProperties().SetString("text", "Caf\xc3\xa9");
    EXPECT_EQ(object.GetTextComponent()->GetText(), u"Caf\u00e9");
    EXPECT_EQ(object.GetProperties().GetString("text"), "Caf\xc3\xa9");
    object.GetProperties().SetString("text_color", "1 0.5 0.25 1");
    EXPECT_EQ(object.GetTextComponent()->GetTextColor(), (cColor{1, 0.5f, 0.25f, 1}));
    // No font: nothing laid out, nothing drawn.
    EXPECT_EQ(object.GetTextComponent()->GetMesh().GetVertexCount(), 0u);
    // Nothing is checked afterwards; it is enough that drawing without a font returns.
    object.Render();
}

TEST_F(SceneTest, ReplacedComponentLeavesNothingBehind)
{
    cTextObject object(cNameId("t"), nullptr);
    // This registers model while the text component is still in place, so SetComponent has to
    // release the old component's names without taking model from the new one.
    auto owned = std::make_unique<cOtherComponent>(&object);
    cOtherComponent* other = owned.get();
    object.SetComponent(std::move(owned));
    // Writing the old component's properties is safe: they are plain text
    // properties now.
    object.GetProperties().SetString("text_color", "0 0 0 1");
    object.GetProperties().SetString("text", "gone");
    object.GetProperties().SetString("alignment", "c");
    EXPECT_EQ(object.GetProperties().GetString("text"), "gone");
    // A name both registered belongs to the new one.
    object.GetProperties().SetString("model", "m.i");
    EXPECT_EQ(other->model, "m.i");
    object.Update(0.1f);
    EXPECT_EQ(other->updates, 1);

    // Replacing that one takes its controller part out of the list.
    object.SetComponent(std::make_unique<cTextComponent>(&object));
    EXPECT_EQ(object.GetControllers().GetCount(), 0u);
    // Had the old controller stayed in the list, this would call into an object that is gone.
    object.Update(0.1f);
    object.GetProperties().SetString("text", "back");
    EXPECT_EQ(object.GetTextComponent()->GetText(), u"back");
    EXPECT_EQ(object.GetType(), GetTextTypeKey());
}
