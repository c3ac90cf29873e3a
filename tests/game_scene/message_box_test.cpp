#include "game_scene/source/message_box.h"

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

std::string Description(const std::string& name, const std::vector<std::string>& markers)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resource name=\"" + name +
                       "\" type=\"resource_scene\">\n";
    for (const std::string& marker : markers)
        text += "\t<object name=\"part_" + marker + "\" marker=\"" + marker + "\"/>\n";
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
        source = static_cast<platform::ScriptedInputSource*>(cWin32Input::GetInstance()->GetSource());
        Frame();
    }
    void TearDown() override
    {
        source->ReleaseAllKeys();
        source->SetButton(0, false);
        Frame();
        Frame();
        if (!added.empty())
            cResourceManager::Acquire()->RemoveContainer(added);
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
        if (withYesNo)
            files["window_yn"] = {"title", "message", "yes", "no"};
        for (const auto& [name, markers] : files)
            WriteWholeFile(folder.File(name + ".resource"), Description(name, markers));
        ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(folder.Str()));
        added = folder.Str();
        CreateMessageBoxes();
        scene->FlushQueue();
    }
    void Frame() { cWin32Input::GetInstance()->Update(0.0f); }
    // One frame with these keys held (released again afterwards).
    void Press(std::initializer_list<uint8_t> keys)
    {
        for (uint8_t key : keys)
            source->SetKey(key, true);
        Frame();
        scene->DispatchInput();
        source->ReleaseAllKeys();
        Frame();
    }
    cFunctorRef Note(const char* what)
    {
        return MakeHandler([this, what](cSceneObject* argument) {
            answers.push_back(what);
            EXPECT_EQ(argument, nullptr);
        });
    }
    static std::string Text(cSceneObject* box, const char* marker)
    {
        return box->FindByMarker(marker)->GetProperties().GetString("text");
    }

    TempFolder folder;
    std::string added;
    platform::ScriptedInputSource* source = nullptr;
    std::vector<std::string> answers;
};

} // namespace

TEST_F(MessageBoxTest, YesNoBoxAnswersByKeyOrButtonAndOnlyOnce)
{
    MakeBoxes();
    cYesNoWindow* box = GetYesNoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), scene->GetCamera());
    EXPECT_EQ(box->FindByMarker("yes")->GetSort(), 100);
    EXPECT_FALSE(box->IsVisible());

    ShowYesNoBox(u"Quit\u00e9?", u"Sure", Note("yes"), Note("no"));
    EXPECT_EQ(GetCurrentMessageBox(), box);
    EXPECT_TRUE(IsMessageBoxShown());
    EXPECT_EQ(scene->GetInputOwner(), box);
    EXPECT_EQ(Text(box, "title"), "Quit\xc3\xa9?");
    EXPECT_EQ(Text(box, "message"), "Sure");
    scene->Update(0.1f); // no clips: working

    // Both keys in one frame: Escape wins.
    Press({platform::key::kEscape, platform::key::kEnter});
    EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
    EXPECT_EQ(box->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(scene->GetInputOwner(), nullptr);
    // Leaving, it answers nothing more, by key or by button.
    Press({platform::key::kEnter});
    box->FindByMarker("yes")->FireEvent(cNameId("on_click"));
    EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
    scene->Update(0.1f);
    EXPECT_FALSE(box->IsVisible());

    ShowYesNoBox(u"Again", u"", Note("yes"), Note("no"));
    Press({platform::key::kKeypadEnter});
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "yes"}));
    scene->Update(0.1f);

    ShowYesNoBox(u"Click", u"", Note("yes"), Note("no"));
    box->FindByMarker("no")->FireEvent(cNameId("on_click"));
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "yes", "no"}));
}

