// The frogs minigame: frogs flee the cursor and settle on free lily pads
// of their colour.

#include "tests/game/mg_fixture.h"

#include "sources/minigames/frogs/mg_frogs.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace mg_test;

struct Spot {
    float x, y;
};
using Layout = std::array<Spot, 5>;

// Each frog sits 80 left of its pad: scared from its left it lands there.
constexpr Layout kFrogs{{{200, 250}, {200, 550}, {400, 400}, {650, 250}, {650, 550}}};
constexpr Layout kPads{{{280, 250}, {280, 550}, {480, 400}, {730, 250}, {730, 550}}};
// Index i names one pair across kFrogs, kPads, kFrogNames and kPadNames: 0 to 2 are green, 3 and 4
// are red.
const char* const kFrogNames[] = {"frog_green1", "frog_green2", "frog_green3", "frog_red1", "frog_red2"};
const char* const kPadNames[] = {"circle_green1", "circle_green2", "circle_green3", "circle_red1", "circle_red2"};

// Distance in the x, y plane alone. Depth is left out because frogs are built at -570 and pads at
// -500, which would count even for a frog right on its pad.
float Distance(const cVector3& a, float x, float y)
{
    return std::hypot(a.x - x, a.y - y);
}

// Each test calls Build first, which sets mMinigame, then places the cursor and lets time pass
// with Play. Frogs are read by index through Frog and At3.
class MgFrogsTest : public MiniGameTest {
protected:
    // Opens the minigame with the given layout and plays until it has appeared. It returns void
    // because ASSERT_NE requires that, so the tests reach the minigame through mMinigame.
    void Build(const Layout& frogs = kFrogs, const Layout& pads = kPads)
    {
        std::string objects;
        for (size_t i = 0; i < 5; ++i) {
            const std::string pad = kPadNames[i];
            objects +=
                "<object name=\"" + std::string(kFrogNames[i]) + "\" " + At(frogs[i].x, frogs[i].y, -570) + "/>\n";
            objects += "<object name=\"" + pad + "\" " + At(pads[i].x, pads[i].y, -500) + "/>\n";
            // The pad's own picture of a settled frog, hidden until a frog lands there.
            objects += "<object name=\"" + pad + "_frog\" " + At(pads[i].x, pads[i].y, -560) + "/>\n";
            // Hidden, so its recorded clips do not count as the window's.
            objects += "<object name=\"p_" + pad + "\" visible=\"false\" " + At(pads[i].x, pads[i].y, -580) + "/>\n";
        }
        Scene("mg_frogs", objects);
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        mGame->SetCurrentLocation(Hall());
        PointAt(512, 5000); // far from every frog
        mMinigame = static_cast<cMgFrogs*>(OpenMinigame(MgFrogsTypeId(), Hall(), true));
        ASSERT_NE(mMinigame, nullptr);
        mMinigame->FindChild("p_circle_green1")->GetControllers().Add(&mPadClip);
        Play(mMinigame, 0.6f); // appears
    }
    const cMgFrogs::Frog& Frog(size_t i) const { return mMinigame->GetFrogs()[i]; }
    cVector3 At3(size_t i) const { return Frog(i).object->GetTransform().GetWorldMatrix().GetTranslation(); }
    // Puts the frog down without a jump. The matrix is a bare translation, so a turn left from an
    // earlier jump is dropped as well.
    void Move(size_t i, float x, float y)
    {
        Frog(i).object->GetTransform().SetWorldMatrix(MatrixTranslation(x, y, -570));
    }
    // The cursor 50 left of frog i for one jump, then far away.
    void Scare(size_t i)
    {
        // Read before time passes, since the frog then moves. Frog 0 at x 200 gets the cursor at
        // 150, flees right and lands at 280 within the 0.25 seconds.
        const cVector3 at = At3(i);
        PointAt(at.x - 50.0f, at.y);
        Play(mMinigame, 0.25f);
        PointAt(512, 5000);
    }

