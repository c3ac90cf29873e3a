// Buttons under a scripted mouse: states and their cells, the order of the
// events, sounds, disabled buttons, check, radio, menu and animated kinds.
#include "basic/source/property_registration.h"
#include "game_scene/source/button.h"
#include "game_scene/source/button_anim.h"
#include "game_scene/source/button_check.h"
#include "game_scene/source/button_menu.h"
#include "game_scene/source/button_radio.h"
#include "game_scene/source/button_text.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/model_component.h"

#include "widget_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using sound_test::PatternWav;
using sound_test::TestSound;

// The texture offset picks the picture a button shows, as a fraction of the texture. The offsets
// used here are multiples of a quarter, which floats hold exactly, so comparing them with equality
// works.
std::pair<float, float> Cell(cModelComponent* model)
{
    return {model->GetTextureOffsetU(), model->GetTextureOffsetV()};
}

// Notes every event of the button in the journal.
void Journal(cSceneObject* button, std::vector<std::string>& journal)
{
    // Each handler keeps its own copy of the event name because it runs long after the loop has
    // moved on. The journal is held by reference and has to outlive the button's handlers.
    for (const char* event : {"on_select", "on_mouse_down", "on_click", "on_mouse_up", "on_check"}) {
        const std::string name = event;
        button->SetEventHandler(cNameId(event), MakeHandler([&journal, name](cSceneObject* object) {
                                    journal.push_back(object->GetName().GetString() + ":" + name);
                                }));
    }
}

} // namespace

TEST_F(WidgetTest, ButtonKindsAreMadeByTheirTypeKeys)
{
    const struct {
        const char* key;
        bool (*is)(cSceneObject*);
    } cases[] = {
        {"button", [](cSceneObject* o) { return dynamic_cast<cButton*>(o) != nullptr; }},
        {"button_text", [](cSceneObject* o) { return dynamic_cast<cButtonText*>(o) != nullptr; }},
        {"button_check", [](cSceneObject* o) { return dynamic_cast<cButtonCheck*>(o) != nullptr; }},
        {"button_anim", [](cSceneObject* o) { return dynamic_cast<cButtonAnim*>(o) != nullptr; }},
        {"button_menu", [](cSceneObject* o) { return dynamic_cast<cButtonMenu*>(o) != nullptr; }},
        {"button_radio", [](cSceneObject* o) { return dynamic_cast<cButtonRadio*>(o) != nullptr; }},
    };
    for (const auto& c : cases) {
        // Going through the registered factory, rather than calling the constructor, proves that a
        // scene description naming this key would get the right class.
        SceneObjectFactory factory = mScene->FindFactory(cNameId(c.key));
        ASSERT_NE(factory, nullptr) << c.key;
        cSceneObject* made = factory(cNameId("made"), mRoot);
        EXPECT_TRUE(c.is(made)) << c.key;
        auto* button = static_cast<cButtonBase*>(made);
        EXPECT_EQ(button->GetTypeKey(), cNameId(c.key));
        EXPECT_EQ(button->GetType(), GetObjectTypeKey()) << "the scene type stays that of the base";
        // A button has no state until OnLoad gives it one.
        EXPECT_EQ(button->GetState(), cButtonBase::kStateNone);
        delete made;
    }
}

