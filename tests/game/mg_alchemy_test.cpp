// The alchemy minigame: ingredients fly into the cauldron and turn the
// recipe pages of the book.

#include "tests/game/mg_fixture.h"

#include "sources/minigames/alchemy/mg_alchemy.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "tests/game_scene/scene_test_util.h"

#include <cmath>

namespace {

using namespace mg_test;

// Ingredient i lies at (150 i, 100); the two "items" 6 and 7 overlap.
std::string AlchemyScene(int pages)
{
    // The two booms and "clips" are hidden yet must exist, because Build hangs its clip recorders
    // on them.
    std::string objects = "<object name=\"p_chem_smoke\" " + At(512, 650, 0) + "/>\n" +
                          "<object name=\"p_chem_shining\" " + At(0, 0, -5) + "/>\n" + "<object name=\"p_select\" " +
                          At(0, 0, -3) + "/>\n" + "<object name=\"p_chem_boom_wrong\" visible=\"false\"/>\n" +
                          "<object name=\"p_chem_boom_true\" visible=\"false\"/>\n" +
                          "<object name=\"clips\" visible=\"false\"/>\n";
    // The ingredients stand 150 apart and their boxes are 100 wide, so a click on the middle of
    // one of these five cannot touch its neighbour.
    for (int i = 1; i <= 5; ++i)
        objects += "<object name=\"item" + std::to_string(i) + "\" " + At(150.0f * i, 100, 0) + "/>\n";
    objects += "<object name=\"item6\" " + At(900, 300, 0) + "/>\n";
    objects += "<object name=\"item7\" " + At(900, 300, 0) + "/>\n";
    // The pages lie on one another, so the tests tell them apart by their alpha alone.
    for (int i = 1; i <= pages; ++i)
        objects += "<object name=\"book_item" + std::to_string(i) + "\" " + At(700, 400, 0) + "/>\n";
    return objects;
}

class MgAlchemyTest : public MiniGameTest {
protected:
    // The scenes are set up before Open and the minigame is made after it, since the boxes and
    // recorders need its finished children. Fewer than five pages give a book shorter than the
    // recipe.
    void Build(int pages = 5)
    {
        Scene("mg_alchemy", AlchemyScene(pages));
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        mMinigame = static_cast<cMgAlchemy*>(OpenMinigame(MgAlchemyTypeId(), Hall(), true));
        ASSERT_NE(mMinigame, nullptr);
        for (cSceneObject* ingredient : mMinigame->GetIngredients())
            location_test::GiveBox(ingredient);
        // An arrival plays "start" on the first object if the ingredient was right and on the
        // second if it was wrong; a page turn plays "book_next" on the third. The tests count
        // these clips to see how each arrival was judged.
        mMinigame->FindChild("p_chem_boom_true")->GetControllers().Add(&mRight);
        mMinigame->FindChild("p_chem_boom_wrong")->GetControllers().Add(&mWrong);
        mMinigame->FindChild("clips")->GetControllers().Add(&mBook);
    }
    // A click on the middle of ingredient n (its box is 100 x 100).
    void Send(int n)
    {
        // Ingredients are numbered from 1 and the list from 0. The translation is the corner of
        // the box, hence the 50 added each way below.
        const cVector3 at =
            mMinigame->GetIngredients()[size_t(n - 1)]->GetTransform().GetWorldMatrix().GetTranslation();
        Click(at.x + 50.0f, at.y + 50.0f, mMinigame);
    }
    float PageAlpha(int n) const { return mMinigame->GetPages()[size_t(n - 1)]->GetTransform().GetLocalColor().a; }
    static int Count(const cRecordingController& c, const char* clip)
    {
        return int(std::count(c.played.begin(), c.played.end(), clip));
    }

