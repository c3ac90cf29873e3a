#include "tests/game/game_interface_fixture.h"

#include "sources/minigames/mini_game.h"

#include <memory>

namespace {

using interface_test::InterfaceTest;

// A minigame with nothing of its own: the base's life and its win.
class cPlainMinigame final : public cMiniGame {
public:
    cPlainMinigame() : cMiniGame(cNameId("mg"), nullptr, false) {}
};

class HintTest : public InterfaceTest {
protected:
    void SetUp() override { InterfaceTest::SetUp(); }
    // The interface's search, with the hall's "thing" to find.
    cIspyManager* SearchForTheThing()
    {
        mStore->ispyTargets = {"thing"};
        mStore->searchChanged = true;
        cIspyManager* search = mGui->GetIspySearch();
        search->Update(0.016f);
        return search;
    }
    // The hall, working and current.
    cGameLocation* Play()
    {
        cGameLocation* hall = Build("hall");
        RunToWorking(hall);
        return hall;
    }
};

TEST_F(HintTest, TooltipTimeGrowsWithTheTextsBytes)
{
    BuildGui();
    struct Case {
        const char* text;
        float seconds;
    };
    for (const Case& c : {Case{"0123456789", 1.6f}, Case{"", 1.0f}}) {
        SCOPED_TRACE(c.text);
        mGui->ShowTooltip(c.text);
        EXPECT_TRUE(mGui->IsTooltipActive());
        EXPECT_FLOAT_EQ(mGui->GetTooltipTime(), c.seconds);
        EXPECT_EQ(Text("tooltip"), c.text);
        Step(c.seconds - 0.05f);
        EXPECT_TRUE(mGui->IsTooltipActive());
        Step(0.1f);
        EXPECT_FALSE(mGui->IsTooltipActive());
        EXPECT_TRUE(Played("tooltip_hide"));
        EXPECT_EQ(Text("tooltip"), c.text); // left as it was
    }
}

TEST_F(HintTest, TaskLinesShowFadeOutForAMessageAndCloseOnTheSecondGoalsClick)
{
    mStore->tasks = {"find_key"};
    cTextManager::GetInstance()->AddText(cNameId("tasks"), cNameId("tasks"), cNameId("find_key"), u"Find the key");
    BuildGui();
    Find("task2")->GetProperties().SetString("text", "stale");
    mStore->tasksChanged = true;
    Step(0.016f);
    // Line 1 has its task, lines 2 and 3 are emptied.
    EXPECT_EQ(Text("task1"), "Find the key");
    EXPECT_EQ(Text("task2"), "");
    EXPECT_EQ(Text("task3"), "");
    EXPECT_FALSE(mStore->tasksChanged);

    mGui->OnGoalsClick(nullptr);
    EXPECT_TRUE(mGui->TestMode(cGameInterface::kTaskLinesShown));
    EXPECT_FLOAT_EQ(mGui->GetTooltipTime(), 6.0f);
    EXPECT_TRUE(mGui->HasPendingFade("task1", false));
    mGui->FlushFades();
    EXPECT_TRUE(Find("task1")->IsVisible());

    mGui->ShowTooltip("hello");
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kTaskLinesShown));
    EXPECT_TRUE(mGui->HasPendingFade("task1", true));
    EXPECT_TRUE(mGui->HasPendingFade("task2", true));
    mGui->FlushFades();

    mGui->OnGoalsClick(nullptr);
    mGui->OnGoalsClick(nullptr);
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kTaskLinesShown));
    EXPECT_FLOAT_EQ(mGui->GetTooltipTime(), 0.03f);
    Step(0.05f);
    EXPECT_FALSE(mGui->IsTooltipActive());
}

TEST_F(HintTest, HideTooltipEmptiesItAtOnce)
{
    BuildGui();
    mGui->ShowTooltip("message");
    mGui->HideTooltip();
    EXPECT_EQ(Text("tooltip"), "");
    EXPECT_FALSE(mGui->IsTooltipActive());
    EXPECT_FLOAT_EQ(mGui->GetTooltipTime(), -1.0f);
}

TEST_F(HintTest, TheChargeGrowsOnlyInPlayAndWithTheHintEnabled)
{
    BuildGui();
    mStore->hintCharge = 0.0f;
    Step(7.0f); // no location in play, no minigame
    EXPECT_FLOAT_EQ(mStore->hintCharge, 0.0f);

    Play();
    mStore->hintCharge = 0.0f;
    // The search updates with the charge: it takes up the targets listed,
    // and stands still with it while a minigame's start panel holds the
    // player (the minigame marked active, none open yet).
    mStore->ispyTargets = {"thing"};
    mStore->searchChanged = true;
    mGame->SetMinigameActive(true);
    Step(7.0f);
    EXPECT_FLOAT_EQ(mStore->hintCharge, 0.0f);
    EXPECT_FALSE(mGui->GetIspySearch()->HasTargets());
    mGame->SetMinigameActive(false);
    Step(7.0f);
    EXPECT_NEAR(mStore->hintCharge, 0.1f, 1e-5f);
    EXPECT_TRUE(mGui->GetIspySearch()->HasTargets());

    Find("hint")->SetEnabled(false);
    Step(7.0f);
    EXPECT_NEAR(mStore->hintCharge, 0.1f, 1e-5f);
    Find("hint")->SetEnabled(true);

    // The tutorial's recharge time.
    gHintRechargeTime = 24.0f;
    mStore->hintCharge = 0.0f;
    Step(12.0f);
    EXPECT_NEAR(mStore->hintCharge, 0.5f, 1e-5f);
    Step(12.0f);
    EXPECT_FLOAT_EQ(mStore->hintCharge, 1.0f);
    EXPECT_TRUE(Played("hint_complete"));

    // In a minigame the charge grows too.
    mStore->hintCharge = 0.0f;
    mGame->SetMinigameActive(true);
    auto minigame = std::make_unique<cPlainMinigame>();
    Step(7.0f);
    EXPECT_NEAR(mStore->hintCharge, 7.0f / 24.0f, 1e-5f);
    mGame->SetMinigameActive(false);
}

