// The basket minigame: aiming, throwing, bouncing off the mask, scoring.

#include "tests/game/mg_fixture.h"

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "platform/gpu/headless_gpu.h"
#include "sources/minigames/basket/basket_ball.h"
#include "sources/minigames/basket/mg_basket.h"
#include "sources/minigames/mask_picture.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/objects/quad_render.h"
#include "tests/game_scene/model_fixture.h"
#include "tests/graphics/graphics_test_support.h"

#include <functional>

namespace {

using namespace mg_test;

// ARGB: grey by the blue's lowest bit, basket where red and green differ.
constexpr uint32_t kFreePixel = 0xFF000001;
constexpr uint32_t kWallPixel = 0xFF000000;
constexpr uint32_t kBasketPixel = 0xFFFF0000;

// The test court in scene units (y up): a floor below 20, side walls, and
// the basket band over x 560 to 940, y 400 to 460; free elsewhere.
uint32_t Court(int x, int y)
{
    if (y < 20 || x < 10 || x > 1014)
        return kWallPixel;
    if (x >= 560 && x <= 940 && y >= 400 && y <= 460)
        return kBasketPixel;
    return kFreePixel;
}

class MgBasketTest : public MiniGamePictureTest {
protected:
    void Build(bool withMask = true)
    {
        if (withMask)
            AddPicture("mg_basket_mask", 1024, 768, Court);
        Scene("mg_basket", "<object name=\"ball\" " + At(400, 200, -10) + "/>\n<object name=\"light\" " +
                               At(400, 200, -11) + "/>\n<object name=\"way\"/>\n<object name=\"setka\"/>\n" +
                               "<object name=\"skip\" marker=\"*\"/>\n<object name=\"meter1\"/>\n" +
                               "<object name=\"b_info\" marker=\"*\"/>\n" +
                               "<object name=\"clips\" visible=\"false\"/>\n");
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        mMinigame = static_cast<cMgBasket*>(OpenMinigame(MgBasketTypeId(), Hall(), true));
        ASSERT_NE(mMinigame, nullptr);
        mMinigame->FindChild("clips")->GetControllers().Add(&mClips);
        Play(mMinigame, 1.0f); // appears; the throw lock runs out
    }
    // Aims at the launch point plus (dx, dy) and releases the button.
    void Throw(float dx, float dy)
    {
        const cVector3& launch = mMinigame->GetBall().GetLaunch();
        Click(launch.x + dx, launch.y + dy, mMinigame);
    }
    // Frames until the test holds, at most the seconds given.
    bool PlayUntil(const std::function<bool()>& done, float seconds)
    {
        for (int frame = Frames(seconds, 0.05f); frame > 0; --frame) {
            if (done())
                return true;
            Play(mMinigame, 0.05f);
        }
        return done();
    }