TEST_F(WidgetTest, ButtonHoverPressReleaseShowCellsRaiseEventsAndPlaySounds)
{
    TestSound click("button", PatternWav(4410));
    TestSound hover("hover_snd", PatternWav(4410));
    auto* button = new cButton(cNameId("ok"), mRoot);
    // Hover and click use different sounds, so the resource of a channel tells which of the two
    // was played.
    button->GetProperties().SetString("select_snd", "hover_snd");
    ASSERT_TRUE(button->GetClickSound()) << "the sound named button is the default click";
    Place(button, 0, 0, 100, 50);
    button->OnLoad();
    cModelComponent* model = button->GetModelComponent();
    EXPECT_EQ(button->GetState(), cButtonBase::kStateNormal);
    // The plain button's texture is a grid of two by two cells: normal at 0, 0, over at 0, 0.5,
    // pushed at 0.5, 0 and disabled at 0.5, 0.5.
    EXPECT_EQ(Cell(model), std::make_pair(0.0f, 0.0f));
    // Handlers are attached after the load, so the journal holds only what the input below causes.
    Journal(button, mJournal);

    PointAt(50, 25);
    Frame();
    // Hovering changes the state and raises on_select but returns false, so the input pass goes on
    // to other objects.
    EXPECT_FALSE(button->ProcessInput());
    EXPECT_EQ(button->GetState(), cButtonBase::kStateOver);
    EXPECT_EQ(Cell(model), std::make_pair(0.0f, 0.5f));
    ASSERT_EQ(EffectChannels().size(), 1u);
    EXPECT_EQ(EffectChannels()[0]->GetResource().Get(), hover.Resource());
    EXPECT_FALSE(EffectChannels()[0]->IsLooping());

    Press();
    EXPECT_FALSE(button->ProcessInput());
    EXPECT_EQ(button->GetState(), cButtonBase::kStatePushed);
    EXPECT_EQ(Cell(model), std::make_pair(0.5f, 0.0f));
    // The click sound joins the hover sound in the list instead of replacing it.
    ASSERT_EQ(EffectChannels().size(), 2u);
    EXPECT_EQ(EffectChannels()[1]->GetResource().Get(), click.Resource());

    Frame(); // held: nothing new
    EXPECT_FALSE(button->ProcessInput());
    EXPECT_EQ(button->GetState(), cButtonBase::kStatePushed);

    Release();
    EXPECT_TRUE(button->ProcessInput()) << "a click with an on_click handler ends the input pass";
    EXPECT_EQ(button->GetState(), cButtonBase::kStateNormal);
    // The order matters to scripts: on_click comes before the on_mouse_up of the same release.
    EXPECT_EQ(mJournal,
              (std::vector<std::string>{"ok:on_select", "ok:on_mouse_down", "ok:on_click", "ok:on_mouse_up"}));

    // Still over it: the next frame selects it again.
    Frame();
    // The release set the state to normal with the pointer still on the button, so this pass
    // counts as a new hover. It raises on_select and plays the hover sound again, which makes the
    // third channel.
    EXPECT_FALSE(button->ProcessInput());
    EXPECT_EQ(button->GetState(), cButtonBase::kStateOver);
    EXPECT_EQ(mJournal.back(), "ok:on_select");
    EXPECT_EQ(EffectChannels().size(), 3u);
    delete button; // before the sounds it holds
}

// A click depends on the state at the moment of release, not on where the pointer is then. The
// cases below differ only in whether the button got an input pass between the pointer leaving and
// the release.
TEST_F(WidgetTest, ButtonClicksOnlyWhenReleasedWhileStillPushed)
{
    auto* button = new cButton(cNameId("b"), mRoot);
    Place(button, 0, 0, 100, 50);
    button->OnLoad();
    Journal(button, mJournal);

    // Press, move off, release: no click, normal from the frame it left.
    PointAt(10, 10);
    Press();
    // Pointer and press arrive in one pass, which raises both on_select and on_mouse_down.
    button->ProcessInput();
    PointAway();
    Frame();
    // This pass sees the pointer gone and drops the pushed state, so the later release finds
    // nothing to click.
    button->ProcessInput();
    EXPECT_EQ(button->GetState(), cButtonBase::kStateNormal);
    EXPECT_EQ(Cell(button->GetModelComponent()), std::make_pair(0.0f, 0.0f));
    Release();
    EXPECT_FALSE(button->ProcessInput());
    EXPECT_EQ(mJournal, (std::vector<std::string>{"b:on_select", "b:on_mouse_down", "b:on_mouse_up"}));

    // Leaving and releasing in the same frame still clicks.
    mJournal.clear();
    PointAt(10, 10);
    Press();
    button->ProcessInput();
    PointAway();
    Release();
    // No pass ran after the pointer left, so the button is still pushed and the release counts as
    // a click.
    EXPECT_TRUE(button->ProcessInput());
    EXPECT_EQ(mJournal, (std::vector<std::string>{"b:on_select", "b:on_mouse_down", "b:on_click", "b:on_mouse_up"}));

    // A release without a press raises only on_mouse_up, over it or not.
    mJournal.clear();
    // The button goes down in a frame for which ProcessInput is not called, so the object never
    // sees the press, only the release.
    mInput->SetButton(0, true);
    Frame();
    Release();
    EXPECT_FALSE(button->ProcessInput());
    EXPECT_EQ(mJournal, (std::vector<std::string>{"b:on_mouse_up"}));

    // Without an on_click handler a click does not end the input pass.
    button->SetEventHandler(kNameOnClick, cFunctorRef());
    PointAt(10, 10);
    Frame();
    button->ProcessInput();
    Press();
    button->ProcessInput();
    Release();
    // The return value follows the handler, not the click: the same sequence returned true while
    // on_click was set.
    EXPECT_FALSE(button->ProcessInput());
}

