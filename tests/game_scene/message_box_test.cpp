/*
 * Checks the yes/no, OK and text entry boxes and the window sequence of cMainMenuBase. The fixture
 * writes one small scene description per window into a temporary folder, adds that folder as a
 * resource container and has the boxes built from it, so MakeBoxes comes before any use of a box.
 * Handlers made by Note append to mAnswers, which shows which answers came, in what order and how
 * often. The descriptions hold no clips, so one update of 0.1 completes an appearance or a
 * disappearance.
 */
#include "game_scene/source/message_box.h"

#include "game_scene/source/button_base.h"
#include "game_scene/source/editbox.h"
#include "game_scene/source/main_menu_base.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_input_source.h"
#include "resource_man/source/resource_manager.h"
#include "scene_test_util.h"
#include "tests/basic/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Writes one element per marker, with a type from the table or a plain object if the marker is not
// in it. The marker ok gives a button named part_ok, and title gives an object named part_title.
std::string Description(const std::string& name, const std::vector<std::string>& markers)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resource name=\"" + name + "\" type=\"resource_scene\">\n";
    // Answers are real buttons, the field a real edit box.
    static const std::map<std::string, std::string> types = {
        {"ok", "button"}, {"yes", "button"}, {"no", "button"}, {"cancel", "button"}, {"edit_field", "editbox"}};
    for (const std::string& marker : markers) {
        auto type = types.find(marker);
        const std::string element = type == types.end() ? "object" : type->second;
        text += "\t<" + element + " name=\"part_" + marker + "\" marker=\"" + marker + "\"/>\n";
    }
    return text + "</resource>\n";
}

// Scene descriptions in a folder of their own, the boxes made from them,
// and scripted keys and mouse.
class MessageBoxTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        cWin32Input::GetInstance()->Initialize(std::make_unique<platform::ScriptedInputSource>());
        // The input service owns the source. This pointer only borrows it, and the cast holds
        // because the line above has just installed that type.
        mSource = static_cast<platform::ScriptedInputSource*>(cWin32Input::GetInstance()->GetSource());
        // A first frame with nothing held, so that the first key of a test counts as newly
        // pressed.
        Frame();
    }
    void TearDown() override
    {
        mSource->ReleaseAllKeys();
        mSource->SetButton(0, false);
        // The first frame takes in the release and the second passes without a change, so no press
        // or release is left over for the next test.
        Frame();
        Frame();
        // Empty when the test made no boxes or the folder could not be added. Then there is no
        // container to remove.
        if (!mAdded.empty())
            cResourceManager::Acquire()->RemoveContainer(mAdded);
        SceneTest::TearDown();
        EXPECT_EQ(GetOkBox(), nullptr); // deleted with the camera's children
    }
    // Writes the descriptions, adds the folder and makes the boxes.
    void MakeBoxes(bool withYesNo = true)
    {
        std::map<std::string, std::vector<std::string>> files = {
            {"window_ok", {"title", "message", "ok"}},
            {"window_create", {"title", "message", "ok", "edit_field", "cancel"}},
            {"logo_a", {"part"}},
            {"logo_b", {"part"}},
            {"logo_c", {"part"}},
        };
        // Without this entry no window_yn description exists, and GetYesNoBox stays null after the
        // boxes are made.
        if (withYesNo)
            files["window_yn"] = {"title", "message", "yes", "no"};
        for (const auto& [name, markers] : files)
            WriteWholeFile(mFolder.File(name + ".resource"), Description(name, markers));
        ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(mFolder.Str()));
        mAdded = mFolder.Str();
        CreateMessageBoxes();
        // New objects get their parent only when the queue is flushed. Until then the boxes are
        // not yet in the scene.
        mScene->FlushQueue();
    }
    // Polls the source with no time passing. Scene time moves separately, through mScene->Update.
    void Frame() { cWin32Input::GetInstance()->Update(0.0f); }
    // One frame with these keys held (released again afterwards).
    void Press(std::initializer_list<uint8_t> keys)
    {
        for (uint8_t key : keys)
            mSource->SetKey(key, true);
        // Input is dispatched only for the frame in which the keys are down. The second frame
        // below records the release, so the next Press of the same key is a new one.
        Frame();
        mScene->DispatchInput();
        mSource->ReleaseAllKeys();
        Frame();
    }
    // The handler keeps the pointer and not a copy of the text, so pass a string literal or
    // something else that outlives the box. It also checks that answers arrive without an
    // argument.
    cFunctorRef Note(const char* what)
    {
        return MakeHandler([this, what](cSceneObject* argument) {
            mAnswers.push_back(what);
            EXPECT_EQ(argument, nullptr);
        });
    }
    // Calls the button directly, with no mouse position involved. A failed assertion here returns
    // from this helper only, and the test goes on.
    static void Click(cSceneObject* box, const char* marker)
    {
        auto* button = dynamic_cast<cButtonBase*>(box->FindByMarker(marker));
        ASSERT_NE(button, nullptr) << marker;
        button->Click();
    }
    static std::string Text(cSceneObject* box, const char* marker)
    {
        return box->FindByMarker(marker)->GetProperties().GetString("text");
    }

    // Lives until the fixture is destroyed, which is after TearDown has removed the container that
    // reads from it.
    TempFolder mFolder;
    std::string mAdded;
    platform::ScriptedInputSource* mSource = nullptr;
    std::vector<std::string> mAnswers;
};

} // namespace

