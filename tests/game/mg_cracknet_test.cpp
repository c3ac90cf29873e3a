// Crack-net: the link grid and its search, the shuffle, the levels won by
// clicks alone, the markers, the sparks and the impulses.

#include "tests/game/mg_play_fixture.h"

#include "sources/minigames/cracknet/mg_cracknet.h"
#include "sources/objects/emitter_component.h"

#include <sstream>

namespace {

using namespace mg_test;

struct Piece {
    uint32_t x, y;
    const char* links; // the type: its links as the description puts it
};

// The routes of each level, hub (3, 2) to every endpoint of the level.
const std::vector<std::vector<Piece>> kRoutes = {
    {{2, 2, "rd"}, {2, 3, "ud"}, {2, 4, "ul"}, {1, 4, "rl"}, {4, 2, "ul"}, {4, 1, "ud"}, {4, 0, "rd"}, {5, 0, "rl"}},
    {{3, 3, "url"},
     {2, 3, "rd"},
     {2, 4, "ul"},
     {1, 4, "rl"},
     {4, 3, "dl"},
     {4, 4, "ur"},
     {5, 4, "rl"},
     {3, 1, "rdl"},
     {2, 1, "ur"},
     {2, 0, "dl"},
     {1, 0, "rl"},
     {4, 1, "ul"},
     {4, 0, "rd"},
     {5, 0, "rl"}},
    {{3, 3, "url"},
     {2, 3, "rd"},
     {2, 4, "ul"},
     {1, 4, "rl"},
     {4, 3, "dl"},
     {4, 4, "ur"},
     {5, 4, "rl"},
     {3, 1, "rdl"},
     {2, 1, "ur"},
     {2, 0, "dl"},
     {1, 0, "rl"},
     {4, 1, "ul"},
     {4, 0, "rd"},
     {5, 0, "rl"},
     {2, 2, "rl"},
     {1, 2, "rl"},
     {4, 2, "rl"},
     {5, 2, "rl"}},
};

bool SameLinks(const std::string& a, const std::string& b)
{
    for (char letter : std::string("urdl"))
        if (HasLink(a, letter) != HasLink(b, letter))
            return false;
    return true;
}

// The description: three panels of pieces, the markers with their
// particles objects (a start offset, so a start stays pending until drawn),
// the level effects and both backgrounds.
std::string Description(const std::vector<std::vector<Piece>>& levels)
{
    std::ostringstream text;
    text << "<object name=\"fon_ser\"/>\n<object name=\"fon_zelen\" visible=\"false\"/>\n";
    for (size_t level = 0; level < 3; ++level) {
        text << "<object name=\"zamki_" << 2 * level + 2 << "\">\n";
        for (const Piece& p : level < levels.size() ? levels[level] : std::vector<Piece>()) {
            const cVector3 at = cMgCracknet::GridToScene({float(p.x), float(p.y), 0.0f});
            text << " <object name=\"simvol_" << p.links << "_" << level + 1 << p.y + 1 << p.x << "\" "
                 << At(at.x, at.y, at.z) << "/>\n";
        }
        text << "</object>\n";
    }
    // Each unlock effect also lights a glow of its own with its start clip,
    // as the sample content's do.
    for (int n = 1; n <= 6; ++n)
        text << "<object name=\"break_net_unlock0" << n << "\" visible=\"false\"/>\n"
             << "<particles name=\"p_break_net_unlock0" << n << "\" effect=\"unlock\" onStart=\"close\" "
             << "offset=\"3000\">\n <object name=\"glow\" motion=\"crack.unlock_glow\" color=\"1 1 1 0\"/>\n"
             << "</particles>\n";
    for (int n = 1; n <= 3; ++n)
        text << "<particles name=\"p_level_" << n << "_complited\" effect=\"level\" onStart=\"close\"/>\n";
    return text.str();
}

class MgCracknet : public MiniGamePlayTest {
protected:
    cMgCracknet* Open(const std::vector<std::vector<Piece>>& levels = kRoutes)
    {
        Scene("mg_cracknet", Description(levels));
        Write("crack.gscene", ModelFileBytes("<gscene><motion name=\"unlock_glow\"><keys>0 0.3 0.8</keys>"
                                             "<color>1 1 1 0  1 1 1 1  1 1 1 0.8</color>"
                                             "<clip name=\"close\" start=\"0\" end=\"0.8\"/></motion></gscene>"));
        MiniGameTest::Open();
        cMgCracknet* minigame = Start<cMgCracknet>("mg_cracknet");
        if (minigame)
            GiveBoxes(minigame);
        return minigame;
    }
    // Pieces are 80 x 80 around their place.
    static void GiveBoxes(cMgCracknet* minigame)
    {
        for (int level = 0; level < 3; ++level)
            for (cSceneObject* piece :
                 minigame->FindChild(("zamki_" + std::to_string(2 * level + 2)).c_str())->GetChildList().GetChildren())
                piece->GetCollision().SetLocalBox(cBoundingBox({-40.0f, -40.0f, -1.0f}, {40.0f, 40.0f, 1.0f}));
    }
    // Clicks the piece on the cell and lets the turn end.
    void Turn(uint32_t x, uint32_t y)
    {
        const cVector3 at = cMgCracknet::GridToScene({float(x), float(y), 0.0f});
        Press(at.x, at.y);
        Run(0.55f);
    }
    // Turns every piece of the level's routes back to its type; stops once
    // the level is complete.
    void SolveLevel(cMgCracknet* minigame)
    {
        const int level = minigame->GetLevel();
        for (const Piece& p : kRoutes[size_t(level)]) {
            for (int i = 0; i < 3 && !SameLinks(minigame->GetGrid().Cell(p.x, p.y), p.links); ++i)
                Turn(p.x, p.y);
            if (minigame->IsLevelCompletePending())
                return;
        }
    }
    bool MarkerVisible(cMgCracknet* minigame, int n)
    {
        return minigame->FindChild(("break_net_unlock0" + std::to_string(n)).c_str())->IsVisible();
    }
    // The alpha of a marker's glow.
    float GlowAlpha(cMgCracknet* minigame, int n)
    {
        const std::string path = "p_break_net_unlock0" + std::to_string(n) + "\\glow";
        return minigame->FindByPath(path.c_str())->GetTransform().GetLocalColor().a;
    }
};

TEST(CrackNetGrid, RotateLinksTurnsEveryLetterAQuarterClockwise)
{
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case c : {Case{"ur", "rd"}, Case{"dl", "lu"}, Case{"urdl", "rdlu"}, Case{"", ""}, Case{"urx", "rdx"},
                         Case{"lllll", "uuuul"}}) {
        std::string cell = c.before;
        RotateLinks(cell);
        EXPECT_EQ(cell, c.after) << c.before;
    }
    EXPECT_FALSE(HasLink("urdlx", 'x'));
    EXPECT_FALSE(HasLink("uuuul", 'l')); // only the first four count
}