TEST_F(WidgetTest, DisabledButtonShowsItsCellAndTakesNoInput)
{
    auto* holder = new cSceneObject(cNameId("holder"), mRoot);
    auto* button = new cButton(cNameId("b"), holder);
    Place(button, 0, 0, 100, 50);
    button->OnLoad();
    Journal(button, mJournal);
    PointAt(10, 10);
    Frame();
    // Input goes through the parent here instead of straight to ProcessInput, so the way from
    // parent to child is tested as well.
    holder->DispatchInput(true);
    ASSERT_EQ(button->GetState(), cButtonBase::kStateOver);

    // The state and the cell change inside SetEnabled, with no input pass in between.
    button->SetEnabled(false);
    EXPECT_EQ(button->GetState(), cButtonBase::kStateDisabled);
    EXPECT_EQ(Cell(button->GetModelComponent()), std::make_pair(0.5f, 0.5f));
    mJournal.clear();
    Press();
    EXPECT_FALSE(holder->DispatchInput(true));
    Release();
    EXPECT_FALSE(holder->DispatchInput(true));
    // Even on_mouse_up is missing, which an enabled button raises for any release.
    EXPECT_TRUE(mJournal.empty());
    EXPECT_EQ(button->GetState(), cButtonBase::kStateDisabled);

    // Enabled again: normal until the next hover test.
    button->SetEnabled(true);
    // The pointer is still on the button, yet enabling alone does not bring back the over state.
    EXPECT_EQ(button->GetState(), cButtonBase::kStateNormal);
    Frame();
    holder->DispatchInput(true);
    EXPECT_EQ(button->GetState(), cButtonBase::kStateOver);

    // Loaded disabled: disabled at once.
    cButton off(cNameId("off"), nullptr);
    // The flag is cleared before the load, so it is OnLoad that has to choose the disabled state.
    off.SetFlags(cSceneObject::kEnabled, false, false);
    off.OnLoad();
    EXPECT_EQ(off.GetState(), cButtonBase::kStateDisabled);
}

// The check button's texture has four columns and two rows, counted along the rows. Unchecked
// normal, over and pushed are cells 0 to 2, checked normal, over and pushed are 3 to 5, and
// disabled is 6 unchecked and 7 checked. The offset is (cell % 4) * 0.25 and (cell / 4) * 0.5, so
// checked and over, cell 4, lies at 0, 0.5.
TEST_F(WidgetTest, CheckButtonCellsByStateAndFlag)
{
    cButtonCheck check(cNameId("c"), nullptr);
    check.OnLoad();
    const struct {
        bool checked;
        bool over; // else normal
        std::pair<float, float> cell;
    } cases[] = {
        {false, false, {0.0f, 0.0f}},
        {true, false, {0.75f, 0.0f}},
        {false, true, {0.25f, 0.0f}},
        {true, true, {0.0f, 0.5f}},
    };
    Place(&check, 0, 0, 10, 10);
    for (const auto& c : cases) {
        check.SetChecked(c.checked);
        c.over ? PointAt(5, 5) : PointAway();
        Frame();
        check.ProcessInput();
        EXPECT_EQ(Cell(check.GetModelComponent()), c.cell) << c.checked << c.over;
    }
    // The last row left the button checked with the pointer on it, so the press leads to pushed
    // and checked, cell 5.
    Press();
    check.ProcessInput(); // pushed, checked
    EXPECT_EQ(Cell(check.GetModelComponent()), std::make_pair(0.25f, 0.5f));
    check.SetChecked(false);
    // SetChecked updates the picture at once, without waiting for the next input pass.
    EXPECT_EQ(Cell(check.GetModelComponent()), std::make_pair(0.5f, 0.0f));
    check.SetEnabled(false);
    EXPECT_EQ(Cell(check.GetModelComponent()), std::make_pair(0.5f, 0.5f));
    check.SetChecked(true);
    EXPECT_EQ(Cell(check.GetModelComponent()), std::make_pair(0.75f, 0.5f));
}

