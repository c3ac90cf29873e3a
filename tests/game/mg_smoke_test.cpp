// Every registered minigame on the sample content, opened as a location
// script opens it: it is built and shown, runs thirty seconds of working
// time with the cursor resting, is skipped, reports its win to the
// location, fades out and is deleted. A type that is not built yet opens
// nothing.

#include "tests/game/mg_fixture.h"

#include "sound/source/dsound/snd.h"
#include "sources/menus/game_menu_window.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "tests/game/render_order.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

using namespace mg_test;

class MiniGameSmokeTest : public MiniGamePictureTest {
protected:
    void SetUp() override
    {
        MiniGamePictureTest::SetUp();
        mTypes = std::make_unique<cGameTypesInstalled>();
        // A floor, as a location's background, under each minigame.
        Scene("smoke_room", "<geometry name=\"floor\" model=\"hall.hall_bg\" local=\"1 0 0 0 1 0 0 0 1 0 0 50\"/>\n");
        // The sample lists join the test's folder: the game has opened
        // (empty) containers under their own names already.
        for (const char* list : {"game_pack", "audio_pack"})
            std::filesystem::create_directory_symlink(std::string(CF_CONTENT_DIR) + "/" + list, mFolder.File(list));
        Open();
    }
    void TearDown() override
    {
        // Looping music of some minigames plays on; its sounds go with the
        // sample lists.
        cSnd::GetInstance()->GetEffects().RemoveAll();
        cSnd::GetInstance()->GetMusic().RemoveAll();
        MiniGamePictureTest::TearDown();
        mTypes.reset();
    }

    cRecordingLocation* Room()
    {
        auto* room = new cRecordingLocation(cNameId("smoke_room"), nullptr);
        room->SetParent(mScene->GetRoot());
        mStore->currentLocation = "smoke_room";
        room->Run();
        room->calls.clear();
        return room;
    }

    // Whether the scene's frame would draw the room's floor.
    static bool FloorDrawn(cSceneObject* room)
    {
        cRenderList list = render_order::Sorted({room});
        cGameScene::CutAtRenderTop(list);
        return std::any_of(list.begin(), list.end(),
                           [](const cRenderEntry& e) { return e.object->GetName() == cNameId("floor"); });
    }

    std::unique_ptr<cGameTypesInstalled> mTypes;
    cMessageRecorder mRecorder;
};

TEST_F(MiniGameSmokeTest, EveryMinigameOpensRunsIsSkippedReportsItsWinAndGoes)
{
    for (const cMiniGameType& type : MiniGameTypes()) {
        SCOPED_TRACE(type.name);
        const std::string before = GuiState();
        mRecorder.messages.clear();
        cRecordingLocation* room = Room();
        PointAt(512, 384);
        StartLocationMinigame(room->GetId(), type.name, std::string("smoke_room.on_won"));
        cMiniGame* minigame = cMiniGame::Current;
        // A minigame with sample content is built; one without may not be
        // in this program yet, and then nothing opens.
        const bool hasContent =
            std::filesystem::exists(std::string(CF_CONTENT_DIR) + "/game_pack/scenes/" + type.name + ".resource");
        if (!minigame) {
            EXPECT_FALSE(hasContent);
            EXPECT_EQ(GuiState(), before);
            delete room;
            continue;
        }
        // The sample content has every part the minigame asks for.
        EXPECT_TRUE(!hasContent || mRecorder.messages.empty()) << testing::PrintToString(mRecorder.messages);
        EXPECT_EQ(minigame->GetParent(), room);
        EXPECT_EQ(minigame->GetTypeName(), type.name);
        EXPECT_EQ(mStore->minigameName, type.name);

        Play(minigame, cMiniGame::kFadeSeconds + 0.05f);
        ASSERT_EQ(minigame->GetState(), cWindow::kWorking);
        // Working, it covers the whole screen (its opaque background is
        // marked render_top): the room under it is left out of the frame,
        // not drawn and then covered. The search's garden is dragged about.
        if (hasContent && type.name != std::string("mg_search")) {
            EXPECT_FALSE(FloorDrawn(room));
        }
        // Thirty seconds of a resting cursor. A minigame whose description
        // lacks its parts may be over by itself before that.
        const bool ran = !PlayUntil(
            minigame, [&] { return cMiniGame::Current != minigame || minigame->IsWon(); }, cMiniGame::kSkipSeconds);
        if (!ran) {
            EXPECT_FALSE(hasContent) << "won by itself";
            PlayUntil(
                minigame, [&] { return cMiniGame::Current != minigame; }, 3.0f);
            EXPECT_EQ(cMiniGame::Current, nullptr);
            delete room;
            continue;
        }
        EXPECT_GE(minigame->GetSkipMeter(), cMiniGame::kSkipSeconds - 0.01f);

        // The skip button of the description, or the handler itself where
        // the sample content has no description yet.
        if (cSceneObject* skip = minigame->FindByMarker("skip"))
            skip->FireEvent(cNameId("on_click"));
        else
            minigame->OnSkipButton(nullptr);
        EXPECT_TRUE(minigame->IsWon());

        EXPECT_TRUE(PlayUntil(
            minigame, [&] { return !room->calls.empty(); }, cMiniGame::kWinPauseSeconds + 0.2f));
        EXPECT_EQ(room->calls, std::vector<std::string>{"on_won(" + std::to_string(room->GetId()) + ")"});
        EXPECT_TRUE(mStore->minigameName.empty());
        EXPECT_TRUE(PlayUntil(
            minigame, [&] { return cMiniGame::Current == nullptr; }, cMiniGame::kFadeSeconds + 0.5f));
        EXPECT_EQ(cMiniGame::Current, nullptr);
        EXPECT_EQ(room->GetChildList().FindChild(type.name), nullptr);
        delete room;
    }
}

// The in-game menu opened over a minigame draws over all of it and over
// the interface: it takes the clicks, so under a minigame's pieces it would
// be pressed blind.
TEST_F(MiniGameSmokeTest, TheGameMenuDrawsOverEveryMinigame)
{
    int opened = 0;
    for (const cMiniGameType& type : MiniGameTypes()) {
        SCOPED_TRACE(type.name);
        cRecordingLocation* room = Room();
        StartLocationMinigame(room->GetId(), type.name, std::string("smoke_room.on_won"));
        if (cMiniGame* minigame = cMiniGame::Current) {
            ++opened;
            Play(minigame, cMiniGame::kFadeSeconds + 0.05f);
            auto* menu = new cGameMenuWindow(cNameId("window_gmenu"), nullptr);
            menu->Show();
            EXPECT_EQ(render_order::DrawnAfter({room, Gui(), menu}, menu), "");
            delete menu;
        }
        delete room;
    }
    EXPECT_GT(opened, 10);
}

} // namespace
