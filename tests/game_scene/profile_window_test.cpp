/*
 * Drives the profile window against a live profile manager and checks rows, current profile,
 * events and save files. Most tests create profiles through the manager, build the window with
 * Make, then press its buttons and answer the name, yes/no and message boxes. Those boxes come
 * from global getters rather than from the window, so a test that goes through several prompts
 * hides them in between. Changes made directly on the manager reach the rows through RefreshList,
 * while changes made through the window are expected to show without it.
 */
#include "game_scene/source/profile_window.h"

#include "screen_fixture.h"

namespace {

// The gap after user_text_3 is deliberate: rows are looked up by consecutive number, so
// user_text_5 is not taken and the window ends up with four rows.
const char* const kProfileScreen = "<object name=\"list\" marker=\"profile\">"
                                   "<button name=\"user_text_0\"/><button name=\"user_text_1\"/>"
                                   "<button name=\"user_text_2\"/><button name=\"user_text_3\"/>"
                                   "<button name=\"user_text_5\"/></object>"
                                   "<button name=\"create_button\" marker=\"create\"/>"
                                   "<button name=\"delete_button\" marker=\"delete\"/>"
                                   "<button name=\"edit_button\" marker=\"edit\"/>"
                                   "<button name=\"ok_button\" marker=\"ok\"/>";

class ProfileWindowTest : public ProfileScreenTest {
protected:
    // The description is registered under the same name the constructor is given, so it has to
    // come first. The handlers are attached after construction; an event fired by the constructor
    // itself would not be recorded.
    cProfileWindow* Make()
    {
        Describe("window_profile", kProfileScreen);
        auto* window = new cProfileWindow(cNameId("window_profile"), mRoot);
        window->SetEventHandler(cNameId("on_create_new"), MakeHandler([this](cSceneObject*) { mEvents += "new "; }));
        window->SetEventHandler(cNameId("on_select"), MakeHandler([this](cSceneObject*) { mEvents += "select "; }));
        return window;
    }
    static std::string Row(cSceneObject* row, const char* property)
    {
        return row->GetProperties().Find(property).ToString();
    }
    // The prompt, answered as the player types and presses ok.
    static void Enter(const std::u16string& text)
    {
        // A failed ASSERT here returns from Enter but not from the calling test, which goes on
        // with its next line.
        ASSERT_TRUE(GetTextEntryBox()->IsShown());
        GetTextEntryBox()->SetEntryText(text);
        GetTextEntryBox()->OnAccept();
    }
    // Sets the state directly instead of answering the boxes, so a later IsShown check speaks for
    // the step that follows and not for an earlier prompt.
    void HideBoxes()
    {
        for (cWindow* box : {static_cast<cWindow*>(GetOkBox()), static_cast<cWindow*>(GetYesNoBox()),
                             static_cast<cWindow*>(GetTextEntryBox())})
            box->SetState(cWindow::kHidden);
    }

    // Handlers append a word and a space, so one string comparison checks both the number of
    // events and their order.
    std::string mEvents;
};

} // namespace