TEST(CrackNetGrid, HubSearchGivesTheRouteInSearchOrderAndNeedsBothSidesLinked)
{
    CrackNetGrid grid;
    grid.Clear();
    grid.Cell(3, 2) = "urdl";
    grid.Cell(2, 2) = "rl";
    grid.Cell(1, 2) = "rl";
    grid.Cell(0, 2) = "r";
    std::vector<cVector3> route;
    ASSERT_TRUE(grid.HubSearch(0, 2, &route));
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0].x, 3.0f);
    EXPECT_EQ(route[1].x, 2.0f);
    EXPECT_EQ(route[2].x, 1.0f);

    grid.Cell(1, 2) = "ud"; // a link that does not meet its neighbour
    EXPECT_FALSE(grid.HubSearch(0, 2, &route));
    EXPECT_EQ(route.size(), 1u);
    // A dead end tried first leaves no cell in the route.
    grid.Cell(1, 2) = "rl";
    grid.Cell(3, 1) = "rd";
    grid.Cell(4, 1) = "l";
    ASSERT_TRUE(grid.HubSearch(0, 2, &route));
    EXPECT_EQ(route.size(), 3u);
}

TEST(CrackNetGrid, OffsetPathRunsBesideTheRouteAndCutsItsCorners)
{
    const std::vector<cVector3> route = {{520, 405, 0}, {610, 405, 0}, {610, 315, 0}};
    struct Case {
        float offset;
        std::vector<cVector3> expected;
    };
    for (const Case& c : {Case{5.0f, {{520, 400, 0}, {605, 400, 0}, {605, 315, 0}}},
                          Case{-5.0f, {{520, 410, 0}, {615, 410, 0}, {615, 315, 0}}}}) {
        std::vector<cVector3> out;
        OffsetPath(c.offset, route, out);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x, c.expected[i].x, 1e-3) << c.offset << " " << i;
            EXPECT_NEAR(out[i].y, c.expected[i].y, 1e-3) << c.offset << " " << i;
        }
    }
}

