// The jigsaws: pieces picked up and dropped by clicks snap home; the
// puzzle waits for a click after the fresco, the mirror wins at once.

#include "tests/game/mg_fixture.h"

#include "game_scene/source/model_component.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/minigames/puzzle/mg_mirror.h"
#include "sources/minigames/puzzle/mg_puzzle.h"

#include <algorithm>
#include <cfloat>
#include <tuple>

namespace {

using namespace mg_test;

class MgPuzzleTest : public MiniGamePictureTest {
protected:
    // The sample's layout: pieces of its size about their centres, the
    // minigame's skip frame at the bottom right and, under the interface,
    // the interface's bottom bar and exit button.
    void Build(const cNameId& type, int pieces = 3, bool sampleLayout = false)
    {
        std::string objects = "<object name=\"fresco\"/>\n<object name=\"text03\"/>\n"
                              "<object name=\"clips\" visible=\"false\"/>\n";
        // Each piece its own picture, which the cursor takes while it is held.
        std::string items;
        const std::string quad = sampleLayout ? "<quad x=\"-50\" y=\"-50\" width=\"100\" height=\"100\"/>"
                                              : "<quad width=\"40\" height=\"40\"/>";
        if (sampleLayout) {
            objects += "<geometry name=\"skip\" model=\"pieces.skip\" " + At(860, 18, -30) + "/>\n";
            items += "<item name=\"skip\" texture=\"grey\"><quad width=\"140\" height=\"66\"/></item>";
        }
        for (int i = 1; i <= pieces; ++i) {
            objects += "<geometry name=\"piece" + std::to_string(i) + "\" model=\"pieces.p" + std::to_string(i) +
                       "\" " + At(300.0f * i - 100.0f, 500, -10) + "/>\n";
            items += "<item name=\"p" + std::to_string(i) + "\" texture=\"grey\">" + quad + "</item>";
        }
        Write("grey.png", MakePng(4, 4, [](uint32_t, uint32_t) { return 0xff808080u; }));
        Write("pieces.gscene", ModelFileBytes("<gscene>" + items + "</gscene>"));
        Scene(type.GetString(), objects);
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        if (sampleLayout && mWithInterface) {
            cGameInterface* gui = Gui();
            auto* bar = new cSceneObject(cNameId("bar"), gui);
            bar->GetCollision().SetLocalBox(cBoundingBox({0, 0, -1}, {1024, kBarTop, 1}));
            gui->FindByMarker("exit")->GetCollision().SetLocalBox(cBoundingBox({918, 112, -1}, {1010, 148, 1}));
        }
        mMinigame = static_cast<cMgPuzzle*>(OpenMinigame(type, Hall(), true));
        ASSERT_NE(mMinigame, nullptr);
        for (cSceneObject* piece : mMinigame->GetPieces())
            location_test::GiveBox(piece, 40.0f);
        mMinigame->FindChild("clips")->GetControllers().Add(&mClips);
        Play(mMinigame, 0.6f); // appears
    }
    cVector3 Where(size_t i) const
    {
        return mMinigame->GetPieces()[i]->GetTransform().GetWorldMatrix().GetTranslation();
    }
    // Picks piece i by its middle and drops it (dx, dy) from its home.
    void Lay(size_t i, float dx = 0.0f, float dy = 0.0f)
    {
        const cVector3 at = Where(i);
        Click(at.x + 20.0f, at.y + 20.0f, mMinigame);
        const cMgPuzzle::Home home = mMinigame->GetHomes()[i];
        Click(home.x + 20.0f + dx, home.y + 20.0f + dy, mMinigame);
    }
    int Count(const char* clip) const { return int(std::count(mClips.played.begin(), mClips.played.end(), clip)); }

