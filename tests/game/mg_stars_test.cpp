// The constellations: each figure turns with the cursor's distance from its
// hidden point, lines up when the cursor finds it, swells and fades; the
// third figure's end wins. Links come from the stars' "connect" values.

#include "tests/game/mg_fixture.h"

#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/minigames/stars/mg_stars.h"
#include "sources/objects/line_render.h"
#include "game_scene/source/controller_list.h"

#include <cmath>

namespace {

using namespace mg_test;

// A figure of three stars around a centre; star 1 links to 2 and 3, star 2
// back to 1, star 3 has none.
std::string Figure(const std::string& prefix, float x, float y)
{
    return "<object name=\"" + prefix + "_center\" " + At(x, y, 0) + ">\n" + //
           "<object name=\"" + prefix + "_star1\" " + At(-40, 0, 0) + " connect1=\"2\" connect2=\"3\"/>\n" +
           "<object name=\"" + prefix + "_star2\" " + At(40, 0, 0) + " connect1=\"1\"/>\n" + "<object name=\"" +
           prefix + "_star3\" " + At(0, 50, 0) + "/>\n" + //
           "</object>\n<linerender name=\"" + prefix + "_lines\"/>\n";
}

std::string StarsScene()
{
    return Figure("bat", 300, 400) + Figure("lapa", 500, 400) + Figure("roze", 700, 400) +
           "<object name=\"p_boom\"/>\n<object name=\"p_throught_the_space\"/>\n";
}

float Distance2(const cVector3& a, const cVector3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

class MgStarsTest : public MiniGameTest {
protected:
    cMgStars* Build(const std::string& objects = StarsScene())
    {
        Scene("mg_stars", objects);
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        PointAt(512, 384);
        auto* minigame = static_cast<cMgStars*>(OpenMinigame(MgStarsTypeId(), Hall(), true));
        EXPECT_NE(minigame, nullptr);
        Play(minigame, 0.6f);
        return minigame;
    }

    // The cursor sweeps the screen in steps small enough that one of them
    // comes within the line-up distance of any point, until the figure
    // lines up; false when it never does.
    bool Sweep(cMgStars* minigame, cMgConstellation& figure)
    {
        const float step = 14.0f; // a cell's half diagonal is below 10
        for (float y = 100.0f; y < 710.0f; y += step) {
            for (float x = 112.0f; x < 922.0f; x += step) {
                PointAt(x, y);
                Play(minigame, 0.016f, 0.016f);
                if (figure.GetState() == cMgConstellation::kFinishing)
                    return true;
            }
        }
        return false;
    }

    cGameTypesInstalled mTypes; // "linerender", and "object" draws quads
    cMessageRecorder mRecorder;
    std::vector<std::string>& mMessages = mRecorder.messages;
};

TEST_F(MgStarsTest, FindingTheThreeHiddenPointsWithTheCursorWinsByInputAlone)
{
    mStore->eventHandlers["on_minigame_won"] = "hall.on_stars";
    KeyTexts("mg_stars", "mg_start", {"done"});
    cMgStars* minigame = Build();
    EXPECT_TRUE(mMessages.empty());
    for (size_t i = 0; i < cMgStars::kFigureCount; ++i) {
        ASSERT_EQ(minigame->GetCurrentIndex(), i);
        cMgConstellation& figure = minigame->GetFigure(i);
        Play(minigame, 1.0f); // fully appeared
        ASSERT_EQ(figure.GetState(), cMgConstellation::kActive) << i;
        EXPECT_FLOAT_EQ(figure.GetAlpha(), 1.0f);
        ASSERT_TRUE(Sweep(minigame, figure)) << i;
        EXPECT_LT(Distance2(cGameScene::GetInstance()->GetMouseRay().origin, figure.GetTarget()), 10.0f);
        // Lined up: the stars stand where the description put them.
        Play(minigame, 0.05f);
        const cVector3 star = figure.GetStars()[0].object->GetTransform().GetWorldMatrix().GetTranslation();
        const cVector3 centre = figure.GetStars()[2].object->GetTransform().GetWorldMatrix().GetTranslation();
        EXPECT_NEAR(centre.x - star.x, 40.0f * 1.3f * figure.GetScale(), 0.5f);
        EXPECT_FALSE(minigame->IsWon());
        Play(minigame, 3.05f);
        EXPECT_EQ(figure.GetState(), cMgConstellation::kIdle);
        EXPECT_FALSE(figure.GetStars()[0].object->IsVisible());
        EXPECT_TRUE(figure.GetLines()->GetSegments().empty());
        // The line counts the figures found.
        EXPECT_EQ(GameText(), "mg_stars/mg_start/done" + std::to_string(i + 1) + "/3");
    }
    EXPECT_TRUE(minigame->IsWon());
    Play(minigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_stars(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgStarsTest, TheCursorLinesAFigureUpOnlyOnceItIsActive)
{
    cMgStars* minigame = Build();
    cMgConstellation& figure = minigame->GetFigure(0);
    ASSERT_EQ(figure.GetState(), cMgConstellation::kAppearing);
    // Resting on the point while the figure fades in: it turns, but only
    // the first active frame lines it up.
    PointAt(figure.GetTarget().x, figure.GetTarget().y);
    ASSERT_TRUE(PlayUntil(
        minigame, [&] { return figure.GetState() != cMgConstellation::kAppearing; }, 2.0f));
    EXPECT_EQ(figure.GetState(), cMgConstellation::kActive);
    Play(minigame, 0.05f);
    EXPECT_EQ(figure.GetState(), cMgConstellation::kFinishing);
    // Finishing: the cursor no longer turns the figure, which lies flat.
    const cVector3 home = figure.GetStars()[0].home;
    PointAt(900, 700);
    Play(minigame, 0.5f);
    const cVector3 star = figure.GetStars()[0].object->GetTransform().GetWorldMatrix().GetTranslation();
    const cVector3 centre = cVector3{300, 400, 0};
    EXPECT_NEAR(star.z, home.z, 1e-3f); // no turn about x or y
    EXPECT_NEAR(star.x - centre.x, (home.x - centre.x) * 1.3f * figure.GetScale(), 0.05f);
    EXPECT_EQ(figure.GetState(), cMgConstellation::kFinishing);
}

TEST_F(MgStarsTest, ConnectValuesAndTheLinksTheyDraw)
{
    // Star 1 lists 0, -3, 9 (none of them a star: all link to the first),
    // then 2; star 2 lists 1, so that pair is drawn twice; star 3 has a
    // second value but no first, so it starts none.
    const std::string figure = "<object name=\"bat_center\" " + At(300, 400, 0) + ">\n" +
                               "<object name=\"bat_star1\" connect1=\"0\" connect2=\"-3\" connect3=\"9\" "
                               "connect4=\"2\"/>\n<object name=\"bat_star2\" connect1=\"1\"/>\n"
                               "<object name=\"bat_star3\" connect2=\"1\"/>\n</object>\n"
                               "<linerender name=\"bat_lines\"/>\n";
    cMgStars* minigame = Build(figure + Figure("lapa", 500, 400) + Figure("roze", 700, 400) +
                               "<object name=\"p_boom\"/>\n<object name=\"p_throught_the_space\"/>\n");
    const auto& links = minigame->GetFigure(0).GetLinks();
    const std::vector<std::pair<size_t, size_t>> want = {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 0}};
    ASSERT_EQ(links.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(links[i].first, want[i].first) << i;
        EXPECT_EQ(links[i].second, want[i].second) << i;
    }
    EXPECT_EQ(minigame->GetFigure(0).GetLines()->GetSegments().size(), want.size());
    EXPECT_EQ(minigame->GetFigure(0).GetLines()->GetTextureName(), "testbill3");
}

TEST_F(MgStarsTest, LinkColoursPackTheAlphaIntoTheTopByte)
{
    struct Case {
        float alpha;
        uint32_t color;
    };
    for (const Case c : {Case{1.0f, 0xFFFFFFFFu}, Case{0.5f, 0x7FFFFFFFu}, Case{0.0f, 0x00FFFFFFu},
                         Case{1.5f, 0xFFFFFFFFu}, Case{-0.2f, 0x00FFFFFFu}})
        EXPECT_EQ(cMgConstellation::LinkColor(c.alpha), c.color) << c.alpha;
}

TEST_F(MgStarsTest, TheTargetIsNeverNearTheCursorWhenTheFigureIsBuilt)
{
    Scene("mg_finish", "");
    Open();
    cSceneObject holder(cNameId("holder"), nullptr);
    new cSceneObject(cNameId("t_center"), &holder);
    new cLineRender(cNameId("t_lines"), &holder);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        GameSrand(seed);
        const float x = float(112 + (seed * 37) % 800), y = float(100 + (seed * 53) % 600);
        PointAt(x, y);
        const cMgConstellation figure(holder, "t", nullptr);
        EXPECT_GE(Distance2({x, y, 0}, figure.GetTarget()), 100.0f) << seed;
    }
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(MgStarsTest, MissingPartsAreReportedOnceAndTheFiguresStillRunToTheWin)
{
    cMgStars* minigame = Build("<linerender name=\"lapa_lines\"/>\n");
    EXPECT_EQ(mMessages, (std::vector<std::string>{
                             "Message|mg_stars: no object p_boom", "Message|mg_stars: no object p_throught_the_space",
                             "|center object name error", "|line container name error", "|center object name error",
                             "|center object name error", "|line container name error"}));
    for (size_t i = 0; i < cMgStars::kFigureCount; ++i) {
        cMgConstellation& figure = minigame->GetFigure(i);
        EXPECT_TRUE(figure.GetStars().empty());
        Play(minigame, 1.05f);
        PointAt(figure.GetTarget().x, figure.GetTarget().y);
        Play(minigame, 3.2f);
    }
    EXPECT_TRUE(minigame->IsWon());
    EXPECT_EQ(mMessages.size(), 7u);
}

// The sample's burst as its motion draws it on its own model: from a fifth
// of its size, whole at the flash, twice its size as it fades.
class MgStarsBurst : public location_test::LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        CopySampleModel("mg_stars");
        Scene("hall", "<geometry name=\"burst\" model=\"mg_stars.boom\" motion=\"mg_stars.boom\"/>\n");
        Open();
    }
};

TEST_F(MgStarsBurst, GrowsFromAFifthOfItsSizeToTwiceIt)
{
    cGameLocation* location = Build("hall");
    cSceneObject* burst = location->FindChild("burst");
    ASSERT_NE(burst, nullptr);
    burst->GetControllers().Play(cNameId("start"));
    burst->GetControllers().Stop(cNameId("start"));
    const struct {
        float fraction;
        float scale;
    } cases[] = {{0.0f, 0.2f}, {0.2f, 1.0f}, {1.0f, 2.0f}};
    for (const auto& c : cases) {
        burst->GetControllers().SetPosition(cNameId("start"), c.fraction);
        const cMatrix& m = burst->GetTransform().GetLocalMatrix();
        SCOPED_TRACE(c.fraction);
        EXPECT_NEAR(Vec3Length(m.GetRow3(0)), c.scale, 1e-4f);
        EXPECT_NEAR(Vec3Length(m.GetRow3(1)), c.scale, 1e-4f);
        EXPECT_NEAR(Vec3Length(m.GetRow3(2)), 1.0f, 1e-4f);
    }
}

} // namespace
