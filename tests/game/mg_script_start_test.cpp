// A location script opens a minigame with loc_game and a handler; when the
// minigame is won (here skipped after its thirty seconds) the handler runs
// in the script.

#include "script_fixture.h"

#include "sources/minigames/mini_game.h"
#include "sources/minigames/safe/mg_safe.h"

using namespace script_test;

namespace {

class MiniGameScriptStart : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        const std::string at = location_test::At(500, 400, -10);
        Scene("mg_safe", "<object name=\"switcher\" " + at + "/>\n<object name=\"switcher_shadow\" " + at +
                             "/>\n<object name=\"microphone\" " + at + "/>\n<object name=\"graph_uv_dynamics\" " + at +
                             "/>\n<object name=\"skip\" marker=\"*\"/>\n");
        Scene("mg_finish", "");
        BuildDen();
    }
};

TEST_F(MiniGameScriptStart, TheHandlerOfLocGameRunsWhenTheMinigameIsWon)
{
    RunToWorking(mDen);
    ClearTrace(mDen);
    ASSERT_EQ(Lua(mDen, "loc_game(id, 'mg_safe', 'den.on_exit')"), "");
    auto* minigame = dynamic_cast<cMgSafe*>(cMiniGame::Current);
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetParent(), mDen);
    for (int frame = 0; frame < 620; ++frame)
        mScene->Update(0.05f); // the fade in and thirty seconds of working time
    EXPECT_FALSE(minigame->IsWon());
    EXPECT_GE(minigame->GetSkipMeter(), cMiniGame::kSkipSeconds);
    minigame->FindByMarker("skip")->FireEvent(cNameId("on_click"));
    ASSERT_TRUE(minigame->IsWon());
    for (int frame = 0; frame < 42 && Trace(mDen).empty(); ++frame)
        mScene->Update(0.05f);
    EXPECT_EQ(Trace(mDen), "exit;");
    EXPECT_EQ(mStore->eventHandlers["on_minigame_won"], ""); // once
    for (int frame = 0; frame < 20 && cMiniGame::Current; ++frame)
        mScene->Update(0.05f);
    EXPECT_EQ(cMiniGame::Current, nullptr);
}

} // namespace