    static constexpr float kBarTop = 96.0f;
    cMgPuzzle* mMinigame = nullptr;
    cRecordingController mClips;
    // The piece whose picture is on the interface's cursor, or null.
    cSceneObject* Cursor()
    {
        const cGSceneItemRecord* item = Gui()->GetCursorPicture().GetItem();
        if (!item)
            return nullptr;
        for (cSceneObject* piece : mMinigame->GetPieces())
            if (auto* model = dynamic_cast<cModelComponent*>(piece->GetComponent());
                model && model->GetPicture().GetItem() == item)
                return piece;
        return nullptr;
    }
    std::pair<float, float> Offset()
    {
        const cVector3& offset = Gui()->GetCursorPictureOffset();
        return {offset.x, offset.y};
    }
};

TEST_F(MgPuzzleTest, LayingEveryPieceShowsTheFrescoAndAClickWins)
{
    Build(MgPuzzleTypeId());
    mStore->eventHandlers["on_minigame_won"] = "hall.on_fresco";
    EXPECT_FALSE(mMinigame->FindChild("fresco")->IsVisible());
    for (size_t i = 0; i < 3; ++i) {
        const cVector3 at = Where(i);
        EXPECT_GE(at.x, 50.0f);
        EXPECT_LE(at.x, 974.0f);
        EXPECT_GE(at.y, 100.0f);
        EXPECT_LE(at.y, 300.0f);
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(mMinigame->IsSolved()) << i;
        Lay(i);
        EXPECT_FALSE(mMinigame->GetPieces()[i]->IsEnabled()) << i;
        EXPECT_EQ(Count(("piece" + std::to_string(i + 1)).c_str()), 1) << i;
    }
    EXPECT_TRUE(mMinigame->IsSolved());
    // Won, but the finish panel waits for a click.
    EXPECT_FALSE(mMinigame->GetFinishWindow()->IsVisible());
    EXPECT_GT(mMinigame->GetWinCountdown(), cMiniGame::kWinPauseSeconds);
    EXPECT_EQ(Count("glow_appear"), 1);
    EXPECT_TRUE(mMinigame->FindChild("fresco")->IsVisible());
    EXPECT_TRUE(mMinigame->FindChild("text03")->IsVisible());
    mClips.Stop(); // "glow_appear" is over: "glow" follows
    Frame(false, mMinigame);
    EXPECT_GE(Count("glow"), 1);
    Click(10, 10, mMinigame);
    EXPECT_TRUE(mMinigame->GetFinishWindow()->IsVisible());
    Play(mMinigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_fresco(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgPuzzleTest, LeftWhenSolvedBeforeTheLastClickItStillCountsAsWon)
{
    Build(MgPuzzleTypeId(), 2);
    mStore->eventHandlers["on_minigame_won"] = "hall.on_fresco";
    Lay(0);
    Lay(1);
    ASSERT_TRUE(mMinigame->IsSolved());
    mMinigame->Hide(); // the interface's exit
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_fresco(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgPuzzleTest, TheMirrorScattersIntoTwoColumnsAndWinsWhenLaid)
{
    Build(MgMirrorTypeId());
    for (size_t i = 0; i < 3; ++i) {
        const cVector3 at = Where(i);
        EXPECT_TRUE((at.x >= 50.0f && at.x <= 300.0f) || (at.x >= 700.0f && at.x <= 974.0f)) << at.x;
        EXPECT_GE(at.y, 100.0f);
        EXPECT_LE(at.y, 700.0f);
    }
    for (size_t i = 0; i < 3; ++i)
        Lay(i);
    EXPECT_TRUE(mMinigame->IsWon());
    EXPECT_FALSE(mMinigame->IsEnabled());
}

TEST_F(MgPuzzleTest, ADropSnapsHomeOnlyWithinTenUnitsOnBothAxes)
{
    Build(MgPuzzleTypeId(), 1);
    struct Case {
        float dx, dy;
        bool snaps;
    };
    for (const Case c : {Case{12, 12, false}, Case{10, 0, false}, Case{0, -11, false}, Case{7, 7, true}}) {
        ASSERT_TRUE(mMinigame->GetPieces()[0]->IsEnabled());
        Lay(0, c.dx, c.dy);
        const bool snapped = !mMinigame->GetPieces()[0]->IsEnabled();
        EXPECT_EQ(snapped, c.snaps) << c.dx << "," << c.dy;
        const cMgPuzzle::Home home = mMinigame->GetHomes()[0];
        if (c.snaps) {
            EXPECT_EQ(Where(0).x, home.x);
            EXPECT_EQ(Where(0).y, home.y);
        } else if (!snapped) {
            EXPECT_NEAR(Where(0).x, home.x + c.dx, 1e-3f);
        }
        EXPECT_EQ(mMinigame->IsSolved(), c.snaps);
    }
    // Laid, it cannot be picked again.
    Click(Where(0).x + 20.0f, Where(0).y + 20.0f, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), -1);
}

TEST_F(MgPuzzleTest, EmptyClicksPickNothingAndAHeldPieceDropsAnywhere)
{
    Build(MgPuzzleTypeId(), 2);
    Click(1000, 740, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), -1);
    const cVector3 at = Where(1);
    Click(at.x + 5.0f, at.y + 10.0f, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), 1);
    EXPECT_EQ(Cursor(), mMinigame->GetPieces()[1]);
    EXPECT_FALSE(mMinigame->GetPieces()[1]->IsVisible());
    EXPECT_EQ(Offset(), std::make_pair(-5.0f, -10.0f));
    Click(1000, 740, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), -1);
    EXPECT_EQ(Cursor(), nullptr);
    EXPECT_EQ(Offset(), std::make_pair(50.0f, -50.0f));
    EXPECT_NEAR(Where(1).x, 995.0f, 1e-3f);
    EXPECT_NEAR(Where(1).y, 730.0f, 1e-3f);
}