TEST_F(MessageBoxTest, YesNoBoxAnswersByKeyOrButtonAndOnlyOnce)
{
    MakeBoxes();
    cYesNoWindow* box = GetYesNoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), mScene->GetCamera());
    // The description gives no sort value, so the 100 was set while the box was made.
    EXPECT_EQ(box->FindByMarker("yes")->GetSort(), 100);
    EXPECT_FALSE(box->IsVisible());

    ShowYesNoBox(u"Quit\u00e9?", u"Sure", Note("yes"), Note("no"));
    EXPECT_EQ(GetCurrentMessageBox(), box);
    EXPECT_TRUE(IsMessageBoxShown());
    EXPECT_EQ(mScene->GetInputOwner(), box);
    // Titles go in as UTF-16 and are stored as UTF-8: U+00E9 becomes the two bytes C3 A9.
    EXPECT_EQ(Text(box, "title"), "Quit\xc3\xa9?");
    EXPECT_EQ(Text(box, "message"), "Sure");
    mScene->Update(0.1f); // no clips: working

    // Both keys in one frame: Escape wins.
    Press({platform::key::kEscape, platform::key::kEnter});
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"no"}));
    EXPECT_EQ(box->GetState(), cWindow::kDisappearing);
    // Input is given back as soon as the box starts to leave, while it is still visible.
    EXPECT_EQ(mScene->GetInputOwner(), nullptr);
    // Leaving, it answers nothing more, by key or by button.
    Press({platform::key::kEnter});
    Click(box, "yes");
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"no"}));
    mScene->Update(0.1f);
    EXPECT_FALSE(box->IsVisible());

    ShowYesNoBox(u"Again", u"", Note("yes"), Note("no"));
    // No update has run since the show, so the box must answer while it is still appearing. Keypad
    // Enter counts as yes, just as Enter does.
    Press({platform::key::kKeypadEnter});
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"no", "yes"}));
    mScene->Update(0.1f);

    ShowYesNoBox(u"Click", u"", Note("yes"), Note("no"));
    Click(box, "no");
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"no", "yes", "no"}));
}

TEST_F(MessageBoxTest, OneBoxAtATime)
{
    MakeBoxes();
    ShowYesNoBox(u"First", u"", Note("yes"), Note("no"));
    // A request made while another box is up is dropped, not queued, and its handler is never
    // called.
    ShowOkBox(u"Dropped", u"", Note("ok"));
    EXPECT_EQ(GetCurrentMessageBox(), GetYesNoBox());
    EXPECT_FALSE(GetOkBox()->IsVisible());

    // Once the first one is leaving, another may come although it is still
    // visible.
    GetYesNoBox()->Hide();
    EXPECT_TRUE(GetYesNoBox()->IsVisible());
    ShowOkBox(u"Second", u"Line", Note("ok"));
    EXPECT_EQ(GetCurrentMessageBox(), GetOkBox());
    EXPECT_EQ(Text(GetOkBox(), "message"), "Line");
    mScene->Update(0.1f);
    // An OK box has a single answer, so Escape gives it too.
    Press({platform::key::kEscape});
    // Hiding the yes/no box called neither of its handlers, so ok is the only entry.
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"ok"}));

    // Closing a box that is already leaving does nothing.
    ShowOkBox(u"Third", u"", cFunctorRef());
    CloseMessageBox();
    EXPECT_EQ(GetOkBox()->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(GetCurrentMessageBox(), nullptr);
    CloseMessageBox();
    EXPECT_EQ(GetOkBox()->GetState(), cWindow::kDisappearing);
}

