/*
 * Drives the main menu window through scripted keys and clicks: how buttons reach the menu, the
 * name prompt of a first start, the welcome line, the cheat field, the report of a damaged profile
 * list and the shared window sound. The fixture sets texts and scene descriptions before a menu is
 * made, since the menu and its two inner windows are built from them. A test then clicks parts
 * found by marker, or calls Step to run input and update together. Results are read from the menu,
 * the message boxes and the profile manager alike.
 */
#include "game_scene/source/main_menu_window.h"

#include "basic/source/win32/win32_data.h"
#include "game_scene/source/editbox.h"
#include "game_scene/source/options_window.h"
#include "game_scene/source/profile_window.h"
#include "platform/input/key_codes.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "screen_fixture.h"

namespace {

// A game's menu: its own start button.
class cGameMenu : public cMainMenuWindow {
public:
    using cMainMenuWindow::cMainMenuWindow;
    // Counts instead of starting a game, so a test can tell that the base menu's button handling
    // came through the virtual call, and how often.
    void OnStart(cSceneObject*) override { ++starts; }
    int starts = 0;
};

class MainMenuWindowTest : public ProfileScreenTest {
protected:
    void SetUp() override
    {
        ProfileScreenTest::SetUp();
        SetText("profile1", u"Welcome, ");
        SetText("profile2", u"!");
        // The one-letter names don't matter to the tests. The markers do, because parts are looked
        // up by them.
        Describe("main_menu", "<button name=\"s\" marker=\"start\"/><button name=\"o\" marker=\"options\"/>"
                              "<button name=\"x\" marker=\"exit\"/><button name=\"p\" marker=\"profile\"/>"
                              "<object name=\"w\" marker=\"welcome\"/>");
        Describe("window_options", "<button name=\"ok_button\" marker=\"ok\"/>");
        Describe("window_profile", "<object name=\"list\" marker=\"profile\"><button name=\"user_text_0\"/></object>");
    }
    cGameMenu* Make() { return new cGameMenu(cNameId("main_menu"), mRoot); }
    // One frame of the game: input, then the update.
    void Step(cGameMenu* menu)
    {
        Frame();
        mScene->DispatchInput();
        menu->Update(0.016f);
    }
    // Holds the key for one step and releases it for another, so a second call with the same key
    // is a new press and not a key still held. The cheat test presses F10 twice this way.
    void Key(uint8_t key, cGameMenu* menu)
    {
        mInput->SetKey(key, true);
        Step(menu);
        mInput->SetKey(key, false);
        Step(menu);
    }
};

} // namespace

TEST_F(MainMenuWindowTest, TheButtonsReachTheMenuThroughItsVirtualOperations)
{
    ASSERT_TRUE(mProfiles->CreateProfile(u"Anna"));
    cGameMenu* menu = Make();
    EXPECT_EQ(menu->GetOptionsWindow()->GetParent(), menu);
    EXPECT_EQ(menu->GetProfileWindow()->GetName(), cNameId("window_profile"));
    // The menu has not been shown or stepped, so what follows depends on the clicks alone.
    Click(menu->FindByMarker("start"));
    EXPECT_EQ(menu->starts, 1);
    Click(menu->FindByMarker("options"));
    EXPECT_TRUE(menu->GetOptionsWindow()->IsShown());
    Click(menu->FindByMarker("profile"));
    EXPECT_TRUE(menu->GetProfileWindow()->IsShown());
    Click(menu->FindByMarker("exit"));
    EXPECT_TRUE(GetYesNoBox()->IsShown()) << "exit asks first";
}

TEST_F(MainMenuWindowTest, AFirstStartAsksForAProfileAndTheWelcomeNamesIt)
{
    cGameMenu* menu = Make();
    menu->Show();
    EXPECT_FALSE(GetTextEntryBox()->IsShown()) << "asked once the menu works";
    // One step takes the menu from appearing to working, and the prompt opens in that same step.
    Step(menu);
    ASSERT_EQ(menu->GetState(), cWindow::kWorking);
    ASSERT_TRUE(GetTextEntryBox()->IsShown());

    // Closing the prompt with nothing typed still leaves a current profile, under the default name
    // Player.
    GetTextEntryBox()->OnClose();
    EXPECT_EQ(Current(), "Player");
    Step(menu);
    // The line is profile1, the name and profile2 joined: "Welcome, " + "Player" + "!".
    EXPECT_EQ(PartText(menu, "welcome"), "Welcome, Player!");

    // A rename shows in the next update.
    ASSERT_TRUE(mProfiles->RenameProfile(u"Player", u"Anna"));
    Step(menu);
    EXPECT_EQ(PartText(menu, "welcome"), "Welcome, Anna!");
}

TEST_F(MainMenuWindowTest, ThePromptComesBackWhileNoProfileExists)
{
    cGameMenu* menu = Make();
    menu->Show();
    Step(menu);
    ASSERT_TRUE(GetTextEntryBox()->IsShown());
    // The prompt gone without an answer (as when another box took over).
    GetTextEntryBox()->SetState(cWindow::kHidden);
    // Setting the state directly went past OnClose, so no default profile was made. The update
    // still finds none and asks again.
    Step(menu);
    EXPECT_TRUE(GetTextEntryBox()->IsShown());
}