TEST_F(MgPuzzleTest, APieceDroppedBesideThePictureIsLaidAtItsEdgeWhereItCanBePickedAgain)
{
    Build(MgPuzzleTypeId(), 1);
    // Clicks in the window's bars, past each side of the 1024 x 768 picture;
    // the piece is held 20 units right of and above its corner.
    const struct {
        float x, y, wantX, wantY;
    } drops[] = {
        {-300, 400, 0, 380}, {1400, 400, 1024, 380}, {500, -200, 480, 0}, {500, 1100, 480, 768}, {-50, 900, 0, 768}};
    for (const auto& drop : drops) {
        const cVector3 at = Where(0);
        Click(at.x + 20.0f, at.y + 20.0f, mMinigame);
        ASSERT_EQ(mMinigame->GetHeldPiece(), 0) << drop.x << "," << drop.y;
        Click(drop.x, drop.y, mMinigame);
        EXPECT_EQ(mMinigame->GetHeldPiece(), -1);
        EXPECT_NEAR(Where(0).x, drop.wantX, 1e-3f) << drop.x << "," << drop.y;
        EXPECT_NEAR(Where(0).y, drop.wantY, 1e-3f) << drop.x << "," << drop.y;
    }
}

TEST_F(MgPuzzleTest, APieceIsPickedWhereItsShapeIsNotWhereOnlyItsBoxIs)
{
    Build(MgPuzzleTypeId(), 1);
    const location_test::TriangleShape triangle(40.0f);
    triangle.GiveTo(mMinigame->GetPieces()[0]);
    const cVector3 at = Where(0);
    Click(at.x + 35.0f, at.y + 35.0f, mMinigame); // inside the box, beyond the diagonal
    EXPECT_EQ(mMinigame->GetHeldPiece(), -1);
    EXPECT_TRUE(mMinigame->GetPieces()[0]->IsVisible());
    Click(at.x + 5.0f, at.y + 5.0f, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), 0);
    Click(at.x + 5.0f, at.y + 5.0f, mMinigame); // dropped where it was
    mMinigame->GetPieces()[0]->GetCollision().SetShape(nullptr);
}