TEST_F(ProfileWindowTest, RowsFollowTheProfilesAndCreateNeedsAFreeRow)
{
    // Created out of order on purpose: the list is sorted by name, so Anna, Cleo and Dora land in
    // rows 0, 1 and 2, and row 3 stays empty.
    for (const char16_t* name : {u"Dora", u"Anna", u"Cleo"})
        ASSERT_TRUE(mProfiles->CreateProfile(name));
    mProfiles->SelectProfile(u"Anna");
    cProfileWindow* window = Make();
    ASSERT_EQ(window->GetRows().size(), 4u) << "rows are numbered from 0 until one is missing";
    window->Show();

    const auto& rows = window->GetRows();
    EXPECT_EQ(Row(rows[0], "text"), "Anna");
    EXPECT_EQ(Row(rows[1], "id"), "Cleo");
    EXPECT_EQ(Row(rows[0], "menu_select"), "true");
    EXPECT_TRUE(rows[2]->IsEnabled());
    EXPECT_EQ(Row(rows[3], "text"), "");
    EXPECT_FALSE(rows[3]->IsEnabled());
    EXPECT_TRUE(window->GetCreateButton()->IsEnabled());

    // Choosing a row makes it current, and only it shows as chosen.
    Click(rows[2]);
    EXPECT_EQ(Current(), "Dora");
    EXPECT_EQ(mEvents, "select ");
    window->RefreshList();
    EXPECT_EQ(Row(rows[2], "menu_select"), "true");
    EXPECT_EQ(Row(rows[0], "menu_select"), "false");

    // Bob is added behind the window's back, hence the explicit refresh. He also becomes the
    // current profile, so the delete button below removes him and not Dora.
    ASSERT_TRUE(mProfiles->CreateProfile(u"Bob"));
    window->RefreshList();
    EXPECT_FALSE(window->GetCreateButton()->IsEnabled()) << "four rows, four profiles";
    Click(window->FindByMarker("delete"));
    ASSERT_TRUE(GetYesNoBox()->IsShown());
    GetYesNoBox()->OnYes();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Cleo", "Dora"}));
    EXPECT_TRUE(window->GetCreateButton()->IsEnabled());
}

TEST_F(ProfileWindowTest, CreatingThroughThePromptAndItsRefusals)
{
    SetText("empty_name_title", u"Empty");
    SetText("exists", u"Taken");
    cProfileWindow* window = Make();
    window->OpenCreatePrompt();
    EXPECT_EQ(mEvents, "select ");

    // A blank name with no profile yet: the report, then the prompt again.
    Enter(u"   ");
    ASSERT_TRUE(GetOkBox()->IsShown());
    EXPECT_EQ(PartText(GetOkBox(), "title"), "Empty");
    GetOkBox()->OnOk();
    Enter(u" Anna ");
    EXPECT_EQ(Current(), "Anna");
    // The first "select" comes from opening the prompt, the second from its reopening after the
    // blank name was refused, and "new" from accepting Anna. The spaces around the name are
    // trimmed.
    EXPECT_EQ(mEvents, "select select new ");

    // Taken while a profile exists: reported, no new prompt.
    HideBoxes();
    window->OpenCreatePrompt();
    Enter(u"Anna");
    EXPECT_EQ(PartText(GetOkBox(), "message"), "Taken");
    GetOkBox()->OnOk();
    EXPECT_FALSE(GetTextEntryBox()->IsShown());
}

TEST_F(ProfileWindowTest, CancellingTheFirstPromptMakesTheDefaultPlayer)
{
    cProfileWindow* window = Make();
    window->OpenCreatePrompt();
    GetTextEntryBox()->OnClose();
    // No default_player text is set yet, so the built-in name is used.
    EXPECT_EQ(Current(), "Player");
    EXPECT_EQ(mEvents, "select new ");

    // With a profile, cancelling changes nothing; the text table names the
    // default player.
    HideBoxes();
    SetText("default_player", u"Guest");
    window->OpenCreatePrompt();
    GetTextEntryBox()->OnClose();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player"}));
    // Deleting through the manager empties the list without opening a prompt; the next cancel then
    // has to create a player again, this time with the name from the text table.
    ASSERT_TRUE(mProfiles->DeleteProfile(u"Player"));
    HideBoxes();
    window->OpenCreatePrompt();
    GetTextEntryBox()->OnClose();
    EXPECT_EQ(Current(), "Guest");
}