TEST_F(MgCracknet, ThreeLevelsAreWonByClicksAlone)
{
    GameSrand(7);
    KeyTexts("mg_cracknet", "mg_start", {"done"});
    cMgCracknet* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    for (int level = 0; level < 3; ++level) {
        ASSERT_EQ(minigame->GetLevel(), level);
        EXPECT_FALSE(minigame->IsAnyEndpointLinked(level)) << level;
        SolveLevel(minigame);
        ASSERT_TRUE(minigame->IsLevelCompletePending()) << level;
        // The line counts the levels done.
        EXPECT_EQ(GameText(), "mg_cracknet/mg_start/done" + std::to_string(level + 1) + "/3");
        EXPECT_EQ(minigame->GetConnections().size(), size_t(2 * level + 2));
        EXPECT_FALSE(minigame->IsEnabled());
        Run(1.0f); // the level shows complete for two seconds
        EXPECT_FALSE(minigame->IsWon());
        EXPECT_EQ(minigame->GetLevel(), level);
        Run(1.0f);
    }
    EXPECT_TRUE(minigame->IsWon());
    EXPECT_FALSE(minigame->FindChild("fon_ser")->IsVisible());
    EXPECT_TRUE(minigame->FindChild("fon_zelen")->IsVisible());
    Run(2.1f);
    EXPECT_EQ(minigame->GetState(), cWindow::kDisappearing);
}

TEST_F(MgCracknet, NoLevelStartsWithAnEndpointLinked)
{
    cMgCracknet* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    for (uint32_t seed = 1; seed <= 30; ++seed)
        for (int level = 0; level < 3; ++level) {
            GameSrand(seed);
            minigame->LoadLevel(level);
            EXPECT_FALSE(minigame->IsAnyEndpointLinked(level)) << seed << " " << level;
        }
}

TEST_F(MgCracknet, ANewLevelKeepsNoPieceOfTheLast)
{
    // Level 0 has a piece where level 1 has none.
    const std::vector<std::vector<Piece>> levels = {{{2, 3, "ud"}, {4, 4, "ur"}}, {{4, 4, "rl"}}, {}};
    cMgCracknet* minigame = Open(levels);
    ASSERT_NE(minigame, nullptr);
    EXPECT_FALSE(minigame->GetGrid().Cell(2, 3).empty());
    minigame->LoadLevel(1);
    EXPECT_EQ(minigame->GetGrid().Cell(2, 3), "");
    EXPECT_TRUE(SameLinks(minigame->GetGrid().Cell(4, 4), "rl"));
    EXPECT_EQ(minigame->GetGrid().Cell(3, 2), "urdl");
}

TEST_F(MgCracknet, AShuffleThatCannotUnlinkEnds)
{
    // Pieces linked on every side never come apart, however often shuffled.
    std::vector<Piece> level0 = {{2, 2, "urdl"}, {2, 3, "urdl"}, {2, 4, "urdl"}, {1, 4, "urdl"}};
    const std::vector<std::vector<Piece>> levels = {level0, {}, {}};
    cMgCracknet* minigame = Open(levels);
    ASSERT_NE(minigame, nullptr);
    EXPECT_TRUE(minigame->IsAnyEndpointLinked(0)); // and the constructor came back
    EXPECT_EQ(minigame->GetLevel(), 0);
}

TEST_F(MgCracknet, MarkersFollowTheLinksAndARestartPendingAtTheLevelEndIsCancelled)
{
    GameSrand(3);
    cMgCracknet* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    EXPECT_FALSE(MarkerVisible(minigame, 3));
    // The left route of level 0 alone: its marker lights, the level goes on.
    for (size_t i = 0; i < 4; ++i) {
        const Piece& p = kRoutes[0][i];
        while (!SameLinks(minigame->GetGrid().Cell(p.x, p.y), p.links))
            Turn(p.x, p.y);
    }
    EXPECT_TRUE(MarkerVisible(minigame, 3));
    EXPECT_FALSE(MarkerVisible(minigame, 4));
    EXPECT_FALSE(minigame->IsLevelCompletePending());
    // Turned away, it goes dark; back again, it lights.
    Turn(1, 4);
    EXPECT_FALSE(MarkerVisible(minigame, 3));
    Turn(1, 4);
    EXPECT_TRUE(MarkerVisible(minigame, 3));

    SolveLevel(minigame);
    ASSERT_TRUE(minigame->IsLevelCompletePending());
    auto* effect = dynamic_cast<cGameParticles*>(minigame->FindChild("p_break_net_unlock03"));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetEmitterComponent()->IsDelayedStart()); // not drawn yet
    Run(2.1f);
    ASSERT_EQ(minigame->GetLevel(), 1);
    EXPECT_FALSE(effect->GetEmitterComponent()->IsDelayedStart());
    EXPECT_FALSE(effect->GetEmitterComponent()->IsWaiting());
    EXPECT_FALSE(MarkerVisible(minigame, 3));
    EXPECT_TRUE(minigame->IsEnabled());
}