// The developer start has no interface to carry the piece's picture: the
// piece itself rides with the pointer, drawn over the others.
TEST_F(MgPuzzleTest, WithoutAnInterfaceTheHeldPieceShowsAtThePointer)
{
    mWithInterface = false;
    Build(MgPuzzleTypeId(), 2);
    const cVector3 at = Where(0);
    Click(at.x + 5.0f, at.y + 10.0f, mMinigame);
    ASSERT_EQ(mMinigame->GetHeldPiece(), 0);
    EXPECT_TRUE(mMinigame->GetPieces()[0]->IsVisible());
    EXPECT_LT(Where(0).z, Where(1).z) << "over the other piece";
    PointAt(600, 650);
    Frame(false, mMinigame);
    EXPECT_NEAR(Where(0).x, 595.0f, 1e-3f);
    EXPECT_NEAR(Where(0).y, 640.0f, 1e-3f);
    Click(600, 650, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), -1);
    EXPECT_NEAR(Where(0).x, 595.0f, 1e-3f);
}

TEST_F(MgPuzzleTest, HidingWhileAPieceIsHeldTakesItOffTheCursor)
{
    Build(MgPuzzleTypeId(), 2);
    const cVector3 at = Where(0);
    Click(at.x + 20.0f, at.y + 20.0f, mMinigame);
    ASSERT_EQ(Cursor(), mMinigame->GetPieces()[0]);
    mMinigame->Hide();
    EXPECT_EQ(Cursor(), nullptr);
    EXPECT_EQ(mMinigame->GetHeldPiece(), -1);
    EXPECT_TRUE(mMinigame->GetPieces()[0]->IsVisible());
    EXPECT_EQ(Offset(), std::make_pair(50.0f, -50.0f));
    Run(1.0f); // faded out and deleted
    EXPECT_EQ(cMiniGame::Current, nullptr);
}

// Three pieces on one spot: a click lifts the one the scene draws on top
// (the nearest depth; equal depths draw in no fixed order), picking leaves
// the stack as it is and a dropped piece lies on top. A piece dropped
// squarely into another's cell stays a shade darker than a placed one.
TEST_F(MgPuzzleTest, TheTopmostDrawnPieceIsPickedAndTheStackStaysAsLeft)
{
    Build(MgPuzzleTypeId(), 3);
    const auto moveTo = [&](size_t i, float x, float y) {
        cMatrix m = mMinigame->GetPieces()[i]->GetTransform().GetWorldMatrix();
        m.SetTranslation({x, y, m.GetTranslation().z});
        mMinigame->GetPieces()[i]->GetTransform().SetWorldMatrix(m);
    };
    // Back to front by depth as the scene sorts them; every depth its own.
    const auto drawn = [&] {
        std::vector<size_t> order{0, 1, 2};
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Where(a).z > Where(b).z; });
        for (size_t k = 1; k < order.size(); ++k)
            EXPECT_NE(Where(order[k - 1]).z, Where(order[k]).z) << "two pieces at one depth";
        return order;
    };
    for (size_t i = 0; i < 3; ++i)
        moveTo(i, 500, 200);
    const std::vector<size_t> before = drawn();
    Click(520, 220, mMinigame);
    ASSERT_EQ(mMinigame->GetHeldPiece(), int(before[2])) << "the piece drawn on top";
    EXPECT_EQ(drawn(), before) << "picking keeps the stack";
    Click(700, 250, mMinigame); // dropped beside, on top of all
    EXPECT_EQ(drawn(), (std::vector<size_t>{before[0], before[1], before[2]}));
    moveTo(before[2], 500, 200); // back onto the stack, still on top
    Click(520, 220, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), int(before[2]));
    Click(800, 250, mMinigame);
    Click(520, 220, mMinigame);
    EXPECT_EQ(mMinigame->GetHeldPiece(), int(before[1])) << "the next one down";
    Click(700, 250, mMinigame);
    const std::vector<size_t> after = drawn();
    EXPECT_EQ(after.back(), before[1]) << "the last dropped lies on top";

    // Piece 1 squarely in piece 2's cell, then piece 2 home.
    const cMgPuzzle::Home cell = mMinigame->GetHomes()[2];
    Lay(1, cell.x - mMinigame->GetHomes()[1].x, cell.y - mMinigame->GetHomes()[1].y);
    ASSERT_TRUE(mMinigame->GetPieces()[1]->IsEnabled());
    moveTo(1, 100, 100);
    Lay(2);
    ASSERT_FALSE(mMinigame->GetPieces()[2]->IsEnabled());
    const float loose = mMinigame->GetPieces()[1]->GetTransform().GetLocalColor().r;
    const float placed = mMinigame->GetPieces()[2]->GetTransform().GetLocalColor().r;
    EXPECT_LT(loose, placed - 0.1f) << "a loose piece does not look placed";
    EXPECT_GT(Where(2).z, Where(1).z) << "the placed piece lies behind the loose one";
}