TEST_F(MessageBoxTest, WithoutAYesNoDescriptionTheAnswerIsYes)
{
    MakeBoxes(false);
    EXPECT_EQ(GetYesNoBox(), nullptr);
    ShowOkBox(u"Shown", u"", cFunctorRef());
    // With no box to ask through, the yes handler runs inside this call. The OK box that is
    // already up neither prevents that nor stops being the current box.
    ShowYesNoBox(u"Quit?", u"", Note("yes"), Note("no"));
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"yes"}));
    EXPECT_EQ(GetCurrentMessageBox(), GetOkBox());
}

TEST_F(MessageBoxTest, TextEntryBoxFollowsItsTrimmedText)
{
    MakeBoxes();
    cTextEntryWindow* box = GetTextEntryBox();
    ASSERT_NE(box, nullptr);
    cSceneObject* ok = box->FindByMarker("ok");
    cSceneObject* field = box->FindByMarker("edit_field");

    ShowTextEntryBox(u"Name", u"Who?", u"   ", Note("accept"), Note("close"));
    // The three spaces trim to nothing, and an empty name may not be accepted by button or by
    // Enter.
    EXPECT_FALSE(ok->IsEnabled());
    mScene->Update(0.1f);
    Press({platform::key::kEnter});
    EXPECT_TRUE(mAnswers.empty());
    EXPECT_TRUE(box->IsShown());

    // Typing: the edit box raises on_change for its new text.
    ASSERT_NE(dynamic_cast<cEditbox*>(field), nullptr);
    field->GetProperties().SetString("text", " Anna\t ");
    // Spaces and tabs are trimmed at both ends when the text is read, and what is left decides
    // whether ok is enabled.
    EXPECT_EQ(GetTextEntryText(), u"Anna");
    EXPECT_TRUE(ok->IsEnabled());
    // Disabled above the button counts too.
    box->SetEnabled(false);
    Press({platform::key::kEnter});
    EXPECT_TRUE(mAnswers.empty());
    box->SetEnabled(true);
    Press({platform::key::kEnter});
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"accept"}));
    mScene->Update(0.1f);

    ShowTextEntryBox(u"Name", u"", u"Bob", Note("accept"), Note("close"));
    // The starting text goes into the field at once, so the box can be answered without typing.
    EXPECT_EQ(GetTextEntryText(), u"Bob");
    EXPECT_EQ(field->GetProperties().GetString("text"), "Bob");
    Click(box, "cancel");
    EXPECT_EQ(mAnswers, (std::vector<std::string>{"accept", "close"}));
}

// Escape answers as the cancel button does, and only while that button
// could be clicked: a prompt without one stays until it is answered.
TEST_F(MessageBoxTest, TextEntryBoxClosesOnEscapeAsItsCancelButtonDoes)
{
    MakeBoxes();
    cTextEntryWindow* box = GetTextEntryBox();
    ASSERT_NE(box, nullptr);
    cSceneObject* cancel = box->FindByMarker("cancel");
    // Each row sets the cancel button, holds its keys together in one frame and lists the answers
    // expected. In the second row Escape wins and Enter adds nothing. In the last row the hidden
    // cancel button makes Escape count for nothing, so the Enter of the same frame gets through as
    // accept.
    const struct {
        bool cancelShown, cancelEnabled;
        std::initializer_list<uint8_t> keys;
        std::vector<std::string> answers;
    } cases[] = {
        {true, true, {platform::key::kEscape}, {"close"}},
        {true, true, {platform::key::kEscape, platform::key::kEnter}, {"close"}},
        {false, true, {platform::key::kEscape}, {}},
        {true, false, {platform::key::kEscape}, {}},
        {false, true, {platform::key::kEscape, platform::key::kEnter}, {"accept"}},
    };
    for (const auto& c : cases) {
        mAnswers.clear();
        cancel->SetVisible(c.cancelShown);
        cancel->SetEnabled(c.cancelEnabled);
        ShowTextEntryBox(u"Name", u"Who?", u"Anna", Note("accept"), Note("close"));
        mScene->Update(0.1f);
        Press(c.keys);
        EXPECT_EQ(mAnswers, c.answers) << c.cancelShown << c.cancelEnabled << c.keys.size();
        // No answer means that the prompt is still waiting.
        EXPECT_EQ(box->IsShown(), c.answers.empty());
        // A prompt left open would cause the next row's request to be dropped, so it is answered
        // here. The extra accept does no harm, as mAnswers is cleared at the start of each row.
        if (box->IsShown())
            Click(box, "ok");
        mScene->Update(0.1f);
    }
}

