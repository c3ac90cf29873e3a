// The frame every minigame shares: fade, skip meter, win countdown, help,
// the event after a win, the interface's minigame mode and the progress
// store's minigame name.

#include "tests/game/mg_fixture.h"

#include "sources/minigames/mini_game_start.h"
#include "tests/basic/temp_folder.h"
#include "tests/game_scene/scene_test_util.h"

namespace {

using namespace mg_test;

// A minigame without rules of its own. Its clips are recorded by a
// controller on a hidden child, which the window's state queries do not see.
class cProbeMiniGame final : public cMiniGame {
public:
    cProbeMiniGame(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false)
    {
        if ((mClipOwner = FindChild("clips")))
            mClipOwner->GetControllers().Add(&clips);
    }
    ~cProbeMiniGame() override
    {
        if (mClipOwner)
            mClipOwner->GetControllers().Remove(&clips);
    }
    bool ProcessInput() override { return cWindow::ProcessInput(); }
    int Plays(const char* clip) const { return int(std::count(clips.played.begin(), clips.played.end(), clip)); }

    cRecordingController clips;

private:
    cSceneObject* mClipOwner = nullptr;
};

cMiniGame* CreateProbe(cNameId name, cSceneObject* parent)
{
    return new cProbeMiniGame(name, parent);
}

class MiniGameBase : public MiniGameTest {
protected:
    void SetUp() override
    {
        MiniGameTest::SetUp();
        const std::string parts = "<object name=\"b_info\" marker=\"*\"/>\n<object name=\"skip\" marker=\"*\"/>\n"
                                  "<object name=\"clips\" visible=\"false\"/>\n";
        Scene("mg_probe", parts);
        Scene("mg_chained", parts);
        Scene("mg_finish", "<object name=\"panel\"/>\n<object name=\"panel_skipped\" visible=\"false\"/>\n");
        Scene("hall", "");
        // The sample content's skip meter: its segments with their clips.
        CopySampleModel("mg_common");
        std::string segments;
        for (int n = 1; n <= 10; ++n)
            segments += "<object name=\"meter" + std::to_string(n) + "\" motion=\"mg_common.meter_seg" +
                        std::to_string(n) + "\" color=\"1 1 1 0\"/>\n";
        Scene("mg_meter", segments);
        Open();
        mGame->RegisterMinigame(cNameId("mg_probe"), &CreateProbe);
        mGame->RegisterMinigame(cNameId("mg_meter"), &CreateProbe);
        mGame->RegisterMinigame(cNameId("mg_chained"), &CreateProbe);
    }
    // A probe under the location, shown, run into its working state.
    cProbeMiniGame* StartWorking()
    {
        auto* minigame = static_cast<cProbeMiniGame*>(OpenMinigame(cNameId("mg_probe"), Hall(), true));
        EXPECT_NE(minigame, nullptr);
        Run(cMiniGame::kFadeSeconds);
        EXPECT_EQ(minigame->GetState(), cWindow::kWorking);
        return minigame;
    }
    void Step(float dt) { mScene->Update(dt); }
};

TEST_F(MiniGameBase, SkipWinsOnlyOnceThirtySecondsOfWorkHavePassed)
{
    struct Case {
        float worked;
        bool wins;
    };
    for (const Case c : {Case{0.0f, false}, Case{29.9f, false}, Case{30.0f, true}, Case{45.0f, true}}) {
        cProbeMiniGame* minigame = StartWorking();
        Step(c.worked);
        minigame->FindChild("skip")->FireEvent(cNameId("on_click"));
        EXPECT_EQ(minigame->IsWon(), c.wins) << c.worked;
        EXPECT_EQ(minigame->GetFinishWindow()->IsVisible(), c.wins) << c.worked;
        delete minigame;
    }
}

// The finish panel says "solved" after a win and "skipped" after a skip;
// whatever comes second (a skip after a win, a win after a skip, a second
// win) neither shows it again nor restarts its pause.
TEST_F(MiniGameBase, OneFinishPanelAGameSayingWhetherItWasSolvedOrSkipped)
{
    struct Case {
        const char* first;
        const char* second;
        bool skipped;
    };
    for (const Case c : {Case{"win", "skip", false}, Case{"skip", "win", true}, Case{"win", "win", false},
                         Case{"skip", "skip", true}}) {
        cProbeMiniGame* minigame = StartWorking();
        Step(cMiniGame::kSkipSeconds);
        const auto act = [&](const std::string& what) {
            if (what == "win")
                minigame->Win();
            else
                minigame->FindChild("skip")->FireEvent(cNameId("on_click"));
        };
        act(c.first);
        Step(1.0f);
        act(c.second);
        const std::string at = std::string(c.first) + " then " + c.second;
        EXPECT_FLOAT_EQ(minigame->GetWinCountdown(), cMiniGame::kWinPauseSeconds - 1.0f) << at;
        cWindow* finish = minigame->GetFinishWindow();
        EXPECT_EQ(finish->FindChild("panel")->IsVisible(), !c.skipped) << at;
        EXPECT_EQ(finish->FindChild("panel_skipped")->IsVisible(), c.skipped) << at;
        Step(1.05f);
        EXPECT_EQ(minigame->GetState(), cWindow::kDisappearing) << at;
        delete minigame;
    }
}

TEST_F(MiniGameBase, AppearingTimeDoesNotCountAndEachShowRestartsTheMeter)
{
    cProbeMiniGame* minigame = static_cast<cProbeMiniGame*>(OpenMinigame(cNameId("mg_probe"), Hall(), true));
    Step(0.3f);
    EXPECT_EQ(minigame->GetState(), cWindow::kAppearing);
    Step(0.3f); // the fade ends in this step
    EXPECT_EQ(minigame->GetState(), cWindow::kWorking);
    EXPECT_EQ(minigame->GetSkipMeter(), 0.0f);
    Step(10.0f);
    EXPECT_EQ(minigame->GetSkipMeter(), 10.0f);

    minigame->Show();
    EXPECT_EQ(minigame->GetSkipMeter(), 0.0f);
    EXPECT_EQ(minigame->GetState(), cWindow::kAppearing);
    delete minigame;
}

TEST_F(MiniGameBase, FillCompleteStartsOnceWhenTheMeterIsFull)
{
    cProbeMiniGame* minigame = StartWorking();
    // Entering the working state rewinds both clips: one play each.
    EXPECT_EQ(minigame->Plays("fill_complete"), 1);
    for (int i = 0; i < 29; ++i)
        Step(1.0f);
    EXPECT_EQ(minigame->Plays("fill_complete"), 1);
    Step(1.0f);
    EXPECT_EQ(minigame->Plays("fill_complete"), 2);
    for (int i = 0; i < 10; ++i)
        Step(1.0f);
    EXPECT_EQ(minigame->Plays("fill_complete"), 2);
    delete minigame;
}

// The sample content's skip meter: ten segments, each lit by its own clip
// "fill", played frame by frame for thirty seconds. No segment ever dims,
// and they light in order, one a tenth of the way.
TEST_F(MiniGameBase, TheSampleSkipMeterLightsItsSegmentsInOrderAsItFills)
{
    cMiniGame* minigame = OpenMinigame(cNameId("mg_meter"), Hall(), true);
    ASSERT_NE(minigame, nullptr);
    Run(cMiniGame::kFadeSeconds);
    ASSERT_EQ(minigame->GetState(), cWindow::kWorking);
    std::vector<float> alpha(10, 0.0f);
    int lastLit = 0;
    for (int frame = 0; frame < 30 * 60 + 10; ++frame) {
        Step(1.0f / 60.0f);
        int lit = 0;
        for (int n = 0; n < 10; ++n) {
            const cSceneObject* segment = minigame->FindChild(("meter" + std::to_string(n + 1)).c_str());
            ASSERT_NE(segment, nullptr);
            const float a = segment->GetTransform().GetLocalColor().a;
            ASSERT_GE(a, alpha[size_t(n)] - 1e-4f) << "segment " << n + 1 << " dimmed at frame " << frame;
            ASSERT_LE(a, 1.0f + 1e-4f) << "segment " << n + 1;
            alpha[size_t(n)] = a;
            if (a > 0.5f) {
                EXPECT_EQ(lit, n) << "segment " << n + 1 << " lit before the one below it, frame " << frame;
                ++lit;
            }
        }
        ASSERT_GE(lit, lastLit) << frame;
        lastLit = lit;
        const float fraction = minigame->GetSkipFraction();
        EXPECT_NEAR(float(lit), fraction * 10.0f, 1.0f) << frame;
    }
    EXPECT_EQ(lastLit, 10);
    delete minigame;
}

// Under the in-game interface the skip button and its meter go up above
// what the interface shows below them (its bottom panel, the exit button);
// in the developer start, with no interface, they stay where they are.
TEST_F(MiniGameBase, SkipAndMeterGoUpClearOfTheInterfacesBottomPanel)
{
    mWithInterface = false;
    for (const bool withInterface : {false, true}) {
        if (withInterface) {
            // The interface's bottom bar, its exit button, a hidden part and
            // a button beside the frame.
            cGameInterface* gui = Gui();
            ASSERT_NE(mGame->GetInterface(), nullptr);
            auto* bar = new cSceneObject(cNameId("bar"), gui);
            bar->GetCollision().SetLocalBox(cBoundingBox({0, 0, -1}, {1024, 96, 1}));
            gui->FindByMarker("exit")->GetCollision().SetLocalBox(cBoundingBox({918, 112, -1}, {1010, 148, 1}));
            auto* hidden = new cSceneObject(cNameId("hidden"), gui);
            hidden->GetCollision().SetLocalBox(cBoundingBox({900, 0, -1}, {1000, 300, 1}));
            hidden->SetVisible(false);
            auto* left = new cSceneObject(cNameId("menu"), gui);
            left->GetCollision().SetLocalBox(cBoundingBox({0, 0, -1}, {100, 250, 1})); // beside the frame
        }
        auto* minigame = new cProbeMiniGame(cNameId("mg_probe"), Hall());
        auto* skip = minigame->FindChild("skip");
        skip->GetCollision().SetLocalBox(cBoundingBox({860, 18, -1}, {1000, 62, 1}));
        auto* meter = new cSceneObject(cNameId("meter3"), minigame);
        meter->GetCollision().SetLocalBox(cBoundingBox({895, 71, -1}, {905, 81, 1}));
        auto* other = new cSceneObject(cNameId("item1"), minigame);
        other->GetCollision().SetLocalBox(cBoundingBox({900, 10, -1}, {950, 50, 1}));
        minigame->Show();
        Run(cMiniGame::kFadeSeconds);
        const float lift = withInterface ? 148.0f + cMiniGame::kFrameMargin - 18.0f : 0.0f;
        for (cSceneObject* part : {skip, meter}) {
            part->GetCollision().UpdateWorldBox();
            EXPECT_FLOAT_EQ(part->GetCollision().GetWorldBox().min.y - part->GetCollision().GetLocalBox().min.y, lift)
                << part->GetName().GetString() << (withInterface ? " under the interface" : " alone");
        }
        other->GetCollision().UpdateWorldBox();
        EXPECT_FLOAT_EQ(other->GetCollision().GetWorldBox().min.y, 10.0f) << "the play area is its own";
        delete minigame;
    }
    mGame->GetInterfaceLink().DeleteWindow();
}

TEST_F(MiniGameBase, ClosesTwoSecondsAfterAWinOnlyWhileTheFinishPanelShows)
{
    for (const bool panelVisible : {true, false}) {
        cProbeMiniGame* minigame = StartWorking();
        minigame->Win();
        EXPECT_EQ(minigame->GetWinCountdown(), cMiniGame::kWinPauseSeconds);
        minigame->GetFinishWindow()->SetVisible(panelVisible);
        Step(1.9f);
        EXPECT_EQ(minigame->GetState(), cWindow::kWorking);
        Step(0.2f);
        EXPECT_EQ(minigame->GetState(), panelVisible ? cWindow::kDisappearing : cWindow::kWorking) << panelVisible;
        EXPECT_EQ(mStore->minigameName, panelVisible ? "" : "mg_probe");
        delete minigame;
    }
}

TEST_F(MiniGameBase, WonEventRaisedAtTheStartOfTheFadeOutAndNeverWithoutAWin)
{
    cProbeMiniGame* minigame = StartWorking();
    mStore->eventHandlers["on_minigame_won"] = "hall.on_won";
    minigame->Hide();
    EXPECT_TRUE(Hall()->calls.empty());
    EXPECT_EQ(mStore->eventHandlers["on_minigame_won"], "hall.on_won");
    delete minigame;

    minigame = StartWorking();
    minigame->Win();
    Step(2.05f);
    ASSERT_EQ(minigame->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_won(" + std::to_string(Hall()->GetId()) + ")"});
    EXPECT_EQ(cMiniGame::Current, minigame); // until it is gone
    EXPECT_EQ(mStore->eventHandlers["on_minigame_won"], "");

    // The fade out ends; the location deletes the minigame at its next update.
    Run(0.6f);
    EXPECT_EQ(cMiniGame::Current, nullptr);
    EXPECT_FALSE(mGame->IsMinigameActive());
}

// The close command and the way to the main menu both leave the location:
// a game won in the pause before its panel closes keeps its reward, and
// one not won is started again after a load.
class MiniGameLeft : public MiniGameBase, public ::testing::WithParamInterface<bool> {};

TEST_P(MiniGameLeft, InTheWinsPauseTheWinIsGivenThere)
{
    const bool won = GetParam();
    cProbeMiniGame* minigame = StartWorking();
    mStore->eventHandlers["on_minigame_won"] = "hall.on_won";
    if (won)
        minigame->Win();
    Step(1.0f);
    mGame->LeaveLocation(true);
    const std::vector<std::string> calls =
        won ? std::vector<std::string>{"on_won(" + std::to_string(Hall()->GetId()) + ")"} : std::vector<std::string>{};
    EXPECT_EQ(Hall()->calls, calls);
    EXPECT_EQ(mStore->minigameName, won ? "" : "mg_probe");
    EXPECT_EQ(minigame->GetState(), won ? cWindow::kDisappearing : cWindow::kWorking);
    // The pause's end finds the panel's work done.
    Step(1.5f);
    EXPECT_EQ(Hall()->calls, calls);
    delete minigame;
}

INSTANTIATE_TEST_SUITE_P(WonOrNot, MiniGameLeft, ::testing::Bool());

TEST_F(MiniGameBase, HelpPlaysOncePerMinigame)
{
    cProbeMiniGame* minigame = StartWorking();
    cSceneObject* info = minigame->FindChild("b_info");
    info->FireEvent(cNameId("on_click"));
    info->FireEvent(cNameId("on_click"));
    EXPECT_EQ(minigame->Plays("show_help"), 1);
    EXPECT_TRUE(minigame->IsHelpShown());
    delete minigame;
}

TEST_F(MiniGameBase, InterfaceEntersMinigameModeAndGetsTheDiaryButtonBackFromTheStore)
{
    for (const uint8_t diary : {uint8_t(0), uint8_t(1)}) {
        mStore->buttonStates[3] = diary;
        cProbeMiniGame* minigame = StartWorking();
        EXPECT_EQ(GuiState(), "ispy:1 mode:1 diary:0");
        EXPECT_EQ(InterfaceMinigame(), minigame);
        minigame->Hide();
        EXPECT_EQ(GuiState(), std::string("ispy:0 mode:0 diary:") + (diary ? "1" : "0"));
        // Hidden before: the destructor gives the interface back once more.
        Gui()->SetMinigameMode(true);
        Gui()->ShowIspyPanel(true);
        Gui()->SetButtonState("diary", !diary);
        delete minigame;
        EXPECT_EQ(GuiState(), std::string("ispy:0 mode:0 diary:") + (diary ? "1" : "0"));
        EXPECT_EQ(InterfaceMinigame(), nullptr);
    }
}

TEST_F(MiniGameBase, DeletedWhileShownKeepsItsNameAndStartsAgainAfterALoad)
{
    cProbeMiniGame* minigame = StartWorking();
    EXPECT_EQ(mStore->minigameName, "mg_probe");
    Step(12.0f);
    const std::string before = GuiState();
    delete minigame;
    EXPECT_EQ(mStore->minigameName, "mg_probe");
    EXPECT_EQ(cMiniGame::Current, nullptr);
    EXPECT_FALSE(mGame->IsMinigameActive());
    EXPECT_EQ(GuiState(), before); // the interface stays in minigame mode
    EXPECT_EQ(InterfaceMinigame(), nullptr);

    ASSERT_TRUE(mGame->StartMinigame(mStore->minigameName));
    ASSERT_NE(cMiniGame::Current, nullptr);
    EXPECT_EQ(cMiniGame::Current->GetParent(), Hall());
    EXPECT_EQ(cMiniGame::Current->GetSkipMeter(), 0.0f);
    EXPECT_EQ(cMiniGame::Current->GetState(), cWindow::kAppearing);
    EXPECT_EQ(InterfaceMinigame(), cMiniGame::Current);
    EXPECT_TRUE(mGame->IsMinigameActive());
    delete cMiniGame::Current;
}

TEST_F(MiniGameBase, StartMinigameNeedsACurrentLocationAndAKnownType)
{
    EXPECT_FALSE(mGame->StartMinigame("mg_probe"));
    Hall();
    EXPECT_FALSE(mGame->StartMinigame("mg_nothing"));
    EXPECT_EQ(cMiniGame::Current, nullptr);
}

TEST_F(MiniGameBase, MinigameStartedFromTheWonEventKeepsItsState)
{
    KeyTexts("mg_chained", "mg_start", {"about"});
    cProbeMiniGame* first = StartWorking();
    mStore->eventHandlers["on_minigame_won"] = "hall.next";
    Hall()->onCall = [this](const std::string&) { StartLocationMinigame(Hall()->GetId(), "mg_chained", std::nullopt); };
    first->Win();
    Step(2.05f);
    cMiniGame* second = cMiniGame::Current;
    ASSERT_NE(second, first);
    ASSERT_NE(second, nullptr);
    Run(1.0f); // the first fades out and is deleted
    EXPECT_EQ(cMiniGame::Current, second);
    EXPECT_TRUE(mGame->IsMinigameActive());
    EXPECT_EQ(GameText(), "mg_chained/mg_start/about");
    EXPECT_EQ(mStore->minigameName, "mg_chained");
    EXPECT_EQ(InterfaceMinigame(), second);
    delete second;
}

TEST_F(MiniGameBase, FadeColourFollowsTheFadeTimer)
{
    cProbeMiniGame* minigame = static_cast<cProbeMiniGame*>(OpenMinigame(cNameId("mg_probe"), Hall(), true));
    EXPECT_EQ(minigame->GetFadeTimer(), cMiniGame::kFadeSeconds);
    Step(0.25f);
    EXPECT_FLOAT_EQ(minigame->GetFadeColor().a, 0.0f); // alpha of the timer before the step
    Step(0.1f);
    EXPECT_FLOAT_EQ(minigame->GetFadeColor().a, 0.5f);
    Step(5.0f); // a long frame ends the fade at once
    EXPECT_EQ(minigame->GetFadeTimer(), 0.0f);
    EXPECT_EQ(minigame->GetState(), cWindow::kWorking);
    minigame->Hide();
    Step(0.25f);
    EXPECT_FLOAT_EQ(minigame->GetFadeColor().a, 1.0f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(minigame->GetFadeColor().a, 0.5f);
    delete minigame;
}

TEST_F(MiniGameBase, WithoutAProgressStoreNothingTouchesIt)
{
    mStore.reset(); // no profile loaded, as in the developer start
    ASSERT_EQ(cGameProgress::Current, nullptr);
    cProbeMiniGame* minigame = StartWorking();
    minigame->Win();
    Step(2.05f);
    EXPECT_EQ(minigame->GetState(), cWindow::kDisappearing);
    delete minigame;
}

TEST_F(MiniGameBase, DeletedInTheMiddleOfAFadeLeavesNothingBehind)
{
    for (const bool fadingOut : {false, true}) {
        cProbeMiniGame* minigame =
            fadingOut ? StartWorking() : static_cast<cProbeMiniGame*>(OpenMinigame(cNameId("mg_probe"), Hall(), true));
        if (fadingOut)
            minigame->Hide();
        Step(0.25f);
        cRenderList list;
        const cRenderContext context;
        const cRenderContext* at = &context;
        Hall()->Collect(list, &at); // the minigame gathers its picture
        delete minigame;
        EXPECT_EQ(cMiniGame::Current, nullptr);
        EXPECT_EQ(InterfaceMinigame(), nullptr);
        // Hidden first, the store forgot it; deleted while appearing, it stays.
        EXPECT_EQ(mStore->minigameName, fadingOut ? "" : "mg_probe") << fadingOut;
        Run(0.5f);
        mStore->minigameName.clear();
    }
}

} // namespace
