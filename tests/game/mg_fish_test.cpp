// The fishing minigame: the rope follows the mouse; the hook pulled up
// through the ring wins.

#include "tests/game/mg_fixture.h"

#include "game_scene/source/message_box.h"
#include "sources/minigames/fish/mg_fish.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/objects/game_object_types.h"
#include "sources/objects/line_render.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace mg_test;

class MgFishTest : public MiniGameTest {
protected:
    void SetUp() override
    {
        MiniGameTest::SetUp();
        RegisterGameObjectTypes(); // "linerender"
    }
    // Made with the mouse point at (mouseX, mouseY); its input steps then
    // find the pointer at (firstX, firstY), by default the same.
    void Build(float mouseX, float mouseY, float firstX = -1.0f, float firstY = -1.0f)
    {
        if (mContainerPath.empty()) {
            Scene("mg_fish", "<linerender name=\"lines\"/>\n<object name=\"hook\" " + At(0, 0, -20) +
                                 "/>\n<object name=\"ring\" " + At(437, 253, -10) + "/>\n");
            Scene("mg_finish", "");
            Scene("hall", "");
            Open();
        }
        PointAt(mouseX, mouseY);
        mMinigame = static_cast<cMgFish*>(OpenMinigame(MgFishTypeId(), Hall(), true));
        ASSERT_NE(mMinigame, nullptr);
        if (firstX >= 0.0f)
            PointAt(firstX, firstY);
        Play(mMinigame, 0.6f); // appears
    }
    const RopePoint& End() const { return mMinigame->GetPoints().back(); }
    cVector3 Hook() const { return mMinigame->FindChild("hook")->GetTransform().GetWorldMatrix().GetTranslation(); }
    bool PlayUntil(const std::function<bool()>& done, float seconds)
    {
        return MiniGameTest::PlayUntil(mMinigame, done, seconds);
    }

    cMgFish* mMinigame = nullptr;
};

bool InRing(const RopePoint& p)
{
    return std::fabs(p.x - cMgFish::kRingX) < cMgFish::kRingReach &&
           std::fabs(p.y - cMgFish::kRingY) < cMgFish::kRingReach;
}

