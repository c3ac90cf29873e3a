/*
 * Clicks through the main menu's difficulty panel and the in-game menu, and checks what reaches
 * the game: whether it is playing, whether sparks are on, the hint recharge time and the stored
 * tutorial variable. The fixture writes small scenes holding just the buttons the tests press,
 * then opens the game on them. A click is an on_click event fired straight at a button, so no
 * mouse is involved. The last test lets the game's own loader build the menu instead of making it
 * directly.
 */
#include "game_windows_fixture.h"

#include "sources/dialogue/dialogue_manager.h"
#include "sources/menus/difficulty_menu.h"
#include "sources/menus/game_menu_window.h"
#include "tests/game_scene/scene_test_util.h"

#include <algorithm>
#include <memory>

using namespace windows_test;

namespace {

class GameMenusTest : public GameWindowsTest {
protected:
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        // The recharge time is a global that outlives the test, so TearDown puts the old value
        // back. 70 is the starting value here, which lets a test tell it from the 24 that easy
        // sets.
        mSavedRecharge = gHintRechargeTime;
        gHintRechargeTime = 70.0f;
        // The panel's parts have names but no markers, while the four main buttons have markers.
        // tick1 starts visible and tick2 hidden, which matches easy as the default.
        Scene("mainmenu", "<button name=\"s\" marker=\"start\"/><button name=\"o\" marker=\"options\"/>"
                          "<button name=\"x\" marker=\"exit\"/><button name=\"p\" marker=\"profile\"/>"
                          "<object name=\"difficulty\"><button name=\"easy\"/><button name=\"hard\"/>"
                          "<object name=\"tick1\"/><object name=\"tick2\" visible=\"false\"/>"
                          "<button name=\"ok\"/><button name=\"cancel\"/></object>");
        Scene("window_options", "<button name=\"ok_button\" marker=\"ok\"/>");
        Scene("window_profile", "<object name=\"list\" marker=\"profile\"><button name=\"user_text_0\"/></object>");
        Scene("window_gmenu", "<button name=\"back\" marker=\"mainmenu\"/><button name=\"o\" marker=\"ok\"/>");
        Scene("ann", "<object name=\"text\" marker=\"message\"/>");
        Write("dialog.xml", "<dialog><place name=\"room\"><talk name=\"hi\"><line name=\"ann\" text=\"Hi\"/>"
                            "</talk></place></dialog>");
        Open();
    }
    void TearDown() override
    {
        gHintRechargeTime = mSavedRecharge;
        GameWindowsTest::TearDown();
    }
    // The recorder goes on after Show, so it holds only clips played from then on. The caller
    // takes it off the panel again when done.
    cDifficultyMenu* MakeMenu()
    {
        auto* menu = new cDifficultyMenu(cNameId("mainmenu"), mScene->GetCamera());
        menu->Show();
        menu->GetDifficultyPanel()->GetControllers().Add(&mPanelClips);
        return menu;
    }
    static void Press(cSceneObject* menu, const char* part)
    {
        // The panel's parts by name first: the options window has an "ok" too.
        cSceneObject* panel = menu->FindChild("difficulty");
        // A menu without a panel, such as the in-game one, goes straight to the marker search. So
        // does "start", which is no part of the panel.
        cSceneObject* button = panel ? panel->FindChild(part) : nullptr;
        if (!button)
            button = menu->FindByMarker(part);
        ASSERT_NE(button, nullptr) << part;
        button->FireEvent(cNameId("on_click"));
    }
    // False as soon as one of the four is disabled. The menu must have all four markers, since the
    // search result is used unchecked.
    static bool ButtonsEnabled(cSceneObject* menu)
    {
        for (const char* marker : {"start", "options", "exit", "profile"})
            if (!menu->FindByMarker(marker)->IsEnabled())
                return false;
        return true;
    }
    std::string Tutorial() { return mStore->variables["global"]["tutorial"]; }

    cRecordingController mPanelClips;

private:
    float mSavedRecharge = 70.0f;
};

} // namespace