TEST_F(WidgetTest, CheckButtonTogglesOnClickAndAlwaysRaisesOnCheck)
{
    cButtonCheck check(cNameId("c"), nullptr);
    check.OnLoad();
    Journal(&check, mJournal);
    check.Click();
    EXPECT_TRUE(check.GetChecked());
    // The flag is switched and on_check raised before on_click, so a click handler already reads
    // the new value.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"c:on_check", "c:on_click"}));
    mJournal.clear();
    // Setting the property to the value it already has still raises on_check, unlike the radio
    // button, which stays silent.
    check.GetProperties().SetString("check", "true"); // the same value
    EXPECT_EQ(mJournal, (std::vector<std::string>{"c:on_check"}));
    EXPECT_EQ(check.GetProperties().GetString("check"), "true");
    check.Click();
    EXPECT_FALSE(check.GetChecked());
}

// Radio buttons under one parent form a group without any further setup: checking one unchecks the
// siblings that were checked.
TEST_F(WidgetTest, RadioButtonsCheckOneOfTheirSiblings)
{
    auto* group = new cSceneObject(cNameId("group"), mRoot);
    auto* a = new cButtonRadio(cNameId("a"), group);
    auto* b = new cButtonRadio(cNameId("b"), group);
    auto* plain = new cSceneObject(cNameId("plain"), group);
    for (cButtonRadio* r : {a, b}) {
        r->OnLoad();
        Journal(r, mJournal);
    }
    a->Click();
    EXPECT_TRUE(a->GetChecked());
    // The sibling b was not checked before, so it raises no on_check of its own.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"a:on_check", "a:on_click"}));

    mJournal.clear();
    a->Click(); // already checked: nothing at all
    EXPECT_TRUE(mJournal.empty());
    a->GetProperties().SetString("radio", "true"); // unchanged: no on_check
    EXPECT_TRUE(mJournal.empty());

    b->Click();
    EXPECT_TRUE(b->GetChecked());
    EXPECT_FALSE(a->GetChecked());
    // The new choice reports first, then the button that lost its check, and on_click comes last.
    // A handler of b's on_check should therefore not count on a having reported yet.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"b:on_check", "a:on_check", "b:on_click"}));
    EXPECT_FALSE(plain->GetProperties().Find("radio")) << "a sibling without the property gains none";

    // "check" on a radio button is the radio's own setter too.
    mJournal.clear();
    a->GetProperties().SetString("check", "true");
    EXPECT_FALSE(b->GetChecked());
    // Both flags change as with a click, but setting the property raises no on_click.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"a:on_check", "b:on_check"}));
}

TEST_F(WidgetTest, TextButtonColourAndFontByState)
{
    cButtonText text(cNameId("t"), nullptr);
    const cColor normal = text.GetStateColor(cButtonBase::kStateNormal);
    // The top byte is alpha: the over and pushed colours have 0xa7, 167 of 255, so they are about
    // 65 percent opaque, while normal and disabled are fully opaque.
    EXPECT_EQ(normal.ToARGB(), 0xfffffdd7u);
    EXPECT_EQ(text.GetStateColor(cButtonBase::kStateOver).ToARGB(), 0xa7c50509u);
    EXPECT_EQ(text.GetStateColor(cButtonBase::kStatePushed).ToARGB(), 0xa7ffff03u);
    EXPECT_EQ(text.GetStateColor(cButtonBase::kStateDisabled).ToARGB(), 0xff808080u);

    // Only the normal and pushed fonts are set, which leaves the over state to show the fallback.
    text.GetProperties().SetString("normal_font", "3");
    text.GetProperties().SetString("pushed_font", "5");
    EXPECT_EQ(text.GetStateFont(cButtonBase::kStateOver), 3) << "a missing font falls back to the normal one";
    EXPECT_EQ(text.GetStateFont(cButtonBase::kStatePushed), 5);

    Place(&text, 0, 0, 10, 10);
    text.OnLoad();
    // Loading puts the normal state's colour on the button's own transform.
    EXPECT_EQ(text.GetTransform().GetLocalColor(), normal);
    PointAt(5, 5);
    Frame();
    text.ProcessInput();
    EXPECT_EQ(text.GetTransform().GetLocalColor(), text.GetStateColor(cButtonBase::kStateOver));
    // A state change must also mark the colour as dirty, not just store the new value.
    EXPECT_TRUE(text.GetTransform().GetDirty() & cTransformNode::kColorDirty);
}

