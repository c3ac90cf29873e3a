// The labyrinth minigame: the figure walks toward the cursor, slides along
// the mask's walls and wins on a goal cell.

#include "tests/game/mg_fixture.h"
#include "tests/game/mg_sample_fixture.h"

#include "sources/minigames/labirint/mg_labirint.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using namespace mg_test;

// ARGB pixels: the cell is the lowest bit of red plus that of blue.
constexpr uint32_t kMazeFreePixel = 0xFF000000;
constexpr uint32_t kGreenOddPixel = 0xFF000100; // still free
constexpr uint32_t kMazeWallPixel = 0xFF010001;
constexpr uint32_t kBlueGoalPixel = 0xFF000001;
constexpr uint32_t kRedGoalPixel = 0xFF010000;

// In scene units: a wall x 600 to 620, y 250 to 520 between the start
// (512, 384) and the goal x 700 to 760, y 360 to 410 (its top half goal by
// red, its bottom half by blue); a green-odd patch at the bottom left.
uint32_t Maze(int x, int y)
{
    if (x >= 600 && x <= 620 && y >= 250 && y <= 520)
        return kMazeWallPixel;
    if (x >= 700 && x <= 760 && y >= 385 && y <= 410)
        return kRedGoalPixel;
    if (x >= 700 && x <= 760 && y >= 360 && y < 385)
        return kBlueGoalPixel;
    if (x < 50 && y < 50)
        return kGreenOddPixel;
    return kMazeFreePixel;
}

class MgLabirintTest : public MiniGamePictureTest {
protected:
    void Build(float x = 512, float y = 384)
    {
        AddPicture("mg_labyrinth_mask", 1024, 1024, Maze);
        Scene("mg_labirint",
              "<object name=\"lily\" " + At(x, y, -10) + "/>\n" + "<object name=\"clips\" visible=\"false\"/>\n");
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        PointAt(x, y);
        mMinigame = static_cast<cMgLabirint*>(OpenMinigame(MgLabirintTypeId(), Hall(), true));
        ASSERT_NE(mMinigame, nullptr);
        mMinigame->FindChild("clips")->GetControllers().Add(&mClips);
        Play(mMinigame, 0.6f); // appears
    }
    cVector3 Lily() const
    {
        return mMinigame->GetWalker().GetObject()->GetTransform().GetWorldMatrix().GetTranslation();
    }
    float FacingX() const { return mMinigame->GetWalker().GetObject()->GetTransform().GetWorldMatrix().m[0][0]; }
    int Walks() const { return int(std::count(mClips.played.begin(), mClips.played.end(), "walk")); }

    cMgLabirint* mMinigame = nullptr;
    cRecordingController mClips;
};

