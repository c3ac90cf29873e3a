// Minigames opened by a location script through loc_game: skipped after
// thirty seconds of play, or won, they call the script's handler once.

#include "script_fixture.h"

#include "sources/minigames/mini_game.h"

namespace {

using namespace script_test;

class MgLocGame : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        Scene("mg_finish", "<object name=\"panel\"/>\n");
        // Descriptions without any parts: each minigame leaves out what it
        // lacks and still runs its frame.
        for (const char* type : {"mg_cracknet", "mg_elements", "mg_triangles"})
            Scene(type, "<object name=\"bg\"/>\n");
        Scene("mg_search", "<object name=\"group\" " + location_test::At(1500, 800, 0) + "><object name=\"figure1\" " +
                               location_test::At(-1000, -430, 0) + "/></object>\n");
        BuildDen();
        RunToWorking(mDen);
        mStore->eventHandlers.clear();
        ClearTrace(mDen);
    }
    void TearDown() override
    {
        while (cMiniGame::Current)
            delete cMiniGame::Current;
        ScriptTest::TearDown();
    }
    void Run(float seconds, float step = 0.1f)
    {
        for (int i = static_cast<int>(seconds / step + 0.5f); i > 0; --i)
            mScene->Update(step);
    }
};

TEST_F(MgLocGame, ASkippedMinigameCallsTheScriptHandlerOnce)
{
    for (const char* type : {"mg_cracknet", "mg_elements", "mg_triangles", "mg_search"}) {
        ASSERT_EQ(Lua(mDen, std::string("loc_game(id, '") + type + "', 'den.on_exit')"), "") << type;
        cMiniGame* minigame = cMiniGame::Current;
        ASSERT_NE(minigame, nullptr) << type;
        EXPECT_EQ(minigame->GetParent(), mDen) << type;
        EXPECT_EQ(minigame->GetTypeName(), type);
        Run(0.6f); // the fade in
        Run(29.0f, 0.5f);
        minigame->OnSkipButton(nullptr);
        EXPECT_FALSE(minigame->IsWon()) << type;
        Run(1.0f, 0.5f);
        minigame->OnSkipButton(nullptr);
        EXPECT_TRUE(minigame->IsWon()) << type;
        EXPECT_EQ(Trace(mDen), "") << type;
        Run(2.1f);
        EXPECT_EQ(Trace(mDen), "exit;") << type;
        EXPECT_EQ(mStore->eventHandlers["on_minigame_won"], "") << type;
        Run(1.0f); // faded out and deleted
        EXPECT_EQ(cMiniGame::Current, nullptr) << type;
        ClearTrace(mDen);
    }
}

TEST_F(MgLocGame, ASearchWonByAClickReportsItOnce)
{
    ASSERT_EQ(Lua(mDen, "loc_game(id, 'mg_search', 'den.on_exit')"), "");
    cMiniGame* minigame = cMiniGame::Current;
    ASSERT_NE(minigame, nullptr);
    // The one figure lies under the middle of the screen.
    cSceneObject* figure = minigame->FindByPath("group\\figure1");
    ASSERT_NE(figure, nullptr);
    location_test::GiveBox(figure);
    Run(0.6f);
    const cVector3 at = figure->GetTransform().GetWorldMatrix().GetTranslation();
    Click(at.x + 50.0f, at.y + 50.0f, minigame);
    Run(0.1f);
    EXPECT_TRUE(minigame->IsWon());
    Run(2.1f);
    EXPECT_EQ(Trace(mDen), "exit;");
    Run(2.1f);
    EXPECT_EQ(Trace(mDen), "exit;");
}

} // namespace