// The glow of an unlocked lock goes out with its link, and the next board
// starts with every lock closed.
TEST_F(MgCracknet, AGlowGoesOutWithItsLinkAndTheNextBoardStartsClosed)
{
    GameSrand(3);
    cMgCracknet* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    for (size_t i = 0; i < 4; ++i) {
        const Piece& p = kRoutes[0][i];
        while (!SameLinks(minigame->GetGrid().Cell(p.x, p.y), p.links))
            Turn(p.x, p.y);
    }
    Run(1.0f);
    EXPECT_NEAR(GlowAlpha(minigame, 3), 0.8f, 1e-3f);
    Turn(1, 4);
    EXPECT_FALSE(MarkerVisible(minigame, 3));
    EXPECT_EQ(GlowAlpha(minigame, 3), 0.0f) << "unlinked, still lit";
    Turn(1, 4);
    Run(1.0f);
    EXPECT_NEAR(GlowAlpha(minigame, 3), 0.8f, 1e-3f);

    SolveLevel(minigame);
    ASSERT_TRUE(minigame->IsLevelCompletePending());
    Run(1.0f);
    EXPECT_NEAR(GlowAlpha(minigame, 4), 0.8f, 1e-3f);
    Run(1.1f);
    ASSERT_EQ(minigame->GetLevel(), 1);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(MarkerVisible(minigame, n)) << n;
        EXPECT_EQ(GlowAlpha(minigame, n), 0.0f) << "lock " << n << " of the new board";
    }
    Run(2.0f);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(GlowAlpha(minigame, n), 0.0f) << "lock " << n << " later";
}

TEST_F(MgCracknet, ASymbolClickedTwiceQuicklyTurnsOnce)
{
    cMgCracknet* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    const std::string before = minigame->GetGrid().Cell(2, 3);
    const cVector3 at = cMgCracknet::GridToScene({2, 3, 0});
    Press(at.x, at.y);
    Press(at.x, at.y);
    EXPECT_EQ(minigame->GetTurnCount(), 1u);
    Run(0.5f);
    EXPECT_EQ(minigame->GetTurnCount(), 0u);
    std::string once = before;
    RotateLinks(once);
    EXPECT_EQ(minigame->GetGrid().Cell(2, 3), once);
    // A click beside every piece turns nothing.
    Press(100.0f, 100.0f);
    EXPECT_EQ(minigame->GetTurnCount(), 0u);
}

TEST_F(MgCracknet, SparksRunOnlyAlongRoutesNoLongerRouteContains)
{
    cMgCracknet* minigame = Open({{}, {}, {}});
    ASSERT_NE(minigame, nullptr);
    struct Case {
        std::vector<Piece> cells;
        size_t sparks;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{{2, 2, "rl"}}, 1},
        {{{2, 2, "rl"}, {1, 2, "rl"}}, 1},               // the short route lies in the long one
        {{{2, 2, "rl"}, {1, 2, "rl"}, {3, 1, "ud"}}, 2}, // a dead end of its own
        {{{2, 2, "rd"}, {2, 3, "ul"}, {1, 3, "rl"}}, 1},
    };
    for (const Case& c : cases) {
        CrackNetGrid& grid = minigame->GetGrid();
        grid.Clear();
        grid.Cell(3, 2) = "urdl";
        for (const Piece& p : c.cells)
            grid.Cell(p.x, p.y) = p.links;
        const size_t before = minigame->GetImpulseCount();
        minigame->SpawnSparks();
        EXPECT_EQ(minigame->GetImpulseCount() - before, c.sparks) << c.cells.size();
    }
}

TEST_F(MgCracknet, AnImpulseCrossesATwoPointRouteInTwoHundredMillisecondsThenGoes)
{
    cMgCracknet* minigame = Open({{}, {}, {}});
    ASSERT_NE(minigame, nullptr);
    Run(0.05f);
    const size_t before = minigame->GetImpulseCount();
    const int counter = minigame->GetEffectCounter();
    minigame->SpawnImpulse("net_impulse", 200, false, false, 1.0f, {{100, 200, -460}, {300, 200, -460}});
    ASSERT_EQ(minigame->GetImpulseCount(), before + 1);
    cSceneObject* object = minigame->FindChild(("part_" + std::to_string(counter)).c_str());
    ASSERT_NE(object, nullptr);
    mClock.ms += 100;
    minigame->Update(0.0f);
    EXPECT_NEAR(object->GetTransform().GetWorldMatrix().GetTranslation().x, 200.0f, 1.0f);
    EXPECT_EQ(object->GetTransform().GetWorldMatrix()(0, 0), 3.0f);
    mClock.ms += 100;
    minigame->Update(0.0f);
    // No effect template: nothing to fade, the object goes at once.
    EXPECT_EQ(minigame->GetImpulseCount(), before);
    // Marked, and deleted by the same update: only its name can be asked.
    EXPECT_EQ(minigame->FindChild(("part_" + std::to_string(counter)).c_str()), nullptr);
}

} // namespace
