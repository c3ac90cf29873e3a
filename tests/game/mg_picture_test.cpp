// The painting minigame: pots, regions that fade to the pot's colour, the
// solution table kept over the whole run and the finished picture.

#include "tests/game/mg_fixture.h"

#include "flume/include/flume.h"

#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/minigames/picture/mg_picture.h"

namespace {

using namespace mg_test;

// Region i is a 20 x 20 square at (20 + 25 i, 100); pot k at (100 k, 600).
std::string PictureScene()
{
    std::string objects = "<object name=\"finalpic\" " + At(500, 400, -5) + "/>\n";
    // Regions are numbered from 0 but pots from 1, so GetPot(0) is the object "color1". Squares of
    // 20 every 25 leave gaps of 5, so a click in the middle of one region touches no other.
    for (int i = 0; i < cMgPicture::kRegionCount; ++i)
        objects += "<object name=\"kartina" + std::to_string(i) + "\" " + At(20.0f + 25.0f * i, 100, 0) + "/>\n";
    for (int k = 1; k <= cMgPicture::kPotCount; ++k)
        objects += "<object name=\"color" + std::to_string(k) + "\" " + At(100.0f * k, 600, -2) + "/>\n";
    return objects;
}

class MgPictureTest : public MiniGameTest {
protected:
    void SetUp() override
    {
        MiniGameTest::SetUp();
        // The painted table is static and outlives each minigame, so paint from an earlier test
        // would otherwise count here.
        cMgPicture::ResetPaintedTable();
        Scene("mg_picture", PictureScene());
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        // The effects the minigame starts, long enough to be seen.
        for (const char* effect : {"paint_fx", "select_fx"}) {
            IEmitterGroup* group = Flume_CreateEmitterGroup(effect);
            group->SetTimeLineLen(100000);
            group->AddEmitter()->SetMaxParticles(1);
        }
    }
    // The interface out of the scene's update: its fades stay queued and
    // its effects where they started, for the test to read.
    cGameInterface* StillGui()
    {
        cGameInterface* gui = Gui();
        if (gui && gui->GetParent())
            gui->SetParent(nullptr);
        return gui;
    }
    // "effect@x,y,z" of each effect the interface holds, oldest first.
    std::vector<std::string> Effects() const
    {
        // Effects are recognised by a name that starts with "part_": rfind from position 0 can
        // match only at the start. Coordinates are cut to whole numbers, which keeps the strings
        // exact to compare.
        std::vector<std::string> effects;
        if (cGameInterface* gui = cGameInterface::Get())
            for (cSceneObject* child : gui->GetChildList().GetChildren())
                if (child->GetName().GetString().rfind("part_", 0) == 0) {
                    const cVector3 at = child->GetTransform().GetWorldMatrix().GetTranslation();
                    effects.push_back(child->GetProperties().GetString("effect") + "@" + std::to_string(int(at.x)) +
                                      "," + std::to_string(int(at.y)) + "," + std::to_string(int(at.z)));
                }
        return effects;
    }
    // "object:seconds:hide|show" of each fade of the minigame's parts the
    // interface has queued (its own buttons' fades aside).
    std::vector<std::string> Fades() const
    {
        // A fade counts when its object's direct parent is a minigame. The seconds are cut to
        // three characters, not rounded: 0.3 prints as "0.300000" and becomes "0.3".
        std::vector<std::string> fades;
        if (cGameInterface* gui = cGameInterface::Get())
            for (const cGameInterface::Fade& fade : gui->GetFades())
                if (dynamic_cast<cMiniGame*>(fade.object->GetParent()))
                    fades.push_back(fade.object->GetName().GetString() + ":" +
                                    std::to_string(fade.remaining).substr(0, 3) + (fade.hide ? ":hide" : ":show"));
        return fades;
    }
    void TearDown() override
    {
        MiniGameTest::TearDown();
        // Reset again at the end, so that the tests which follow do not start with this one's
        // paint.
        cMgPicture::ResetPaintedTable();
    }