// A menu button finds its decorations by name among its own children, "selection" and
// "mouse_over", and its rivals among the children of its parent. Both decorations start visible
// and are hidden by the load.
TEST_F(WidgetTest, MenuButtonSelectsItselfAndDeselectsItsSiblings)
{
    auto* menu = new cSceneObject(cNameId("menu"), mRoot);
    auto* a = new cButtonMenu(cNameId("a"), menu);
    auto* b = new cButtonMenu(cNameId("b"), menu);
    auto* selectionA = new cSceneObject(cNameId("selection"), a);
    auto* overA = new cSceneObject(cNameId("mouse_over"), a);
    new cSceneObject(cNameId("selection"), b);
    int32_t fontA = -7, fontB = -7; // stand-ins for the text component's font
    // The property is bound to the local variable, so whatever the button writes to font_id can be
    // read directly. The value -7 is used for none of the fonts, so it shows that nothing was
    // written.
    RegisterIntProperty(a->GetProperties(), "font_id", &fontA);
    RegisterIntProperty(b->GetProperties(), "font_id", &fontB);
    a->GetProperties().SetString("font_id_sel", "2");
    a->GetProperties().SetString("font_id_unsel", "1");
    // With font_id_unsel left out, selecting b must not touch its font, even though font_id_sel is
    // there.
    b->GetProperties().SetString("font_id_sel", "4"); // only one of the two
    a->OnLoad();
    b->OnLoad();
    EXPECT_FALSE(selectionA->IsVisible());
    EXPECT_FALSE(overA->IsVisible());

    Journal(a, mJournal);
    a->Click();
    EXPECT_TRUE(selectionA->IsVisible());
    EXPECT_EQ(fontA, 2);
    // Selecting raises nothing beyond the click itself.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"a:on_click"}));

    b->Click();
    EXPECT_FALSE(selectionA->IsVisible());
    EXPECT_TRUE(b->FindChild("selection")->IsVisible());
    // Losing the selection to b puts a back on its unselected font, from 2 to 1.
    EXPECT_EQ(fontA, 1);
    EXPECT_EQ(fontB, -7) << "fonts swap only when both ids are set";

    // The mouse_over child follows hover; pushed keeps it.
    Place(a, 0, 0, 10, 10);
    PointAt(5, 5);
    Frame();
    a->ProcessInput();
    EXPECT_TRUE(overA->IsVisible());
    Press();
    a->ProcessInput();
    EXPECT_TRUE(overA->IsVisible());
    PointAway();
    Frame();
    // Leaving while pushed returns the button to normal, which hides the hover picture, though the
    // mouse button is still down.
    a->ProcessInput();
    EXPECT_FALSE(overA->IsVisible());

    // Without a selection child it still selects and deselects.
    auto* bare = new cButtonMenu(cNameId("bare"), menu);
    bare->OnLoad();
    bare->Click();
    EXPECT_TRUE(bare->IsSelected());
    // A button without decorations still takes part in the group: clicking it takes the selection
    // from b.
    EXPECT_FALSE(b->FindChild("selection")->IsVisible());
    delete overA; // a child deleted after load is forgotten, not touched
    // Applying the state would show or hide the mouse_over child, so this call would reach freed
    // memory if the button kept its old pointer.
    a->ApplyState();
}

TEST_F(WidgetTest, AnimatedButtonPlaysAClipPerState)
{
    // The recorder is declared outside the inner block so that it outlives the button that refers
    // to it.
    cRecordingController recorder;
    {
        cButtonAnim button(cNameId("anim"), nullptr);
        // The controller is attached before the load, because OnLoad already plays the "normal"
        // clip.
        button.GetControllers().Add(&recorder);
        Place(&button, 0, 0, 10, 10);
        button.OnLoad();
        PointAt(5, 5);
        Frame();
        button.ProcessInput();
        button.ApplyState(); // mouse_over already playing: not restarted
        Press();
        button.ProcessInput();
        button.SetEnabled(false);
        // One entry per state change: the extra ApplyState adds no second "mouse_over", and
        // disabling a pushed button goes straight to "disabled" without passing through "normal".
        EXPECT_EQ(recorder.played, (std::vector<std::string>{"normal", "mouse_over", "pushed", "disabled"}));
        button.GetControllers().Remove(&recorder);
    }
}