TEST_F(MessageBoxTest, WindowSequenceShowsItsWindowsInTurn)
{
    MakeBoxes();
    auto* sequence = new cMainMenuBase(cNameId("logos"), mRoot);
    EXPECT_EQ(sequence->GetParent(), nullptr);
    mScene->FlushQueue();
    EXPECT_EQ(sequence->GetParent(), mRoot);
    // The name without a description adds nothing, so four calls queue three windows.
    for (const char* name : {"logo_a", "no_such_logo", "logo_b", "logo_c"})
        sequence->OpenWindow(cNameId(name));
    ASSERT_EQ(sequence->GetQueue().size(), 3u);
    // Taken now because the queue loses its front entry as the sequence moves on. The first window
    // is deleted later in the test, and its pointer must not be used after that.
    cWindow* a = sequence->GetQueue()[0];
    cWindow* b = sequence->GetQueue()[1];
    cWindow* c = sequence->GetQueue()[2];
    EXPECT_NE(a->FindByMarker("part"), nullptr);
    int ended = 0;
    sequence->SetEventHandler(cNameId("on_main_menu"), MakeHandler([&](cSceneObject* s) {
                                  EXPECT_EQ(s, sequence);
                                  ++ended;
                              }));

    sequence->Show();
    // The sequence itself has nothing to appear with and works at once, while its first window is
    // still appearing.
    EXPECT_EQ(sequence->GetState(), cWindow::kWorking);
    EXPECT_EQ(a->GetState(), cWindow::kAppearing);
    mScene->Update(0.1f);
    EXPECT_EQ(a->GetState(), cWindow::kWorking);

    // A fresh click skips the logo; the next appears in the same update.
    mSource->SetButton(0, true);
    Frame();
    mScene->DispatchInput();
    mSource->SetButton(0, false);
    Frame();
    EXPECT_EQ(a->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(b->GetState(), cWindow::kHidden);
    // The sequence moves on in its update, not in the click, and it needs no time to pass for
    // that.
    mScene->Update(0.0f);
    EXPECT_EQ(b->GetState(), cWindow::kAppearing);
    EXPECT_EQ(sequence->GetQueue().size(), 2u);
    mScene->Update(0.1f); // a deleted, b working
    // The two children left are the second and third windows.
    EXPECT_EQ(sequence->GetChildList().GetCount(), 2u);

    // A message box holds the sequence.
    ShowOkBox(u"Wait", u"", cFunctorRef());
    // This window leaves during the next updates, but the third one must not start while the OK
    // box is up.
    b->Hide();
    mScene->Update(0.1f);
    mScene->Update(0.1f);
    EXPECT_EQ(c->GetState(), cWindow::kHidden);
    CloseMessageBox();
    // A box that is leaving no longer holds the sequence, so a single update brings the next
    // window.
    mScene->Update(0.1f);
    EXPECT_EQ(c->GetState(), cWindow::kAppearing);

    c->Hide();
    // Hiding the last window does not end the sequence by itself. The next update finds none left,
    // raises on_main_menu and starts to leave.
    EXPECT_EQ(ended, 0);
    mScene->Update(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sequence->GetState(), cWindow::kDisappearing);
    bool deleted = false;
    // The deletion is watched through the event, since the pointer can't be asked once the object
    // is gone.
    sequence->SetEventHandler(kNameOnDelete, MakeHandler([&](cSceneObject*) { deleted = true; }));
    mScene->Update(0.1f);
    mScene->Update(0.1f);
    EXPECT_TRUE(deleted);
}

TEST_F(MessageBoxTest, EmptyWindowSequenceEndsInItsShow)
{
    auto* sequence = new cMainMenuBase(cNameId("empty"), mRoot);
    mScene->FlushQueue();
    int ended = 0;
    // Set before Show, because an empty sequence raises the event inside that call, without
    // waiting for an update.
    sequence->SetEventHandler(cNameId("on_main_menu"), MakeHandler([&](cSceneObject*) { ++ended; }));
    sequence->Show();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sequence->GetState(), cWindow::kDisappearing);
    sequence->Hide(); // already leaving: nothing
    EXPECT_EQ(ended, 1);
}