TEST_F(MgPuzzleTest, WonBySkipTheInputActsSolvedAndWithoutPiecesNothingSolves)
{
    Build(MgPuzzleTypeId(), 0);
    Click(500, 500, mMinigame);
    Click(500, 500, mMinigame);
    EXPECT_FALSE(mMinigame->IsSolved());
    mMinigame->Win();
    Play(mMinigame, 1.0f);
    EXPECT_GE(Count("glow"), 1);
    Click(500, 500, mMinigame); // no second win: the pause runs on
    EXPECT_LT(mMinigame->GetWinCountdown(), cMiniGame::kWinPauseSeconds - 0.9f);
}

// Twelve pieces dealt from one seed, in the developer start and under the
// interface.
class MgPuzzleScatter : public MgPuzzleTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    bool Mirror() const { return std::get<0>(GetParam()); }
    bool UnderInterface() const { return std::get<1>(GetParam()); }
};

TEST_P(MgPuzzleScatter, PiecesLieWhereThePlayerCanTakeThem)
{
    mWithInterface = UnderInterface();
    GameSrand(7);
    Build(Mirror() ? MgMirrorTypeId() : MgPuzzleTypeId(), 12, true);
    cSceneObject* skip = mMinigame->FindChild("skip");
    skip->GetCollision().UpdateWorldBox();
    const cBoundingBox frame = skip->GetCollision().GetWorldBox();
    float lowest = FLT_MAX, highest = -FLT_MAX;
    for (size_t i = 0; i < 12; ++i) {
        const cVector3 at = Where(i);
        const std::string name =
            "piece" + std::to_string(i + 1) + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        if (Mirror()) {
            EXPECT_TRUE((at.x >= 50.0f && at.x <= 300.0f) || (at.x >= 700.0f && at.x <= 974.0f)) << name;
            EXPECT_LE(at.y, 700.0f) << name;
        } else {
            EXPECT_GE(at.x, 50.0f) << name;
            EXPECT_LE(at.x, 974.0f) << name;
            EXPECT_LE(at.y, 300.0f) << name;
        }
        if (!UnderInterface()) {
            EXPECT_GE(at.y, 100.0f) << name;
            continue;
        }
        // The picture's edges, 50 from the centre.
        EXPECT_GT(at.y - 50.0f, kBarTop) << name << " lies on the bar";
        EXPECT_LT(at.x + 50.0f, frame.min.x) << name << " lies under the skip frame";
    }
    // The draws still spread over the height, not heaped at one edge.
    EXPECT_GT(highest - lowest, Mirror() ? 200.0f : 60.0f);
    if (UnderInterface()) {
        EXPECT_GT(frame.min.y, 148.0f) << "the frame went up above the exit button";
    }
}

INSTANTIATE_TEST_SUITE_P(, MgPuzzleScatter, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Mirror" : "Fresco") +
                                    (std::get<1>(info.param) ? "UnderTheInterface" : "DeveloperStart");
                         });

} // namespace