TEST_F(GameMenusTest, TheFirstStartOpensTheDifficultyPanelAndTheChoiceSetsTutorialRechargeAndSparks)
{
    // The third row shows that the last choice before ok wins. The fourth shows that cancel starts
    // no game but keeps what "hard" has already set: tutorial "0", recharge 70 and no sparks.
    const struct {
        std::vector<const char*> presses; // on the panel, after the start
        const char* tutorial;
        float recharge;
        bool sparks;
        int newGames;
    } cases[] = {
        {{"ok"}, "1", 24.0f, true, 1},
        {{"hard", "ok"}, "0", 70.0f, false, 1},
        {{"hard", "easy", "ok"}, "1", 24.0f, true, 1},
        {{"hard", "cancel"}, "0", 70.0f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses.front());
        // The game and the store live through the whole loop, so what the previous row left is
        // reset first.
        mGame->SetPlaying(false);
        mPanelClips.played.clear();
        mStore->variables["global"].erase("tutorial");
        cDifficultyMenu* menu = MakeMenu();
        cSceneObject* panel = menu->GetDifficultyPanel();
        EXPECT_FALSE(panel->IsEnabled());

        Press(menu, "start");
        EXPECT_TRUE(panel->IsEnabled());
        EXPECT_FALSE(ButtonsEnabled(menu));
        // Opening the panel already applies easy, before a choice is made. After the "hard" row
        // left 70 behind, the 24 below can only come from this press.
        EXPECT_EQ(Tutorial(), "1") << "easy is the default";
        EXPECT_FLOAT_EQ(gHintRechargeTime, 24.0f);
        EXPECT_EQ(mPanelClips.played.front(), "diff_show");
        for (const char* press : c.presses)
            Press(menu, press);
        EXPECT_EQ(Tutorial(), c.tutorial);
        EXPECT_FLOAT_EQ(gHintRechargeTime, c.recharge);
        EXPECT_EQ(mGame->AreSparksEnabled(), c.sparks);
        // The expected value is a char pointer, so it is wrapped in a string to compare text and
        // not addresses.
        EXPECT_EQ(panel->FindChild("tick1")->IsVisible(), std::string(c.tutorial) == "1");
        EXPECT_EQ(panel->FindChild("tick2")->IsVisible(), std::string(c.tutorial) == "0");
        EXPECT_EQ(mGame->IsPlaying(), c.newGames == 1) << "a new game started";
        EXPECT_FALSE(panel->IsEnabled());
        EXPECT_TRUE(ButtonsEnabled(menu));
        EXPECT_EQ(std::count(mPanelClips.played.begin(), mPanelClips.played.end(), "diff_hide"), 1);
        // Only a started game closes the menu; after cancel it stays up with its buttons enabled
        // again.
        EXPECT_EQ(menu->GetState() == cWindow::kDisappearing, c.newGames == 1);
        // The recorder belongs to the fixture, so it leaves the panel before the menu is deleted.
        panel->GetControllers().Remove(&mPanelClips);
        delete menu;
    }
}

TEST_F(GameMenusTest, AStartAfterThePlayerHasPlayedStartsAtOnceAndKeepsTheSettings)
{
    // This stored value is what marks the player as having played; with it the start skips the
    // panel.
    mStore->variables["global"]["kp_timeout"] = "5";
    cDifficultyMenu* menu = MakeMenu();
    mGame->SetPlaying(false);
    Press(menu, "start");
    EXPECT_TRUE(mGame->IsPlaying()) << "a new game started";
    // Still the value from SetUp: 24 would mean that easy had been applied on the way.
    EXPECT_FLOAT_EQ(gHintRechargeTime, 70.0f);
    EXPECT_TRUE(mGame->AreSparksEnabled());
    EXPECT_EQ(Tutorial(), "");
    EXPECT_EQ(menu->GetState(), cWindow::kDisappearing);
    menu->GetDifficultyPanel()->GetControllers().Remove(&mPanelClips);
}

TEST_F(GameMenusTest, TheGameMenusMainMenuButtonLeavesUnlessADialogueIsOnScreen)
{
    for (bool talking : {false, true}) {
        SCOPED_TRACE(talking ? "a dialogue on screen" : "no dialogue");
        mGame->SetPlaying(true);
        cDialogueManager dialogues;
        if (talking) {
            mStore->currentLocation = "room";
            mStore->dialogueQueue = {"hi"};
            // One update is enough to put the speaker's window up from the queued "hi" in "room".
            dialogues.Update(0.016f);
            ASSERT_TRUE(dialogues.HasSpeakerWindows());
        }
        auto* menu = new cGameMenuWindow(cNameId("window_gmenu"), mScene->GetCamera());
        EXPECT_TRUE(menu->IsDeleteWhenHidden());
        menu->Show();
        Press(menu, "mainmenu");
        EXPECT_EQ(mGame->IsPlaying(), talking) << "the game went to the main menu unless a dialogue held it";
        // The menu closes in both cases; the dialogue only keeps the game from being left.
        EXPECT_EQ(menu->GetState(), cWindow::kDisappearing);
        // Still disappearing and not yet hidden, so the menu has not deleted itself and the test
        // does it.
        delete menu;
    }
}

TEST_F(GameMenusTest, ThreadTheGameStartsOnTheDifficultyMenuBuiltByItsLoader)
{
    ASSERT_TRUE(mGame->Start({}));
    cDifficultyMenu* menu = nullptr;
    // The loader adds the menu at some later update, so the camera's children are searched by type
    // until it turns up.
    ASSERT_TRUE(UpdateUntil([&] {
        for (cSceneObject* child : mScene->GetCamera()->GetChildList().GetChildren())
            if (auto* found = dynamic_cast<cDifficultyMenu*>(child))
                menu = found;
        return menu != nullptr;
    }));
    EXPECT_TRUE(menu->IsShown());
    ASSERT_NE(menu->GetDifficultyPanel(), nullptr);
    Press(menu, "start");
    EXPECT_TRUE(menu->GetDifficultyPanel()->IsEnabled());
}