TEST_F(ProfileWindowTest, RenameKeepsAnUnchangedNameAndRefusesATakenOne)
{
    SetText("already_exists_title", u"Exists");
    ASSERT_TRUE(mProfiles->CreateProfile(u"Bob"));
    // Anna is created last and is therefore current, which makes her the one the edit button
    // renames.
    ASSERT_TRUE(mProfiles->CreateProfile(u"Anna"));
    cProfileWindow* window = Make();
    window->Show();

    Click(window->FindByMarker("edit"));
    ASSERT_TRUE(GetTextEntryBox()->IsShown());
    EXPECT_EQ(GetTextEntryText(), u"Anna") << "the prompt starts with the current name";
    // Accepting the untouched text must not be reported as a taken name, although Anna is in the
    // list.
    GetTextEntryBox()->OnAccept();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_FALSE(GetOkBox()->IsShown());

    HideBoxes();
    Click(window->FindByMarker("edit"));
    Enter(u"Bob");
    EXPECT_EQ(PartText(GetOkBox(), "title"), "Exists");

    HideBoxes();
    Click(window->FindByMarker("edit"));
    Enter(u"Cleo");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob", "Cleo"}));
    EXPECT_EQ(Current(), "Cleo");
    // The new name sorts after Bob, so the renamed profile moves from row 0 to row 1.
    EXPECT_EQ(Row(window->GetRows()[1], "text"), "Cleo");
    // The list on disk has the new name.
    StartProfiles();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob", "Cleo"}));
}

TEST_F(ProfileWindowTest, DeletingTheOnlyProfileOpensTheNamePrompt)
{
    ASSERT_TRUE(mProfiles->CreateProfile(u"Anna"));
    cProfileWindow* window = Make();
    window->OnDelete(window->FindByMarker("delete"));
    EXPECT_TRUE(GetYesNoBox()->IsShown());
    EXPECT_EQ(Names().size(), 1u) << "asked first";
    GetYesNoBox()->OnYes();
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(GetTextEntryBox()->IsShown());
    StartProfiles();
    EXPECT_TRUE(Names().empty()) << "the list was saved";
}

TEST_F(ProfileWindowTest, ChoosingAProfileWhoseSaveWasResetReportsAndDeletesIt)
{
    SetText("profile_corrupted_title", u"Damaged");
    ASSERT_TRUE(mProfiles->CreateProfile(u"Anna"));
    // Creating Bob second makes him current, so Anna's damaged file is read when row 0 is clicked.
    // Once she is removed, Bob is the neighbour that becomes current again.
    ASSERT_TRUE(mProfiles->CreateProfile(u"Bob"));
    Damage(u"Anna");
    cProfileWindow* window = Make();
    window->Show();
    Click(window->GetRows()[0]);
    EXPECT_TRUE(GetOkBox()->IsShown());
    EXPECT_EQ(PartText(GetOkBox(), "title"), "Damaged");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(Current(), "Bob");
    EXPECT_EQ(Row(window->GetRows()[0], "text"), "Bob");
    // The player goes; the bytes of their save stay beside the slot file.
    EXPECT_EQ(ReadWholeFile((SaveFolder() / "slot0.slot.bad").string()), "xx");
}

// When the damaged save cannot be copied aside (a folder where the copy
// goes), removing the player would delete it: the player stays, the file too.
TEST_F(ProfileWindowTest, APlayerWhoseDamagedSaveCannotBeCopiedAsideStays)
{
    ASSERT_TRUE(mProfiles->CreateProfile(u"Anna"));
    ASSERT_TRUE(mProfiles->CreateProfile(u"Bob"));
    Damage(u"Anna");
    // Anna was created first and owns slot0.slot. The inner folder keeps the blocking one
    // non-empty, so a plain remove cannot clear it out of the way.
    std::filesystem::create_directories(SaveFolder() / "slot0.slot.bad" / "inside");
    cProfileWindow* window = Make();
    window->Show();
    Click(window->GetRows()[0]);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(Current(), "Anna");
    EXPECT_EQ(ReadWholeFile((SaveFolder() / "slot0.slot").string()), "xx");
    // The bytes are compared before and after this call: first to show that choosing the player
    // left the file alone, then that the refused save did too.
    EXPECT_FALSE(mProfiles->GetCurrentData()->Save());
    EXPECT_EQ(ReadWholeFile((SaveFolder() / "slot0.slot").string()), "xx");
}