    cMgFrogs* mMinigame = nullptr;
    cRecordingController mPadClip;
};

TEST_F(MgFrogsTest, HerdingEveryFrogOntoItsPadWinsByTheCursorAlone)
{
    Build();
    mStore->eventHandlers["on_minigame_won"] = "hall.on_pond";
    EXPECT_EQ(Hall()->GetAmbients().GetSounds().size(), 1u); // "classroom"
    for (const char* pad : kPadNames)
        EXPECT_FALSE(mMinigame->FindChild((std::string(pad) + "_frog").c_str())->IsVisible());
    for (size_t i = 0; i < 5; ++i) {
        // Checked before each scare, so the win can come from the fifth landing only.
        EXPECT_FALSE(mMinigame->IsWon()) << i;
        Scare(i);
        EXPECT_FALSE(Frog(i).active) << i;
        EXPECT_FALSE(mMinigame->GetPads()[i].free) << i;
        EXPECT_FALSE(mMinigame->GetPads()[i].object->IsVisible()) << i;
        EXPECT_TRUE(mMinigame->FindChild((std::string(kPadNames[i]) + "_frog").c_str())->IsVisible()) << i;
        // Exactly zero: the frog has to end on the pad's very position, not merely near it.
        EXPECT_EQ(Distance(At3(i), kPads[i].x, kPads[i].y), 0.0f) << i;
        EXPECT_EQ(At3(i).z, cMgFrogs::kFrogZ);
    }
    EXPECT_EQ(std::count(mPadClip.played.begin(), mPadClip.played.end(), "circle_green1_anim"), 1);
    EXPECT_TRUE(mMinigame->IsWon());
    // Outlasts the win countdown, after which the handler runs. Comparing with a list of one call
    // also catches a second one.
    Play(mMinigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_pond(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgFrogsTest, NearAPondEdgeAFrogJumpsInwardWhateverTheCursor)
{
    Build();
    struct Case {
        Spot frog, cursor, target;
    };
    // With the frog at x 60 and the cursor at 110, plain flight by 80 would aim at -20, outside
    // the pond; the edge decides instead and the target is 140. The last frog, at 300, 650, is
    // clear of the edges and simply flees right, to 380.
    for (const Case c : {Case{{60, 400}, {110, 400}, {140, 400}}, Case{{960, 400}, {910, 400}, {880, 400}},
                         Case{{512, 140}, {512, 190}, {512, 220}}, Case{{512, 700}, {512, 650}, {512, 620}},
                         Case{{300, 650}, {250, 650}, {380, 650}}}) {
        Move(0, c.frog.x, c.frog.y);
        PointAt(c.cursor.x, c.cursor.y);
        // Just long enough to begin the jump and fix its target.
        Play(mMinigame, 0.05f);
        EXPECT_NEAR(Frog(0).target.x, c.target.x, 1e-3f) << c.frog.x << "," << c.frog.y;
        EXPECT_NEAR(Frog(0).target.y, c.target.y, 1e-3f) << c.frog.x << "," << c.frog.y;
        PointAt(512, 5000);
        Play(mMinigame, 0.3f); // lands and rests
        // Progress is negative at rest and 0 or more during a jump.
        EXPECT_LT(Frog(0).progress, 0.0f);
        EXPECT_TRUE(Frog(0).active);
    }
}

TEST_F(MgFrogsTest, FrogsScaredTogetherOrAtAnotherFrogAimAtSpotsApart)
{
    Layout frogs = kFrogs;
    // Frogs 0 and 1 stand 10 apart with the cursor 100 to their left. Straight flight by 80 would
    // aim them at about 380, 396 and 380, 414, only 18 apart, so both want nearly the same spot.
    frogs[0] = {300, 400};
    frogs[1] = {300, 410};
    frogs[2] = {380, 640}; // resting where frog 4 will aim
    frogs[3] = {700, 640};
    Build(frogs);
    PointAt(200, 405);
    Play(mMinigame, 0.05f);
    EXPECT_GE(Frog(0).progress, 0.0f);
    EXPECT_GE(Frog(1).progress, 0.0f);
    EXPECT_GE(Distance(Frog(0).target, Frog(1).target.x, Frog(1).target.y), cMgFrogs::kFrogSpacing);
    // Aiming at a resting frog's place: its spot is taken.
    Move(3, 300, 640);
    // Straight flight from x 300 would end at 380, 640, exactly where frog 2 rests.
    PointAt(250, 640);
    Play(mMinigame, 0.05f);
    EXPECT_GE(Distance(Frog(3).target, 380, 640), cMgFrogs::kFrogSpacing);
}

TEST_F(MgFrogsTest, FrogsSettleOnlyOnFreePadsOfTheirColourAndForGood)
{
    Layout frogs = kFrogs;
    Layout pads = kPads;
    frogs[0] = {650, 400}; // green, 80 left of the red pad
    pads[3] = {730, 400};
    pads[1] = {300, 250}; // a second green pad beside the first
    Build(frogs, pads);
    // The jump ends at 730, 400, the very position of red pad 3, so colour alone keeps the green
    // frog from settling.
    Scare(0);
    EXPECT_TRUE(Frog(0).active);
    EXPECT_TRUE(mMinigame->GetPads()[3].free);
    EXPECT_GT(At3(0).x, 700.0f); // it passed right over the pad

    // Frog 2 lands on pad 1 and takes only that one, though pad 2 is near.
    Move(1, 200, 250);
    EXPECT_TRUE(mMinigame->GetPads()[1].free);
    const cVector3 before = At3(1);
    PointAt(before.x - 50.0f, before.y);
    Play(mMinigame, 0.25f);
    EXPECT_FALSE(Frog(1).active);
    // The jump ends at x 280 on the first pad, 20 from the second at 300. The sum demands that
    // just one was taken, without saying which.
    const int taken = int(!mMinigame->GetPads()[0].free) + int(!mMinigame->GetPads()[1].free);
    EXPECT_EQ(taken, 1);

    // Settled, it no longer flees.
    const cVector3 settled = At3(1);
    // Five times closer than the cursor that scared it before, and for twice as long.
    PointAt(settled.x - 10.0f, settled.y);
    Play(mMinigame, 0.5f);
    EXPECT_EQ(At3(1).x, settled.x);
    EXPECT_EQ(At3(1).y, settled.y);
}

TEST_F(MgFrogsTest, TheFifthPadWinsOnce)
{
    Build();
    for (size_t i = 0; i < 5; ++i)
        Scare(i);
    ASSERT_TRUE(mMinigame->IsWon());
    const float countdown = mMinigame->GetWinCountdown();
    Play(mMinigame, 1.0f);
    // The five pads stay taken after the win, so winning again on a later frame would set the
    // countdown back instead of letting it lose its full second.
    EXPECT_NEAR(mMinigame->GetWinCountdown(), countdown - 1.0f, 0.06f);
}

// The angle is measured from the positive y direction and grows toward negative x. A normalized
// float vector can come out slightly longer than 1, and the inverse cosine of such a value is NaN.
TEST_F(MgFrogsTest, AFrogsTurnStaysDefinedWhenItsDirectionRoundsPastOne)
{
    struct Case {
        float x, y, angle;
    };
    const float pi = 3.14159265f;
    // The last case leans a hair toward positive x and so expects -pi, where the exact 0, -1
    // expects pi.
    for (const Case c : {Case{0, 1, 0}, Case{0, -1, pi}, Case{1, 0, -pi / 2}, Case{-1, 0, pi / 2},
                         Case{0, 1.0000001f, 0}, Case{1e-8f, -1.0000002f, -pi}}) {
        const float angle = cMgFrogs::JumpAngle({c.x, c.y, 0.0f});
        EXPECT_FALSE(std::isnan(angle)) << c.x << "," << c.y;
        EXPECT_NEAR(angle, c.angle, 1e-5f) << c.x << "," << c.y;
    }
}

} // namespace