    cMgBasket* mMinigame = nullptr;
    cRecordingController mClips;
};

TEST_F(MgBasketTest, ThreeGoalsWinByThrowsAlone)
{
    KeyTexts("mg_basket", "mg_start", {"about"});
    Build();
    mStore->eventHandlers["on_minigame_won"] = "hall.on_scored";
    EXPECT_EQ(GameText(), "mg_basket/mg_start/about3");
    const std::vector<std::string> texts = {"mg_basket/mg_start/about2", "mg_basket/mg_start/about1"};
    for (int goal = 0; goal < 3; ++goal) {
        ASSERT_TRUE(PlayUntil([this] { return mMinigame->GetBallState() == cMgBasket::kAiming; }, 5.0f)) << goal;
        Throw(300, 300);
        EXPECT_EQ(mMinigame->GetBallState(), cMgBasket::kFlying);
        ASSERT_TRUE(PlayUntil([this, goal] { return mMinigame->GetGoals() == goal + 1; }, 3.0f)) << goal;
        if (goal < 2) {
            EXPECT_EQ(GameText(), texts[size_t(goal)]);
        }
    }
    EXPECT_TRUE(mMinigame->IsWon());
    EXPECT_EQ(int(std::count(mClips.played.begin(), mClips.played.end(), "change")), 2);
    Play(mMinigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_scored(" + std::to_string(Hall()->GetId()) + ")"});
    // Won: the ball is not given back any more.
    EXPECT_EQ(mMinigame->GetGoals(), 3);
}

TEST_F(MgBasketTest, ThrowSpeedGrowsWithTheAimUpTo250Units)
{
    Build();
    struct Case {
        float dx, dy, speed;
    };
    for (const Case c : {Case{300, 0, 750}, Case{100, 0, 300}, Case{0, 249, 747}, Case{0, 0, 0}}) {
        const cVector3& launch = mMinigame->GetBall().GetLaunch();
        PointAt(launch.x + c.dx, launch.y + c.dy);
        Frame(false, mMinigame);
        EXPECT_NEAR(Vec3Length(mMinigame->GetAim()), c.speed, 0.01f) << c.dx << "," << c.dy;
    }
}

TEST_F(MgBasketTest, NoThrowInTheFirstSecondOrWhileTheBallFlies)
{
    Build();
    // A minigame of its own, just made: the lock still runs.
    mStore->eventHandlers.clear();
    cMiniGame* fresh = OpenMinigame(MgBasketTypeId(), Hall(), false);
    auto* young = static_cast<cMgBasket*>(fresh);
    Click(700, 500, young);
    EXPECT_EQ(young->GetBallState(), cMgBasket::kAiming);
    delete young;

    Throw(300, 300);
    EXPECT_EQ(mMinigame->GetBallState(), cMgBasket::kFlying);
    Play(mMinigame, 0.2f);
    const cVector3 velocity = mMinigame->GetBall().GetVelocity();
    Throw(-300, 0);
    EXPECT_EQ(mMinigame->GetBall().GetVelocity(), velocity);
}

// Skip before its meter is full, the frame around it and help take the
// click: the ball stays; a press there let go over the court neither throws.
TEST_F(MgBasketTest, AClickOnSkipOrHelpIsNoThrow)
{
    Build();
    mMinigame->FindChild("skip")->GetCollision().SetLocalBox(cBoundingBox({860, 18, -1}, {1000, 62, 1}));
    mMinigame->FindChild("meter1")->GetCollision().SetLocalBox(cBoundingBox({860, 66, -1}, {1000, 80, 1}));
    mMinigame->FindChild("b_info")->GetCollision().SetLocalBox(cBoundingBox({960, 700, -1}, {1010, 750, 1}));
    for (const auto& [x, y] : {std::pair{930.0f, 40.0f}, {870.0f, 75.0f}, {985.0f, 725.0f}}) {
        Click(x, y, mMinigame);
        EXPECT_EQ(mMinigame->GetBallState(), cMgBasket::kAiming) << x << " " << y;
    }
    PointAt(930, 40);
    Frame(true, mMinigame);
    PointAt(700, 500);
    Frame(false, mMinigame);
    EXPECT_EQ(mMinigame->GetBallState(), cMgBasket::kAiming) << "pressed on Skip";
    EXPECT_FALSE(mMinigame->IsWon());
    Throw(300, 300);
    EXPECT_EQ(mMinigame->GetBallState(), cMgBasket::kFlying) << "over the court";
}

TEST_F(MgBasketTest, ABallInTheBasketScoresOnceUntilItIsThrownAgain)
{
    Build();
    Throw(300, 300);
    ASSERT_TRUE(PlayUntil([this] { return mMinigame->GetGoals() == 1; }, 3.0f));
    // It stays in the band a few frames more.
    Play(mMinigame, 0.3f);
    EXPECT_EQ(mMinigame->GetGoals(), 1);
    EXPECT_EQ(mMinigame->GetBallState(), cMgBasket::kScored);
}

TEST_F(MgBasketTest, LaterThrowsStartLeftOfTheHome)
{
    Build();
    const cVector3 home = mMinigame->GetBall().GetHome();
    EXPECT_EQ(mMinigame->GetBall().GetLaunch().x, home.x);
    EXPECT_EQ(mMinigame->GetBall().GetPosition().x, 400.0f);
    EXPECT_TRUE(mMinigame->GetTrajectory()->IsVisible());
    for (int i = 0; i < 4; ++i) {
        Throw(-50, 10); // a short lob that misses
        EXPECT_FALSE(mMinigame->GetTrajectory()->IsVisible());
        ASSERT_TRUE(PlayUntil([this] { return mMinigame->GetBallState() == cMgBasket::kAiming; }, 4.5f));
        const float x = mMinigame->GetBall().GetLaunch().x;
        EXPECT_GE(x, home.x - 250.0f);
        EXPECT_LE(x, home.x - 151.0f);
        EXPECT_EQ(mMinigame->GetBall().GetLaunch().y, home.y);
        EXPECT_TRUE(mMinigame->GetTrajectory()->IsVisible());
    }
}

TEST_F(MgBasketTest, EveryBounceCountsAlsoAfterAGoal)
{
    Build();
    Throw(300, 300);
    ASSERT_TRUE(PlayUntil([this] { return mMinigame->GetGoals() == 1; }, 3.0f));
    const int before = mMinigame->GetBounceCount();
    // Scored, the ball falls on to the floor and bounces on.
    Play(mMinigame, 1.9f);
    EXPECT_GE(mMinigame->GetBounceCount() - before, 2);
}

TEST_F(MgBasketTest, ThePreviewDotsFollowTheFlightEveryTwentyMilliseconds)
{
    Build();
    const cVector3& launch = mMinigame->GetBall().GetLaunch();
    PointAt(launch.x + 300, launch.y + 300);
    Frame(false, mMinigame);
    cQuadRender* way = mMinigame->GetTrajectory();
    ASSERT_EQ(way->QuadCount(), cMgBasket::kPreviewDots);
    EXPECT_EQ(way->GetQuad(0)->color >> 24, 0u);
    EXPECT_EQ(way->GetQuad(59)->color >> 24, 177u);
    // After 20 ms of free flight.
    const float v = 750.0f / std::sqrt(2.0f);
    EXPECT_NEAR(way->GetQuad(0)->x, launch.x + v * 0.02f, 0.05f);
    EXPECT_NEAR(way->GetQuad(0)->y, launch.y + v * 0.02f - 300.0f * 0.02f * 0.02f, 0.5f);
}

TEST_F(MgBasketTest, WithoutAMaskOnlyTheShaftIsFreeAndNothingBreaks)
{
    Build(false);
    EXPECT_EQ(mMinigame->GetMask().At(400, 200), cBasketMask::kFree);
    EXPECT_EQ(mMinigame->GetMask().At(500, 1000), cBasketMask::kFree);
    EXPECT_EQ(mMinigame->GetMask().At(20, 200), cBasketMask::kWall);
    EXPECT_EQ(mMinigame->GetMask().At(990, 200), cBasketMask::kWall);
    Throw(300, 300);
    Play(mMinigame, 1.0f);
    EXPECT_EQ(mMinigame->GetGoals(), 0);
}

TEST_F(MgBasketTest, SkipWinsAfterThirtySeconds)
{
    Build();
    Play(mMinigame, 28.0f, 0.5f);
    mMinigame->OnSkipButton(nullptr);
    EXPECT_FALSE(mMinigame->IsWon());
    Play(mMinigame, 2.0f, 0.5f);
    mMinigame->OnSkipButton(nullptr);
    EXPECT_TRUE(mMinigame->IsWon());
}

// ---- the mask on its own

class BasketMaskTest : public MgBasketTest {};

TEST_F(BasketMaskTest, PictureIsReadWithinItsOwnSizeOnly)
{
    // Smaller than the screen: the rest keeps the free shaft and its walls.
    AddPicture("small", 300, 200, [](int x, int) { return x < 100 ? kBasketPixel : kFreePixel; });
    cMaskPicture picture;
    ASSERT_TRUE(picture.Read("small"));
    EXPECT_EQ(picture.GetWidth(), 300u);
    EXPECT_EQ(picture.GetHeight(), 200u);
    cBasketMask mask;
    mask.ReadPicture(picture);
    struct Case {
        float x, y;
        cBasketMask::Cell cell;
    };
    const Case cases[] = {
        {50, 10, cBasketMask::kBasket}, {150, 199, cBasketMask::kFree},   {150, 200, cBasketMask::kFree},
        {20, 250, cBasketMask::kWall},  {500, 900, cBasketMask::kFree},   {990, 10, cBasketMask::kWall},
        {20, 10, cBasketMask::kBasket}, {100, 10, cBasketMask::kFree},    {-1, 10, cBasketMask::kWall},
        {5000, 10, cBasketMask::kWall}, {100, 1e20f, cBasketMask::kWall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask.At(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(BasketMaskTest, PictureRowsRunUpwardFromTheBottom)
{
    AddPicture("rows", 4, 3, [](int, int y) { return y == 0 ? kBasketPixel : kFreePixel; });
    cMaskPicture picture;
    ASSERT_TRUE(picture.Read("rows"));
    EXPECT_EQ(picture.Pixel(0, 0)[2], 0xFF); // the bottom row is grid row 0
    EXPECT_EQ(picture.Pixel(0, 2)[2], 0x00);
    EXPECT_EQ(picture.Pixel(4, 0), nullptr);
    EXPECT_EQ(picture.Pixel(0, -1), nullptr);
    EXPECT_FALSE(picture.Read("no_such_picture"));
    EXPECT_TRUE(picture.IsEmpty());
}

TEST_F(BasketMaskTest, BouncesReflectOffTheWallAhead)
{
    AddPicture("court", 1024, 768, Court);
    cMaskPicture picture;
    ASSERT_TRUE(picture.Read("court"));
    cBasketMask mask;
    mask.ReadPicture(picture);
    cVector3 out{7, 7, 7};
    struct Case {
        cVector3 p, v;
        bool bounces;
        cVector3 out;
    };
    const Case cases[] = {
        // Falling on the floor: up again with 65 % of the speed.
        {{500, 30, 0}, {0, -100, 0}, true, {0, 65, 0}},
        // Into the left wall: back with 75 %.
        {{20, 300, 0}, {-200, 0, 0}, true, {150, 0, 0}},
        // In free space, and at rest.
        {{500, 300, 0}, {0, -100, 0}, false, {7, 7, 7}},
        {{500, 30, 0}, {0, 0, 0}, false, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        out = {7, 7, 7};
        EXPECT_EQ(mask.BounceOffMask(c.p, c.v, out), c.bounces);
        EXPECT_NEAR(out.x, c.out.x, 0.01f);
        EXPECT_NEAR(out.y, c.out.y, 0.01f);
    }
}

TEST_F(BasketMaskTest, WallsOnlyAtTheEdgesOfTheProbesGiveNoBounce)
{
    // Free everywhere but two cells straight beside the ball's path: the
    // probes that reach them lie at right angles and weigh nothing.
    AddPicture("beside", 1024, 768,
               [](int x, int y) { return x == 500 && (y == 315 || y == 285) ? kWallPixel : kFreePixel; });
    cMaskPicture picture;
    ASSERT_TRUE(picture.Read("beside"));
    cBasketMask mask;
    mask.ReadPicture(picture);
    cVector3 out{7, 7, 7};
    EXPECT_FALSE(mask.BounceOffMask({500, 300, 0}, {100, 0, 0}, out));
    EXPECT_EQ(out.x, 7.0f);
}

} // namespace