    cMgAlchemy* mMinigame = nullptr;
    cRecordingController mRight;
    cRecordingController mWrong;
    cRecordingController mBook;
};

TEST_F(MgAlchemyTest, TheFiveRecipesWinByClicksAlone)
{
    Build();
    mStore->eventHandlers["on_minigame_won"] = "hall.on_brewed";
    Play(mMinigame, 0.6f); // appears
    EXPECT_EQ(PageAlpha(1), 1.0f);
    for (int page = 2; page <= 5; ++page)
        EXPECT_EQ(PageAlpha(page), 0.0f) << page;

    // In each of the five steps the ingredient of the same number is a right one, so the loop
    // counter serves as both.
    for (int step = 1; step <= 5; ++step) {
        Send(step);
        EXPECT_EQ(mMinigame->GetChosen(), step);
        Play(mMinigame, 2.6f); // the flight
        EXPECT_EQ(mMinigame->GetStep(), step + 1);
        Play(mMinigame, 1.1f); // the page fades out
        EXPECT_NEAR(PageAlpha(step), 0.0f, 1e-6f);
        if (step < 5) {
            Play(mMinigame, 1.6f); // the pause, then the next page fades in
            EXPECT_EQ(PageAlpha(step + 1), 1.0f) << step;
        }
    }
    // The win comes one second after the fifth arrival, and the 2.6 and 1.1 seconds just played
    // reach past that.
    EXPECT_TRUE(mMinigame->IsWon());
    EXPECT_EQ(Count(mRight, "start"), 5);
    EXPECT_EQ(Count(mWrong, "start"), 0);
    EXPECT_EQ(Count(mBook, "book_next"), 4); // not after the last page
    // The event is raised only when the two-second pause after the win ends and the minigame
    // starts to close.
    Play(mMinigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_brewed(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgAlchemyTest, RecipeRowsOfTheBook)
{
    struct Case {
        int step;
        int ingredient;
        bool right;
    };
    // A step can accept several ingredients, as step 1 takes both 1 and 27, and an ingredient can
    // serve several steps: 27 is right in step 1 but wrong in step 4. Steps outside 1 to 5 must
    // answer false for whatever they are given, and so must ingredient 0, which names none.
    const Case cases[] = {
        {1, 1, true},  {1, 27, true},  {1, 2, false}, {2, 18, true},  {2, 20, true}, {3, 24, true},
        {4, 4, true},  {4, 27, false}, {4, 0, false}, {5, 35, true},  {5, 5, true},  {6, 5, false},
        {6, 0, false}, {7, 1, false},  {0, 0, false}, {-1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cMgAlchemy::IsRight(c.step, c.ingredient), c.right) << c.step << " " << c.ingredient;
}

TEST_F(MgAlchemyTest, OverlappingIngredientsSendTheHigherNumber)
{
    Build();
    Play(mMinigame, 0.6f);
    Send(6); // item 6 and item 7 lie on one another
    EXPECT_EQ(mMinigame->GetChosen(), 7);
    EXPECT_FALSE(mMinigame->GetFlight().IsDone());
}

TEST_F(MgAlchemyTest, ClicksDuringAFlightDoNothing)
{
    Build();
    Play(mMinigame, 0.6f);
    Send(1);
    Play(mMinigame, 1.0f);
    // Kept to show that the second click neither restarts the flight nor moves it on; the
    // comparison is exact because a click alone adds no flight time.
    const float progress = mMinigame->GetFlight().GetProgress();
    Send(2);
    EXPECT_EQ(mMinigame->GetChosen(), 1);
    EXPECT_EQ(mMinigame->GetFlight().GetProgress(), progress);
    // The flight takes 2.5 seconds at the update's share of 0.4.
    Play(mMinigame, 1.45f);
    // 1.0 and 1.45 make 2.45 seconds, just short of the arrival.
    EXPECT_EQ(mMinigame->GetStep(), 1);
    Play(mMinigame, 0.2f); // arrived; the next input step takes it
    EXPECT_EQ(mMinigame->GetStep(), 2);
}

TEST_F(MgAlchemyTest, AWrongIngredientOnlyBurstsAndTheStepStays)
{
    Build();
    Play(mMinigame, 0.6f);
    Send(3);
    Play(mMinigame, 2.6f);
    EXPECT_EQ(mMinigame->GetStep(), 1);
    EXPECT_EQ(Count(mWrong, "start"), 1);
    EXPECT_EQ(Count(mRight, "start"), 0);
    EXPECT_EQ(PageAlpha(1), 1.0f);
    // A click beside every ingredient changes nothing.
    Click(10, 700, mMinigame);
    // The earlier flight has ended, and the click at x 10 lies left of the first box, which begins
    // at 150, so no new one started.
    EXPECT_TRUE(mMinigame->GetFlight().IsDone());
}

TEST_F(MgAlchemyTest, AfterTheLastPageEveryIngredientIsWrong)
{
    Build();
    Play(mMinigame, 0.6f);
    // The next ingredient is sent without waiting for the page to turn; the rules go by the step,
    // not by what the book shows.
    for (int step = 1; step <= 5; ++step) {
        Send(step);
        Play(mMinigame, 2.6f);
    }
    EXPECT_EQ(mMinigame->GetStep(), 6);
    Send(5);
    // The win falls within this flight, but the minigame stays open for two more seconds, so the
    // arrival is still judged.
    Play(mMinigame, 2.6f);
    EXPECT_EQ(mMinigame->GetStep(), 6);
    EXPECT_EQ(Count(mWrong, "start"), 1);
}

TEST_F(MgAlchemyTest, WonOneSecondAfterTheFifthArrival)
{
    Build();
    Play(mMinigame, 0.6f);
    for (int step = 1; step <= 5; ++step) {
        Send(step);
        // The flight itself takes 2.5 seconds; the extra 0.05 gives the input step that takes the
        // arrival time to run.
        Play(mMinigame, 2.5f + 0.05f);
    }
    EXPECT_FALSE(mMinigame->IsWon());
    Play(mMinigame, 0.9f);
    EXPECT_FALSE(mMinigame->IsWon());
    // 0.9 and 0.15 make 1.05 seconds, just past the one-second delay.
    Play(mMinigame, 0.15f);
    EXPECT_TRUE(mMinigame->IsWon());
}

TEST_F(MgAlchemyTest, ABookOfThreePagesStillPlaysToTheEnd)
{
    Build(3);
    Play(mMinigame, 0.6f);
    // Steps 4 and 5 have no page to fade, and must still count and lead to the win. Four seconds
    // cover a flight and the second before the win.
    for (int step = 1; step <= 5; ++step) {
        Send(step);
        Play(mMinigame, 4.0f);
    }
    EXPECT_EQ(mMinigame->GetStep(), 6);
    EXPECT_TRUE(mMinigame->IsWon());
}

TEST_F(MgAlchemyTest, SkipWinsAfterThirtySeconds)
{
    Build();
    Play(mMinigame, 0.6f);
    Play(mMinigame, 29.0f, 0.5f);
    mMinigame->FindChild("clips"); // no skip button in this book: the handler itself
    mMinigame->OnSkipButton(nullptr);
    EXPECT_FALSE(mMinigame->IsWon());
    // 29 and 1.5 make 30.5 seconds of work; the time spent appearing hardly counts towards the
    // thirty.
    Play(mMinigame, 1.5f, 0.5f);
    mMinigame->OnSkipButton(nullptr);
    EXPECT_TRUE(mMinigame->IsWon());
}

TEST(AlphaFader, EndsAtExactlyZeroOrOne)
{
    cSceneObject page(cNameId("page"), nullptr);
    // Fading out goes first, so the fade in starts from the zero it left on the same page.
    for (const AlphaFader::Mode mode : {AlphaFader::kFadeOut, AlphaFader::kFadeIn}) {
        AlphaFader fader;
        fader.Start(&page, 1.0f, mode);
        // Steps of 0.3 do not land on 1 but go from 0.9 to 1.2, so the exact comparison below
        // holds only if the end value is clamped.
        for (int i = 0; i < 7; ++i)
            fader.Update(0.3f);
        EXPECT_EQ(page.GetTransform().GetLocalColor().a, mode == AlphaFader::kFadeIn ? 1.0f : 0.0f);
        EXPECT_TRUE(fader.TakeFinished());
        // The finish is reported once and taken by the asking, so a caller cannot act on it twice.
        EXPECT_FALSE(fader.TakeFinished());
        EXPECT_EQ(fader.GetMode(), AlphaFader::kIdle);
    }
}

TEST(FlyingArc, WobbleVanishesAtBothEndsAndTheFlightEndsOnTheTarget)
{
    FlyingArc arc;
    EXPECT_TRUE(arc.IsDone());
    arc.Start({100, 100}, {412, 512}, 200, {512, 650}, {0, 1}, 200, 100);
    EXPECT_FALSE(arc.IsDone());
    float largest = 0.0f;
    // 110 steps of 0.01 run a little past the end, where the point must stay on the target.
    for (int i = 0; i < 110; ++i) {
        arc.Update(0.01f);
        largest = std::max(largest, std::hypot(arc.GetWobble().x, arc.GetWobble().y));
    }
    EXPECT_TRUE(arc.IsDone());
    EXPECT_TRUE(arc.TakeArrived());
    EXPECT_FALSE(arc.TakeArrived());
    EXPECT_FLOAT_EQ(arc.GetCurrentPoint().x, 512.0f);
    EXPECT_FLOAT_EQ(arc.GetCurrentPoint().y, 650.0f);
    EXPECT_NEAR(arc.GetWobble().x, 0.0f, 1e-3f);
    EXPECT_LE(largest, 100.0f + 1e-3f);
    // Without a lower bound, an arc that never wobbled would pass too.
    EXPECT_GT(largest, 10.0f);
}

TEST(CurveMath, BezierClampsItsParameterAndNormaliseLeavesTinyVectors)
{
    const cVec2 p0{0, 0}, p1{0, 10}, p2{10, 10}, p3{10, 0};
    EXPECT_FLOAT_EQ(CubicBezier2(p0, p1, p2, p3, 2.0f).x, 10.0f);
    EXPECT_FLOAT_EQ(CubicBezier2(p0, p1, p2, p3, -1.0f).x, 0.0f);
    // Halfway, each of the two inner points weighs 3/8, and both have y 10: 3.75 + 3.75 = 7.5.
    EXPECT_FLOAT_EQ(CubicBezier2(p0, p1, p2, p3, 0.5f).y, 7.5f);
    // A vector this short is left as it is, which avoids dividing by a length close to zero.
    cVec2 tiny{0.00005f, 0.0f};
    Vec2Normalize(tiny);
    EXPECT_EQ(tiny.x, 0.00005f);
    cVec2 v{3, 4};
    Vec2Normalize(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
}

} // namespace