TEST_F(MainMenuWindowTest, TheCheatFieldTurnsCheatModeOnForTheRun)
{
    // Cheat mode announces itself in the window title, so there must be a window to read it from.
    cWin32Data::GetInstance()->AttachWindow(std::make_unique<platform::HeadlessWindow>(),
                                            std::make_unique<platform::ScriptedEventSource>());
    // Without a profile the first step would open the name prompt over the menu.
    ASSERT_TRUE(mProfiles->CreateProfile(u"Anna"));
    cGameMenu* menu = Make();
    menu->Show();
    Step(menu);

    Key(platform::key::kEnter, menu);
    EXPECT_EQ(menu->GetCheatField(), nullptr) << "Enter without a field does nothing";
    Key(platform::key::kF10, menu);
    cSceneObject* field = menu->GetCheatField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetName(), cNameId("cheat"));
    Key(platform::key::kF10, menu);
    EXPECT_EQ(menu->GetCheatField(), field) << "one field only";

    EXPECT_FALSE(mProfiles->IsCheatMode());
    // The change of text alone switches the mode on. The Enter that follows only removes the
    // field.
    static_cast<cEditbox*>(field)->SetText("x");
    EXPECT_TRUE(mProfiles->IsCheatMode());
    EXPECT_EQ(cWin32Data::GetInstance()->GetWindow()->Title(), "cheat mode enabled");

    Key(platform::key::kEnter, menu);
    EXPECT_EQ(menu->GetCheatField(), nullptr);
    EXPECT_TRUE(mProfiles->IsCheatMode());
    ASSERT_TRUE(mProfiles->CreateProfile(u"Bob"));
    EXPECT_TRUE(mProfiles->IsCheatMode()) << "across profile changes";
}

TEST_F(MainMenuWindowTest, ShowingClosesABoxAndReportsADamagedListOnce)
{
    SetText("profile_corrupted_title", u"Damaged");
    SetText("profile_corrupted_message", u"removed");
    SetText("profile_list_rebuilt_message", u"rebuilt");
    ASSERT_TRUE(mProfiles->CreateProfile(u"Anna"));
    // The save has to be on disk, because Anna is rebuilt from it once the list is damaged.
    ASSERT_TRUE(mProfiles->GetCurrentData()->Save());
    cGameMenu* menu = Make();
    ShowOkBox(u"hello", u"there", cFunctorRef());
    menu->Show();
    EXPECT_FALSE(GetOkBox()->IsShown());

    // A list whose byte sum fails reads as damaged at the next start.
    menu->SetState(cWindow::kHidden);
    const std::string list = (mUser.Path() / "quillbox" / "Copperfen_Manor" / "profile_desc.info").string();
    std::string bytes = ReadWholeFile(list);
    // Flipping one bit is sure to change the byte whatever its value, while the file keeps its
    // length.
    bytes.back() ^= 1;
    WriteWholeFile(list, bytes);
    std::filesystem::remove(mUser.Path() / "quillbox" / "Copperfen_Manor" / cProfileManager::kDescriptionCopyFile);
    StartProfiles();
    ASSERT_TRUE(mProfiles->IsDescriptionCorrupted());
    menu->Show();
    EXPECT_TRUE(GetOkBox()->IsShown());
    EXPECT_EQ(PartText(GetOkBox(), "title"), "Damaged");
    EXPECT_EQ(PartText(GetOkBox(), "message"), "rebuilt") << "no player was removed";
    // Showing the report clears the mark, which is why the last Show in this test stays silent.
    EXPECT_FALSE(mProfiles->IsDescriptionCorrupted());
    // The report deletes no player: the one rebuilt from its save stays.
    EXPECT_EQ(mProfiles->GetProfiles().size(), 1u);
    EXPECT_NE(mProfiles->GetCurrentData(), nullptr);

    GetOkBox()->SetState(cWindow::kHidden);
    menu->SetState(cWindow::kHidden);
    menu->Show();
    EXPECT_FALSE(GetOkBox()->IsShown()) << "reported once";
}

TEST_F(MainMenuWindowTest, TheWindowSoundNameReachesBothWindows)
{
    // Declared outside the block while the menu is deleted inside it, so the windows are gone
    // before the sound is.
    sound_test::TestSound click("menu_click", sound_test::PatternWav(100));
    {
        cGameMenu* menu = Make();
        menu->SetWindowSoundName("menu_click");
        EXPECT_EQ(menu->GetWindowSoundName(), "menu_click");
        EXPECT_EQ(menu->GetWindowSound().Get(), click.Resource());
        EXPECT_EQ(menu->GetOptionsWindow()->GetWindowSound().Get(), click.Resource());
        EXPECT_EQ(menu->GetProfileWindow()->GetWindowSound().Get(), click.Resource());
        delete menu;
    }
}