    // Opens the minigame, gives its parts boxes to click on and plays until it has appeared. The
    // interface is detached before the opening, so that nothing queued from then on is played
    // away.
    cMgPicture* Build()
    {
        if (mWithInterface)
            StillGui();
        auto* minigame = static_cast<cMgPicture*>(OpenMinigame(MgPictureTypeId(), Hall(), true));
        EXPECT_NE(minigame, nullptr);
        for (int i = 0; i < cMgPicture::kRegionCount; ++i)
            location_test::GiveBox(minigame->GetRegion(i), 20.0f);
        for (int k = 0; k < cMgPicture::kPotCount; ++k)
            location_test::GiveBox(minigame->GetPot(k), 40.0f);
        Play(minigame, 0.6f);
        return minigame;
    }
    // Takes an index from 0 and clicks the middle of the pot's box of 40: index 0 is clicked at
    // 120, 620.
    void ChoosePot(cMgPicture* minigame, int index) { Click(100.0f * (index + 1) + 20, 620, minigame); }
    // Clicks the middle of the region's square: region 2 starts at x 70 and is clicked at 80, 110.
    void PaintRegion(cMgPicture* minigame, int region) { Click(20.0f + 25.0f * region + 10, 110, minigame); }
    // Paints every region whose solution is not the first colour.
    void PaintAllButTheFirstColour(cMgPicture* minigame)
    {
        // Each pot is chosen once and then used for the regions that need it, since the chosen
        // colour stays until another pot is pressed.
        for (int colour = 1; colour < cMgPicture::kPotCount; ++colour) {
            ChoosePot(minigame, colour);
            for (int region = 0; region < cMgPicture::kRegionCount; ++region)
                if (cMgPicture::Solution()[size_t(region)] == colour)
                    PaintRegion(minigame, region);
        }
    }
};

TEST_F(MgPictureTest, PaintingTheSolutionWinsByClicksAlone)
{
    mStore->eventHandlers["on_minigame_won"] = "hall.on_painted";
    KeyTexts("mg_picture", "mg_start", {"about"});
    cMgPicture* minigame = Build();
    EXPECT_EQ(GameText(), "mg_picture/mg_start/about");
    EXPECT_FALSE(minigame->FindChild("finalpic")->IsVisible());
    PaintAllButTheFirstColour(minigame);
    // Region 0 is still missing: its solution is the first colour, but it starts at -1 and needs
    // real paint.
    EXPECT_FALSE(minigame->IsWon());
    ChoosePot(minigame, 0);
    // The pot's effect starts at the pot's own position, 100 lower in z: -2 becomes -102. The
    // region's effect below starts at the click instead.
    EXPECT_EQ(Effects().back(), "paint_fx@100,600,-102");
    PaintRegion(minigame, 0);
    EXPECT_EQ(Effects().back(), "select_fx@30,110,-1800");
    EXPECT_TRUE(minigame->IsSolved());
    EXPECT_TRUE(minigame->IsWon());
    // Only the finished picture fades through the interface. The regions' fades are run by the
    // minigame itself and counted by GetFadeCount.
    EXPECT_EQ(Fades(), std::vector<std::string>{"finalpic:0.3:show"});

    // Region 2 reached the fifth pot's colour.
    Play(minigame, 0.3f);
    // A reference to the region's live colour, read after the paint's fade of 0.2 seconds has
    // ended.
    const cColor& painted = minigame->GetRegion(2)->GetTransform().GetLocalColor();
    const cColor& pot = cMgPicture::PaintColours()[4];
    EXPECT_TRUE(minigame->GetRegion(2)->IsVisible());
    EXPECT_FLOAT_EQ(painted.g, pot.g);
    EXPECT_FLOAT_EQ(painted.a, pot.a);
    EXPECT_EQ(minigame->GetFadeCount(), 0u);
    // Together with the 0.3 seconds above this outlasts the win countdown.
    Play(minigame, 2.0f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_painted(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgPictureTest, ClicksBeforeAPotIsChosenPaintNothing)
{
    cMgPicture* minigame = Build();
    PaintRegion(minigame, 0);
    PaintRegion(minigame, 3);
    EXPECT_EQ(minigame->GetSelectedColour(), -1);
    EXPECT_FALSE(minigame->GetRegion(0)->IsVisible());
    EXPECT_EQ(cMgPicture::PaintedTable()[0], -1);
    // This 0 is the value region 3 starts with, not paint; only region 0 starts at -1.
    EXPECT_EQ(cMgPicture::PaintedTable()[3], 0);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(MgPictureTest, ARegionTakesPaintWhereItsShapeIsNotWhereOnlyItsBoxIs)
{
    cMgPicture* minigame = Build();
    // The triangle covers the half of the box where the offsets add up to less than 20: 3 + 3 lies
    // inside, 17 + 17 lies outside although the box holds it.
    const location_test::TriangleShape triangle(20.0f);
    triangle.GiveTo(minigame->GetRegion(0));
    ChoosePot(minigame, 0);
    Click(20 + 17, 100 + 17, minigame); // inside region 0's box, beyond the diagonal
    EXPECT_EQ(cMgPicture::PaintedTable()[0], -1);
    EXPECT_FALSE(minigame->GetRegion(0)->IsVisible());
    Click(20 + 3, 100 + 3, minigame);
    EXPECT_EQ(cMgPicture::PaintedTable()[0], 0);
    EXPECT_TRUE(minigame->GetRegion(0)->IsVisible());
    // The triangle is local to this test while the minigame stays open until TearDown, so the
    // shape is taken off before the triangle goes.
    minigame->GetRegion(0)->GetCollision().SetShape(nullptr);
}

TEST_F(MgPictureTest, TheWinComesOnTheLastMissingRegionOrTheNextPressAndOnlyOnce)
{
    struct Case {
        const char* what;
        bool paintRegionZero;
        bool solved;
    };
    // Regions whose solution is the first colour count without paint, all
    // but region 0, which starts at -1.
    for (const Case c : {Case{"region 0 unpainted", false, false}, Case{"region 0 painted", true, true}}) {
        // Each case starts from an empty table. The last one leaves the solution in it, which the
        // second half of the test builds on.
        cMgPicture::ResetPaintedTable();
        cMgPicture* minigame = Build();
        PaintAllButTheFirstColour(minigame);
        if (c.paintRegionZero) {
            ChoosePot(minigame, 0);
            PaintRegion(minigame, 0);
        }
        EXPECT_EQ(minigame->IsSolved(), c.solved) << c.what;
        delete minigame;
    }

    // The table kept from before: the first press of the next opening wins.
    cMgPicture* minigame = Build();
    // The table is kept but the picture is not: the regions start hidden again, and the solution
    // is not noticed until a press.
    for (int i = 0; i < cMgPicture::kRegionCount; ++i)
        EXPECT_FALSE(minigame->GetRegion(i)->IsVisible()) << i;
    EXPECT_FALSE(minigame->IsSolved());
    Click(900, 700, minigame); // empty space
    EXPECT_TRUE(minigame->IsSolved());
    const float countdown = minigame->GetWinCountdown();
    Play(minigame, 0.5f);
    Click(900, 700, minigame);
    EXPECT_LT(minigame->GetWinCountdown(), countdown); // not restarted
    // The second press must not queue the finished picture again.
    EXPECT_EQ(Fades().size(), 1u);
}

TEST_F(MgPictureTest, RepaintingRestartsTheFadeFromTheColourReached)
{
    cMgPicture* minigame = Build();
    ChoosePot(minigame, 1);
    PaintRegion(minigame, 5);
    Play(minigame, 0.1f); // half way, from (1, 1, 1, 0)
    // A copy, because the region's colour goes on changing while the test still needs the value
    // reached here.
    const cColor half = minigame->GetRegion(5)->GetTransform().GetLocalColor();
    EXPECT_GT(half.a, 0.0f);
    EXPECT_LT(half.a, cMgPicture::PaintColours()[1].a);
    ChoosePot(minigame, 3);
    PaintRegion(minigame, 5);
    EXPECT_EQ(minigame->GetFadeCount(), 1u); // one fade per region
    // The table takes the new colour at the click, ahead of the fade.
    EXPECT_EQ(cMgPicture::PaintedTable()[5], 3);
    mScene->Update(0.0f); // not started yet: still the colour reached
    const cColor now = minigame->GetRegion(5)->GetTransform().GetLocalColor();
    // Starting over from the transparent white would give an alpha near 0 here.
    EXPECT_NEAR(now.a, half.a, 0.02f);
    Play(minigame, 0.25f);
    EXPECT_FLOAT_EQ(minigame->GetRegion(5)->GetTransform().GetLocalColor().b, cMgPicture::PaintColours()[3].b);
}

TEST_F(MgPictureTest, OverlappingPotsChooseTheLaterOneAndEveryRegionUnderTheCursorIsPainted)
{
    cMgPicture* minigame = Build();
    // Both pots now cover the point 120, 620 that ChoosePot(0) clicks.
    minigame->GetPot(1)->GetTransform().SetWorldMatrix(MatrixTranslation(100, 600, -2));  // on pot 0
    minigame->GetRegion(7)->GetTransform().SetWorldMatrix(MatrixTranslation(20, 100, 0)); // on region 0
    mScene->Update(0.0f);
    ChoosePot(minigame, 0);
    EXPECT_EQ(minigame->GetSelectedColour(), 1);
    PaintRegion(minigame, 0);
    EXPECT_EQ(cMgPicture::PaintedTable()[0], 1);
    EXPECT_EQ(cMgPicture::PaintedTable()[7], 1);
    const std::vector<std::string> effects = Effects();
    // One effect for each region painted, both at the place of the click.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "select_fx@30,110,-1800"), 2);
}

TEST_F(MgPictureTest, WithoutTheInterfaceTheFinishedPictureShowsAtOnce)
{
    // Has to be set before Build, which prepares the interface only when this is true.
    mWithInterface = false;
    // Writing the solution into the table does not win by itself; the click on empty space makes
    // the minigame compare.
    cMgPicture::PaintedTable() = cMgPicture::Solution();
    cMgPicture* minigame = Build();
    Click(900, 700, minigame);
    EXPECT_TRUE(minigame->IsSolved());
    EXPECT_TRUE(minigame->FindChild("finalpic")->IsVisible());
    EXPECT_TRUE(Fades().empty());
}

} // namespace