TEST_F(MessageBoxTest, OneBoxAtATime)
{
    MakeBoxes();
    ShowYesNoBox(u"First", u"", Note("yes"), Note("no"));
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
    scene->Update(0.1f);
    Press({platform::key::kEscape});
    EXPECT_EQ(answers, (std::vector<std::string>{"ok"}));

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
    ShowYesNoBox(u"Quit?", u"", Note("yes"), Note("no"));
    EXPECT_EQ(answers, (std::vector<std::string>{"yes"}));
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
    EXPECT_FALSE(ok->IsEnabled());
    scene->Update(0.1f);
    Press({platform::key::kEnter});
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(box->IsShown());

    // Typing: the edit box writes its text and raises on_change.
    field->GetProperties().SetString("text", " Anna\t ");
    field->FireEvent(cNameId("on_change"));
    EXPECT_EQ(GetTextEntryText(), u"Anna");
    EXPECT_TRUE(ok->IsEnabled());
    // Disabled above the button counts too.
    box->SetEnabled(false);
    Press({platform::key::kEnter});
    EXPECT_TRUE(answers.empty());
    box->SetEnabled(true);
    Press({platform::key::kEnter});
    EXPECT_EQ(answers, (std::vector<std::string>{"accept"}));
    scene->Update(0.1f);

    ShowTextEntryBox(u"Name", u"", u"Bob", Note("accept"), Note("close"));
    EXPECT_EQ(GetTextEntryText(), u"Bob");
    EXPECT_EQ(field->GetProperties().GetString("text"), "Bob");
    box->FindByMarker("cancel")->FireEvent(cNameId("on_click"));
    EXPECT_EQ(answers, (std::vector<std::string>{"accept", "close"}));
}

TEST_F(MessageBoxTest, WindowSequenceShowsItsWindowsInTurn)
{
    MakeBoxes();
    auto* sequence = new cMainMenuBase(cNameId("logos"), root);
    EXPECT_EQ(sequence->GetParent(), nullptr);
    scene->FlushQueue();
    EXPECT_EQ(sequence->GetParent(), root);
    for (const char* name : {"logo_a", "no_such_logo", "logo_b", "logo_c"})
        sequence->OpenWindow(cNameId(name));
    ASSERT_EQ(sequence->GetQueue().size(), 3u);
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
    EXPECT_EQ(sequence->GetState(), cWindow::kWorking);
    EXPECT_EQ(a->GetState(), cWindow::kAppearing);
    scene->Update(0.1f);
    EXPECT_EQ(a->GetState(), cWindow::kWorking);

    // A fresh click skips the logo; the next appears in the same update.
    source->SetButton(0, true);
    Frame();
    scene->DispatchInput();
    source->SetButton(0, false);
    Frame();
    EXPECT_EQ(a->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(b->GetState(), cWindow::kHidden);
    scene->Update(0.0f);
    EXPECT_EQ(b->GetState(), cWindow::kAppearing);
    EXPECT_EQ(sequence->GetQueue().size(), 2u);
    scene->Update(0.1f); // a deleted, b working
    EXPECT_EQ(sequence->GetChildList().GetCount(), 2u);

    // A message box holds the sequence.
    ShowOkBox(u"Wait", u"", cFunctorRef());
    b->Hide();
    scene->Update(0.1f);
    scene->Update(0.1f);
    EXPECT_EQ(c->GetState(), cWindow::kHidden);
    CloseMessageBox();
    scene->Update(0.1f);
    EXPECT_EQ(c->GetState(), cWindow::kAppearing);

    c->Hide();
    EXPECT_EQ(ended, 0);
    scene->Update(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sequence->GetState(), cWindow::kDisappearing);
    bool deleted = false;
    sequence->SetEventHandler(kNameOnDelete, MakeHandler([&](cSceneObject*) { deleted = true; }));
    scene->Update(0.1f);
    scene->Update(0.1f);
    EXPECT_TRUE(deleted);
}

TEST_F(MessageBoxTest, EmptyWindowSequenceEndsInItsShow)
{
    auto* sequence = new cMainMenuBase(cNameId("empty"), root);
    scene->FlushQueue();
    int ended = 0;
    sequence->SetEventHandler(cNameId("on_main_menu"), MakeHandler([&](cSceneObject*) { ++ended; }));
    sequence->Show();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sequence->GetState(), cWindow::kDisappearing);
    sequence->Hide(); // already leaving: nothing
    EXPECT_EQ(ended, 1);
}