TEST_F(MgLabirintTest, WalkingAroundTheWallToTheGoalWinsByTheCursorAlone)
{
    Build();
    mStore->eventHandlers["on_minigame_won"] = "hall.on_out";
    for (const auto& [x, y] : {std::pair{512.0f, 600.0f}, {730.0f, 600.0f}, {730.0f, 384.0f}}) {
        EXPECT_FALSE(mMinigame->IsWon());
        PointAt(x, y);
        PlayUntil(
            mMinigame, [this] { return mMinigame->IsWon(); }, 3.0f);
    }
    EXPECT_TRUE(mMinigame->IsWon());
    EXPECT_GE(Walks(), 1); // again after each stop at the cursor
    Play(mMinigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_out(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgLabirintTest, TheMaskIsReadBottomUpFromTheRedAndBlueBits)
{
    Build();
    using C = cMgLabirint::Cell;
    struct Case {
        int column, row;
        C cell;
    };
    for (const Case c :
         {Case{610, 300, C::kWall}, Case{610, 249, C::kFree}, Case{730, 400, C::kGoal}, Case{730, 370, C::kGoal},
          Case{20, 20, C::kFree}, Case{512, 384, C::kFree},
          // Off the mask is wall.
          Case{-1, 384, C::kWall}, Case{1024, 384, C::kWall}, Case{512, -1, C::kWall}, Case{512, 1024, C::kWall}}) {
        EXPECT_EQ(mMinigame->At(c.column, c.row), c.cell) << c.column << "," << c.row;
    }
}

TEST_F(MgLabirintTest, WalkingStraightIntoAWallStopsInFrontOfIt)
{
    Build();
    PointAt(730, 384);
    Play(mMinigame, 4.0f);
    EXPECT_LT(Lily().x, 600.0f);
    EXPECT_GT(Lily().x, 570.0f);
    EXPECT_FALSE(mMinigame->IsWon());
}

TEST_F(MgLabirintTest, ALongFrameDoesNotCarryTheWalkerThroughAWall)
{
    // Half a second (the longest frame the loop hands on, after a stall)
    // is 60 units of walk: from 565 the one stride would end past the wall
    // at 600 to 620, out of the probes' reach.
    Build(565, 384);
    PointAt(730, 384);
    Play(mMinigame, 0.5f, 0.5f);
    EXPECT_LT(Lily().x, 600.0f);
    Play(mMinigame, 3.0f);
    EXPECT_LT(Lily().x, 600.0f);
    EXPECT_FALSE(mMinigame->IsWon());
}

TEST_F(MgLabirintTest, TheEdgeOfTheMaskHoldsTheWalkerIn)
{
    Build(1000, 700);
    PointAt(1200, 700);
    Play(mMinigame, 3.0f);
    EXPECT_LT(Lily().x, 1024.0f);
    EXPECT_GT(Lily().x, 995.0f);
    PointAt(1000, -200);
    Play(mMinigame, 8.0f);
    EXPECT_GT(Lily().y, 0.0f);
    EXPECT_LT(Lily().y, 30.0f);
}

TEST_F(MgLabirintTest, TheFigureFacesTheCursorAndRestsOnIt)
{
    Build();
    struct Case {
        float dx;
        float facing;
    };
    for (const Case c : {Case{-30, -1}, Case{30, 1}, Case{-0.5f, 1}, Case{-2, -1}}) {
        const cVector3 at = Lily();
        PointAt(at.x + c.dx, at.y + 100.0f);
        Play(mMinigame, 0.05f);
        EXPECT_EQ(FacingX(), c.facing) << c.dx;
    }
    // Within 0.1 of the cursor it stops and the walk clip with it.
    const cVector3 at = mMinigame->GetWalker().GetPosition();
    PointAt(at.x, at.y);
    Play(mMinigame, 0.1f);
    EXPECT_FALSE(mMinigame->IsWalking());
}

TEST_F(MgLabirintTest, AGoalCellWinsOnce)
{
    Build(730, 384);
    PointAt(740, 384);
    Play(mMinigame, 0.1f);
    EXPECT_TRUE(mMinigame->IsWon());
    const float countdown = mMinigame->GetWinCountdown();
    PointAt(720, 390);
    Play(mMinigame, 0.5f);
    EXPECT_NEAR(mMinigame->GetWinCountdown(), countdown - 0.5f, 0.06f);
}

// The sample maze as the story opens it: every cell the figure can walk,
// the goal too, lies on the screen clear of the interface's bar and Back
// button and of the skip button, meter and help button, and the figure
// starts on a free cell.
class MgLabirintSample : public MiniGameSampleTest {};

TEST_F(MgLabirintSample, EveryWalkableCellIsClearOfTheInterfaceAndTheFrame)
{
    auto* maze = dynamic_cast<cMgLabirint*>(StartSample("mg_labirint"));
    ASSERT_NE(maze, nullptr);
    const std::vector<cNamedBox> covered = Covered(maze);
    const cVector3 start = maze->GetWalker().GetObject()->GetTransform().GetWorldMatrix().GetTranslation();
    EXPECT_EQ(maze->At(int32_t(start.x), int32_t(start.y)), cMgLabirint::kFree);
    int walkable = 0, goal = 0;
    std::map<std::string, int> under;
    for (int32_t row = 0; row < cMgLabirint::kMaskSize; row += 2)
        for (int32_t column = 0; column < cMgLabirint::kMaskSize; column += 2) {
            const cMgLabirint::Cell cell = maze->At(column, row);
            if (cell == cMgLabirint::kWall)
                continue;
            ++walkable;
            goal += cell == cMgLabirint::kGoal;
            const std::string name = row >= int32_t(cMiniGame::kScreenHeight)
                                         ? "off the top of the screen"
                                         : Under(covered, float(column), float(row), cMiniGame::kFrameMargin);
            if (!name.empty() && under[name]++ == 0)
                ADD_FAILURE() << "walkable " << column << "," << row << ": " << name;
        }
    EXPECT_GT(walkable, 10000);
    EXPECT_GT(goal, 100);
    EXPECT_EQ(under, (std::map<std::string, int>{}))
        << "walkable points (every second pixel) under each part or off the screen";
}

} // namespace