TEST_F(HintTest, AHintClickNeedsAFullChargeAndDropsTheHeldItem)
{
    BuildGui();
    Play();
    cSceneObject* marker = SearchForTheThing()->GetHintEffect();
    ASSERT_TRUE(mGui->GetIspySearch()->HasTargets());
    mGui->SetHeldItemName("lamp");
    mStore->hintCharge = 0.99f;
    mGui->OnHintClick(nullptr);
    EXPECT_EQ(mGui->GetHeldItemName(), "");
    EXPECT_FALSE(marker->IsVisible()) << "no hint";

    mStore->hintCharge = 1.0f;
    mGui->OnHintClick(nullptr);
    EXPECT_TRUE(marker->IsVisible()) << "a hint";
    EXPECT_FLOAT_EQ(mStore->hintCharge, 0.0f);
    marker->SetVisible(false);

    // F4 gives one whatever the charge.
    mMouse->SetKey(0x3E, true);
    cWin32Input::GetInstance()->Update(0.016f);
    mGui->ProcessInput();
    mMouse->SetKey(0x3E, false);
    cWin32Input::GetInstance()->Update(0.016f);
    EXPECT_TRUE(marker->IsVisible()) << "another hint";
}

TEST_F(HintTest, InAMinigameAFullChargeWinsIt)
{
    BuildGui();
    auto minigame = std::make_unique<cPlainMinigame>();
    mGame->SetMinigameActive(true);
    mStore->hintCharge = 1.0f;
    mGui->OnHintClick(nullptr);
    EXPECT_TRUE(minigame->IsWon());
    EXPECT_FLOAT_EQ(mStore->hintCharge, 0.0f);
    mGame->SetMinigameActive(false);
}

TEST_F(HintTest, AMapHintOpensTheMapAndLeavesTheChargeFull)
{
    mStore->variables["global"]["CurDayName"] = "day1";
    mStore->variables["global"]["map1"] = "true";
    mStore->variables["global"]["map2"] = "true";
    mStore->objectStates["loc1"]["thing"] = cObjectState();
    BuildGui();
    Play(); // running the location opens the map
    mGui->OpenMap(false);
    mClips.Stop();
    mStore->hintCharge = 1.0f;
    mGui->OnHintClick(nullptr);
    EXPECT_TRUE(mGui->TestMode(cGameInterface::kMapOpen));
    EXPECT_FLOAT_EQ(mGui->GetHintHighlightTime(), 0.0f);
    EXPECT_FLOAT_EQ(mStore->hintCharge, 1.0f);
    // loc1 was seen; loc2 is the one pointed at (its entry now exists).
    EXPECT_EQ(mStore->objectStates.count("loc2"), 1u);
    Step(0.6f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(mGui->GetHintHighlightTime(), -1.0f);
}

// The game's own hint, with nothing to point at in the room, points at the
// first map icon whose location has a hint: the map's icons count from map1.
TEST_F(HintTest, TheGamesHintPointsAtTheFirstMapIconWithAHint)
{
    mStore->variables["global"]["CurDayName"] = "day1";
    mStore->variables["global"]["map1"] = "true";
    mStore->variables["global"]["map2"] = "true";
    cHintRecord there;
    there.location = "loc1";
    there.object = "thing";
    mStore->hints.push_back(there);
    BuildGui();
    Play();
    mGui->OpenMap(false);
    mClips.Stop();
    ASSERT_TRUE(mGame->UseHint());
    cSceneObject* marker = mGui->GetIspySearch()->GetHintEffect();
    ASSERT_NE(marker, nullptr);
    const cMatrix at = marker->GetTransform().GetWorldMatrix();
    cSceneObject* map1 = mGui->GetAvailableMapIcon(0);
    ASSERT_NE(map1, nullptr);
    ASSERT_EQ(map1->GetName(), cNameId("map1"));
    const cMatrix icon = map1->GetTransform().GetWorldMatrix();
    EXPECT_FLOAT_EQ(at.m[3][0], icon.m[3][0]);
    EXPECT_FLOAT_EQ(at.m[3][1], icon.m[3][1]);
    EXPECT_TRUE(mGui->TestMode(cGameInterface::kMapOpen));
}

} // namespace