TEST_F(MgFishTest, PullingTheHookUpThroughTheRingWinsByTheMouseAlone)
{
    Build(437, 300);
    mStore->eventHandlers["on_minigame_won"] = "hall.on_caught";
    // The hook drops through the ring on its way down: no catch.
    bool fellThrough = false;
    ASSERT_TRUE(PlayUntil(
        [&] {
            fellThrough = fellThrough || (InRing(End()) && End().vy <= 0.0f);
            return End().y < 100.0f;
        },
        5.0f));
    EXPECT_TRUE(fellThrough);
    EXPECT_FALSE(mMinigame->IsCaught());
    // Lifted, it passes upward.
    PointAt(437, 800);
    ASSERT_TRUE(PlayUntil([this] { return mMinigame->IsCaught(); }, 5.0f));
    EXPECT_TRUE(mMinigame->IsWon());
    EXPECT_GT(End().vy, 0.0f);
    // The ring rides on the hook, in front of the rope.
    const cVector3 ring = mMinigame->FindChild("ring")->GetTransform().GetWorldMatrix().GetTranslation();
    EXPECT_NEAR(Vec3Length(ring - cVector3{End().x, End().y, ring.z}), std::hypot(110.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(ring.z, -24.0f);
    Play(mMinigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_caught(" + std::to_string(Hall()->GetId()) + ")"});
}

// Nothing the player does, nothing caught: a rope built before any pointer
// is known hangs from the first one at once instead of swinging over, and
// one settling under a resting pointer above the ring bounces through it
// for nothing.
TEST_F(MgFishTest, APointerAtRestNeverCatches)
{
    struct Case {
        float builtX, builtY; // the mouse point when the minigame is made
        float restX, restY;   // where its input steps find the pointer
        bool bounces;         // the hook settling passes up through the ring
    };
    for (const Case c : {Case{0, 0, 512, 384, false}, Case{437, 384, 437, 384, true}, Case{0, 0, 437, 384, true}}) {
        Build(c.builtX, c.builtY, c.restX, c.restY);
        EXPECT_NEAR(mMinigame->GetAnchorX(), c.restX, 1e-3f) << "hangs from the pointer at once";
        EXPECT_NEAR(mMinigame->GetAnchorY(), c.restY, 1e-3f);
        bool passedUp = false;
        PlayUntil(
            [&] {
                passedUp = passedUp || (InRing(End()) && End().vy > 0.0f);
                return mMinigame->IsCaught();
            },
            12.0f);
        EXPECT_EQ(passedUp, c.bounces) << c.builtX << "," << c.builtY;
        EXPECT_FALSE(mMinigame->IsCaught()) << c.builtX << "," << c.builtY << " resting at " << c.restX;
        EXPECT_FALSE(mMinigame->IsWon());
        delete mMinigame;
        mMinigame = nullptr;
    }
}

TEST_F(MgFishTest, TheRopeIsDrawnAsFourteenSegmentsFromTheTopToTheHook)
{
    Build(500, 400);
    auto* lines = static_cast<cLineRender*>(mMinigame->FindChild("lines"));
    EXPECT_EQ(lines->GetTextureName(), "testbill3");
    ASSERT_EQ(lines->GetSegments().size(), 14u);
    const auto& points = mMinigame->GetPoints();
    // The top is pinned above the anchor before each step.
    EXPECT_FLOAT_EQ(lines->GetSegments()[0]->a.y, 400.0f + cMgFish::kTopHeight);
    // Joined end to end, drawn in front of the hook's z.
    for (size_t k = 0; k < 14; ++k) {
        const cLineSegment& segment = *lines->GetSegments()[k];
        EXPECT_EQ(segment.width, 2.0f);
        EXPECT_EQ(segment.a.z, -19.0f) << k;
        if (k + 1 < 14) {
            EXPECT_EQ(segment.b.y, lines->GetSegments()[k + 1]->a.y) << k;
        }
    }
    // The hook hangs at the last point.
    EXPECT_FLOAT_EQ(Hook().x, points.back().x);
    EXPECT_FLOAT_EQ(Hook().y, points.back().y);
}

TEST_F(MgFishTest, TheRopesTopStaysInsideItsBox)
{
    Build(500, 500);
    struct Case {
        float mouseX, mouseY, x, y;
    };
    for (const Case c : {Case{100, 100, 200, 300}, Case{1000, 900, 824, 800}, Case{500, 500, 500, 500},
                         Case{-50, 600, 200, 600}, Case{600, 299, 600, 300}}) {
        PointAt(c.mouseX, c.mouseY);
        Play(mMinigame, 4.0f);
        EXPECT_EQ(mMinigame->GetTargetX(), c.x) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(mMinigame->GetTargetY(), c.y) << c.mouseX << "," << c.mouseY;
        // At rest within one step of the target (350 units a second).
        EXPECT_LE(std::hypot(mMinigame->GetAnchorX() - c.x, mMinigame->GetAnchorY() - c.y), 350.0f * 0.05f + 0.01f);
    }
}

TEST_F(MgFishTest, ACatchWinsOnceWhileTheHookStaysInTheRing)
{
    Build(437, 300);
    PlayUntil([this] { return End().y < 100.0f; }, 5.0f);
    PointAt(437, 800);
    ASSERT_TRUE(PlayUntil([this] { return mMinigame->IsCaught(); }, 5.0f));
    const float countdown = mMinigame->GetWinCountdown();
    // Back down and up through the ring again: the win pause runs on.
    PointAt(437, 300);
    Play(mMinigame, 1.0f);
    EXPECT_NEAR(mMinigame->GetWinCountdown(), countdown - 1.0f, 0.06f);
}

TEST_F(MgFishTest, WhileAMessageBoxShowsTheRopeFreezes)
{
    Scene("window_ok", "<object name=\"title\" marker=\"title\"/>\n<object name=\"message\" marker=\"message\"/>\n"
                       "<button name=\"ok\" marker=\"ok\"/>\n");
    Build(437, 300);
    CreateMessageBoxes();
    mScene->FlushQueue();
    ShowOkBox(u"", u"", cFunctorRef());
    ASSERT_TRUE(IsMessageBoxShown());
    PointAt(700, 700);
    const RopePoint end = End();
    const float anchorX = mMinigame->GetAnchorX();
    const float meter = mMinigame->GetSkipMeter();
    Play(mMinigame, 1.0f);
    EXPECT_EQ(End().x, end.x);
    EXPECT_EQ(End().y, end.y);
    EXPECT_EQ(mMinigame->GetAnchorX(), anchorX);
    EXPECT_EQ(mMinigame->GetSkipMeter(), meter) << "the window's own update waits too";
    CloseMessageBox();
    Play(mMinigame, 0.5f);
    EXPECT_GT(mMinigame->GetAnchorX(), anchorX);
}

TEST_F(MgFishTest, TheHookTurnsWithTheRopeAndNeverLosesItsAngle)
{
    struct Case {
        float ux, uy, angle;
    };
    const float pi = 3.14159265f;
    for (const Case c : {Case{0, -1, 0}, Case{0, 1, pi}, Case{1, 0, pi / 2}, Case{-1, 0, -pi / 2},
                         // Unit vectors rounded a little long.
                         Case{0, -1.0000001f, 0}, Case{0, 1.0000001f, pi}, Case{-1e-8f, 1.0000002f, -pi}}) {
        const float angle = cMgFish::HookAngle(c.ux, c.uy);
        EXPECT_FALSE(std::isnan(angle)) << c.ux << "," << c.uy;
        EXPECT_NEAR(angle, c.angle, 1e-5f) << c.ux << "," << c.uy;
    }
}

} // namespace
