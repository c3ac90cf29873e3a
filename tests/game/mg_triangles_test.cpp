// The triangles minigame: the hit test, the turns and their counters, the
// win by clicks alone.

#include "tests/game/mg_play_fixture.h"

#include "sources/minigames/triangles/mg_triangles.h"
#include "tests/game_scene/scene_test_util.h"

#include <sstream>

namespace {

using namespace mg_test;

struct Offset {
    const char* corner;
    float dx, dy;
};

// A big triangle of four: three outer groups pointing up in the scene
// around a middle group pointing down; corners half way from the group's
// centre to its vertices.
const struct Group {
    const char* name;
    float x, y;
    bool pointsDown;
} kGroups[] = {{"top", 512, 492.6f, false},
               {"left", 342, 198.15f, false},
               {"right", 682, 198.15f, false},
               {"mid", 512, 296.3f, true}};

std::vector<Offset> Corners(bool pointsDown)
{
    const float s = pointsDown ? -1.0f : 1.0f;
    return {{"t", 0, s * 98.15f}, {"l", -85, -s * 49.07f}, {"r", 85, -s * 49.07f}};
}

std::string TrianglesDescription()
{
    std::ostringstream text;
    for (const Group& g : kGroups) {
        const std::string group = std::string("tris_") + g.name;
        text << "<object name=\"" << group << "_mid_back\" " << At(g.x, g.y, -800) << ">\n <object name=\"" << group
             << "_mid\">\n";
        for (const Offset& c : Corners(g.pointsDown))
            text << "  <object name=\"" << group << "_" << c.corner << "_back\" " << At(c.dx, c.dy, 0)
                 << "><object name=\"" << group << "_" << c.corner << "\"/></object>\n";
        text << " </object>\n</object>\n";
    }
    return text.str();
}

class MgTriangles : public MiniGamePlayTest {
protected:
    cMgTriangles* Open()
    {
        Scene("mg_triangles", TrianglesDescription());
        MiniGameTest::Open();
        return Start<cMgTriangles>("mg_triangles");
    }
    // The back of the piece, found by the piece's own name anywhere below.
    static cSceneObject* BackOf(cSceneObject* root, const std::string& piece)
    {
        for (cSceneObject* child : root->GetChildList().GetChildren()) {
            if (child->GetName().GetString() == piece + "_back")
                return child;
            if (cSceneObject* found = BackOf(child, piece))
                return found;
        }
        return nullptr;
    }
    // A click where the piece's back stands now, then the turn runs out.
    void Turn(cMgTriangles* minigame, const std::string& piece, float wait = 1.05f)
    {
        cSceneObject* back = BackOf(minigame, piece);
        ASSERT_NE(back, nullptr) << piece;
        const cVector3 at = back->GetTransform().GetWorldMatrix().GetTranslation();
        Press(at.x, at.y);
        Run(wait);
    }
    static int Count(const cMgTriangles* minigame, const std::string& piece)
    {
        return minigame->GetCounters().at(piece);
    }
};

TEST_F(MgTriangles, HitTestFollowsTheFlagAndAMissingObjectIsNoHit)
{
    cMgTriangles* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    // The top group's back at (512, 492.6): flag true has its apex below.
    struct Case {
        float dx, dy;
        bool pointsUp, inside;
    };
    const Case cases[] = {
        {0, 0, true, true},     {0, -90, true, true},    {0, 45, true, true},    {0, 52, true, false},
        {0, -100, true, false}, {80, 45, true, true},    {90, 45, true, false},  {0, 90, false, true},
        {0, -90, false, false}, {-80, -45, false, true}, {0, 100, false, false}, {0, 0, false, true},
    };
    for (const Case& c : cases) {
        MoveTo(512 + c.dx, 492.6f + c.dy);
        EXPECT_EQ(minigame->IsPointInTriangle("tris_top_mid_back", c.pointsUp), c.inside)
            << c.dx << "," << c.dy << " up " << c.pointsUp;
    }
    MoveTo(512, 492.6f);
    EXPECT_FALSE(minigame->IsPointInTriangle("tris_none_mid_back", true));
}

TEST_F(MgTriangles, SixteenPiecesTurnedTwiceWinByClicksAlone)
{
    cMgTriangles* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    ASSERT_EQ(minigame->GetCounters().size(), 16u);
    std::vector<std::string> pieces;
    for (const auto& [name, turns] : minigame->GetCounters())
        pieces.push_back(name);
    for (int round = 0; round < 2; ++round)
        for (const std::string& piece : pieces) {
            EXPECT_FALSE(minigame->IsWon()) << piece;
            Turn(minigame, piece);
            EXPECT_EQ(Count(minigame, piece), round + 1) << piece;
        }
    EXPECT_TRUE(minigame->IsSolvedFlag());
    EXPECT_TRUE(minigame->IsWon());
    // Solved: clicks do nothing more.
    Turn(minigame, "tris_top_t");
    EXPECT_EQ(Count(minigame, "tris_top_t"), 2);
}

TEST_F(MgTriangles, AGroupTurnMovesItsCornersButCountsOnlyItsMiddle)
{
    cMgTriangles* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    cSceneObject* cornerBack = BackOf(minigame, "tris_top_t");
    const cVector3 before = cornerBack->GetTransform().GetWorldMatrix().GetTranslation();
    Turn(minigame, "tris_top_mid");
    EXPECT_EQ(Count(minigame, "tris_top_mid"), 1);
    for (const char* corner : {"tris_top_t", "tris_top_l", "tris_top_r"})
        EXPECT_EQ(Count(minigame, corner), 0) << corner;
    // A third of a turn clockwise about the group's centre: the top corner
    // goes to the lower right.
    const cVector3 after = cornerBack->GetTransform().GetWorldMatrix().GetTranslation();
    EXPECT_NEAR(after.x, 512 + 85, 0.1f);
    EXPECT_NEAR(after.y, 492.6f - 49.07f, 0.1f);
    EXPECT_NE(after.y, before.y);
    // The turned back comes to -850, then drops to -800 once the turn is
    // over.
    EXPECT_FLOAT_EQ(BackOf(minigame, "tris_top_mid")->GetTransform().GetWorldMatrix().GetTranslation().z, -800.0f);
}

TEST_F(MgTriangles, ClicksOutsideOrDuringATurnAreIgnoredAndThreeTurnsComeBack)
{
    cMgTriangles* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    Press(60, 700); // beside every triangle
    EXPECT_FALSE(minigame->IsTurning());
    for (const auto& [name, turns] : minigame->GetCounters())
        EXPECT_EQ(turns, 0) << name;

    Turn(minigame, "tris_left_l", 0.5f);
    EXPECT_TRUE(minigame->IsTurning());
    Turn(minigame, "tris_left_l", 0.6f); // still turning: ignored
    EXPECT_EQ(Count(minigame, "tris_left_l"), 1);
    Turn(minigame, "tris_left_l");
    Turn(minigame, "tris_left_l");
    EXPECT_EQ(Count(minigame, "tris_left_l"), 0);
}

TEST_F(MgTriangles, APieceStillInItsTurnClipIsNotCounted)
{
    cMgTriangles* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    // A turn clip that outlasts the second of the turn timer.
    cRecordingController clip("rotate2");
    cSceneObject* piece = minigame->FindByPath("tris_mid_mid_back\\tris_mid_mid\\tris_mid_r_back\\tris_mid_r");
    ASSERT_NE(piece, nullptr);
    piece->GetControllers().Add(&clip);
    Turn(minigame, "tris_mid_r");
    EXPECT_EQ(Count(minigame, "tris_mid_r"), 1);
    const cMatrix back = BackOf(minigame, "tris_mid_r")->GetTransform().GetWorldMatrix();
    Turn(minigame, "tris_mid_r");
    EXPECT_EQ(Count(minigame, "tris_mid_r"), 1);
    EXPECT_FALSE(minigame->IsTurning());
    EXPECT_EQ(BackOf(minigame, "tris_mid_r")->GetTransform().GetWorldMatrix()(0, 0), back(0, 0));
    piece->GetControllers().Remove(&clip);
}

TEST_F(MgTriangles, SkipWinsAfterThirtySeconds)
{
    cMgTriangles* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    Run(29.5f, 0.5f);
    minigame->OnSkipButton(nullptr);
    EXPECT_FALSE(minigame->IsWon());
    Run(0.5f, 0.5f);
    minigame->OnSkipButton(nullptr);
    EXPECT_TRUE(minigame->IsWon());
}

} // namespace
