// The elements minigame: the ring, the hints, the combinations, the balls
// and the win by clicks alone.

#include "tests/game/mg_play_fixture.h"

#include "basic/source/text_manager.h"
#include "game_scene/source/motion_controller.h"
#include "sources/minigames/elements/mg_elements.h"
#include "tests/game_scene/scene_test_util.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace {

using namespace mg_test;

// The ring path: a straight line from (100, 600) to (900, 600) over one
// second of "way".
const float kWayKeys[2] = {0.0f, 1.0f};
const cVector3 kWayPoints[2] = {{100.0f, 600.0f, 0.0f}, {900.0f, 600.0f, 0.0f}};

// The names count from 1 to 18, yet the ring can hold an element numbered 0 (13 and 5 make it), so
// an element's number is not the suffix of its object. Tests reach the object through GetSlot
// instead.
std::string Description()
{
    std::ostringstream text;
    text << "<object name=\"center\" " << At(512, 200, 0) << "/>\n<object name=\"mover\"/>\n";
    for (int e = 1; e <= 18; ++e)
        text << "<object name=\"click" << e << "\"><object name=\"elements" << e << "\"/></object>\n";
    for (int b = 1; b <= 13; ++b)
        text << "<object name=\"ball_" << b << "\" " << At(60.0f * b, 50, 0) << "/>\n"
             << "<particles name=\"p_elements_smoke_ball_" << b << "\" effect=\"smoke\" onStart=\"close\"/>\n";
    text << "<object name=\"p_elements_flash\"/>\n<object name=\"p_elements_ball_flash\"/>\n";
    return text.str();
}

// Adds to the base fixture what this minigame's scene text leaves out: a path for the mover, boxes
// to click and recorders for the two flashes. Tests call Open, then Combine or Click, and read the
// state only after Settle where positions matter.
class MgElements : public MiniGamePlayTest {
protected:
    cMgElements* Open()
    {
        Scene("mg_elements", Description());
        // Qualified because this class's Open hides the base one; a plain call would recurse. The
        // scene text is written first and the minigame started after it.
        MiniGameTest::Open();
        cMgElements* minigame = Start<cMgElements>("mg_elements");
        if (!minigame)
            return nullptr;
        cMotionData way;
        way.keyTimes = kWayKeys;
        way.keyCount = 2;
        way.translations = kWayPoints;
        way.translationCount = 2;
        way.clips = {{cNameId("way"), 0.0f, 1.0f, 1.0f, 0}};
        cSceneObject* mover = minigame->FindChild("mover");
        mover->SetMotionController(std::make_unique<cMotionController>(&mover->GetTransform(), way, nullptr));
        // Each box is 40 units wide. A full ring of 18 elements spreads over 800 units with 17
        // gaps of about 47, so the boxes of settled neighbours do not overlap and a click at an
        // element's centre picks that one.
        for (int e = 1; e <= 18; ++e)
            minigame->FindChild(("click" + std::to_string(e)).c_str())
                ->GetCollision()
                .SetLocalBox(cBoundingBox({-20.0f, -20.0f, -1.0f}, {20.0f, 20.0f, 1.0f}));
        // The recorders are added by address, so they are members of the fixture and not locals of
        // Open.
        minigame->FindChild("p_elements_flash")->GetControllers().Add(&mFlash);
        minigame->FindChild("p_elements_ball_flash")->GetControllers().Add(&mBallFlash);
        Settle(minigame);
        return minigame;
    }
    static cVector3 Where(const cMgElements* minigame, int element)
    {
        return minigame->GetSlot(element).object->GetTransform().GetWorldMatrix().GetTranslation();
    }
    void Click(cMgElements* minigame, int element)
    {
        const cVector3 at = Where(minigame, element);
        Press(at.x, at.y);
    }
    // The ring alone is not enough to judge by: a selected pair has left it, so the loop cannot
    // see elements that are still flying or combining. The empty selection covers those.
    bool Settled(const cMgElements* minigame) const
    {
        for (int e : minigame->GetRing()) {
            const ElementSlot& slot = minigame->GetSlot(e);
            if (slot.s < 1.0f || std::fabs(slot.mover.GetCurrent() - slot.mover.GetTarget()) > 1e-4f)
                return false;
        }
        return minigame->GetSelection().empty();
    }
    // The limit of 200 frames keeps a minigame that never comes to rest from hanging the run.
    // Nothing is reported here when it is reached; the caller's own checks have to show it.
    void Settle(cMgElements* minigame)
    {
        for (int i = 0; i < 200 && !Settled(minigame); ++i)
            Tick(false);
        // Two more frames: the elements stand on their last pose.
        Tick(false);
        Tick(false);
    }
    // Clicks the pair and lets it combine and settle.
    void Combine(cMgElements* minigame, int first, int second)
    {
        Click(minigame, first);
        Click(minigame, second);
        Settle(minigame);
    }

    // Counts just the entries that read "start", so other calls recorded on the same controller do
    // not disturb the number.
    static int Starts(const cRecordingController& c)
    {
        return int(std::count(c.played.begin(), c.played.end(), "start"));
    }

    cRecordingController mFlash;
    cRecordingController mBallFlash;
};

TEST(ElementsRing, FractionsSpreadEvenlyAndARingOfOneTakesZero)
{
    struct Case {
        size_t i, n;
        float fraction;
    };
    // The fraction is i / (n - 1), so 2 of 5 gives 2 / 4 = 0.5. Rings of one and of none have no
    // such divisor and give 0.
    for (const Case c :
         {Case{0, 5, 0.0f}, Case{4, 5, 1.0f}, Case{2, 5, 0.5f}, Case{0, 1, 0.0f}, Case{0, 0, 0.0f}, Case{1, 2, 1.0f}})
        EXPECT_EQ(RingFraction(c.i, c.n), c.fraction) << c.i << " of " << c.n;
    // The speed is lowest at both ends but stays above zero there, and peaks halfway.
    EXPECT_NEAR(EaseSpeed(0.0f), 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(EaseSpeed(0.5f), 1.05f);
    EXPECT_NEAR(EaseSpeed(1.0f), 0.05f, 1e-6f);
}

TEST_F(MgElements, ThirteenCombinationsWinByClicksAlone)
{
    cMgElements* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetRing(), (std::vector<int>{3, 6, 13, 5, 11}));
    int made = 0;
    // The table's order matters here: a row may use an element that an earlier row made, so each
    // row must find both its elements on the ring when its turn comes.
    for (const cMgElements::Rule& rule : cMgElements::Rules()) {
        // An assertion and not an expectation, since clicking an element that is off the ring
        // would make the remaining rows fail for no reason of their own.
        ASSERT_TRUE(minigame->IsOnRing(rule.first) && minigame->IsOnRing(rule.second)) << rule.result;
        Combine(minigame, rule.first, rule.second);
        ++made;
        ASSERT_TRUE(minigame->IsOnRing(rule.result)) << rule.result;
        EXPECT_TRUE(minigame->GetSlot(rule.result).object->IsVisible());
        EXPECT_EQ(minigame->GetBallsLeft(), 13 - made);
        // Both elements return to the ring and the result joins them, so a combination adds one: 6
        // after the first, 18 after the last.
        EXPECT_EQ(int(minigame->GetRing().size()), 5 + made);
        // The thirteenth combination is left out because the game may already be won by the time
        // Combine returns.
        if (made < 13) {
            EXPECT_FALSE(minigame->IsWon()) << made;
        }
    }
    EXPECT_EQ(Starts(mFlash), 13);
    EXPECT_EQ(Starts(mBallFlash), 13);
    EXPECT_TRUE(minigame->IsWon());
    for (int b = 1; b <= 13; ++b)
        EXPECT_FALSE(minigame->FindChild(("ball_" + std::to_string(b)).c_str())->IsVisible()) << b;
    // The two ends of the ring lie at the two ends of the path.
    const std::vector<int>& ring = minigame->GetRing();
    // The first element has fraction 0 and the last fraction 1, which are the two keys of the
    // path: x = 100 and x = 900.
    EXPECT_NEAR(Where(minigame, ring.front()).x, 100.0f, 0.01f);
    EXPECT_NEAR(Where(minigame, ring.back()).x, 900.0f, 0.01f);
    EXPECT_NEAR(Where(minigame, ring.front()).y, 600.0f, 0.01f);
}

TEST_F(MgElements, AKnownResultOrAPairOfNoRuleOnlyReturns)
{
    cMgElements* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    // Makes element 0 without making the pair 3 and 13 first, so a pair can be combined ahead of
    // its row in the table.
    Combine(minigame, 13, 5);
    ASSERT_TRUE(minigame->IsOnRing(0));
    struct Case {
        int first, second;
    };
    // The first two cases repeat the pair just made, in both orders; the third pair has no rule.
    // The counts stay as that one success left them: 6 on the ring, 12 balls, one flash.
    for (const Case c : {Case{5, 13}, Case{13, 5}, Case{6, 11}}) {
        Combine(minigame, c.first, c.second);
        EXPECT_EQ(minigame->GetRing().size(), 6u) << c.first << "+" << c.second;
        EXPECT_EQ(minigame->GetBallsLeft(), 12);
        EXPECT_EQ(Starts(mFlash), 1);
        // The pair comes back: the first at the front, the second at the end.
        EXPECT_EQ(minigame->GetRing().front(), c.first);
        EXPECT_EQ(minigame->GetRing().back(), c.second);
    }
}

TEST_F(MgElements, SelectionFliesToTheCentreAndTakesNoThirdClick)
{
    cMgElements* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    Press(512, 700); // beside every element
    EXPECT_TRUE(minigame->GetSelection().empty());
    Click(minigame, 3);
    Click(minigame, 6);
    // Read after the pair has left the ring, so that the press hits element 13 where it stands
    // now. A miss would leave the selection at two as well and prove nothing.
    const cVector3 at13 = Where(minigame, 13);
    Press(at13.x, at13.y);
    EXPECT_EQ(minigame->GetSelection(), (std::vector<int>{3, 6}));
    EXPECT_EQ(minigame->GetRing().size(), 3u);
    // Waits for arrival only, not for Settle, which would run on until the selection is empty and
    // element 3 has left the centre.
    for (int i = 0; i < 200 && !minigame->GetSlot(3).HasArrivedAtCentre(); ++i)
        Tick(false);
    EXPECT_NEAR(Where(minigame, 3).x, 512.0f, 0.01f);
    EXPECT_NEAR(Where(minigame, 3).y, 200.0f, 0.01f);
}

TEST_F(MgElements, TheHintNamesTheFirstPairStillToMakeInEitherKeyOrder)
{
    // The table is shared: the keys used here are set, and put back after.
    const cNameId section("mg_elements");
    // The section's name serves as the group too, which gives keys such as
    // mg_elements/mg_elements/_3_13.
    const auto set = [section](const char* key, const std::u16string& value) {
        cTextManager::GetInstance()->AddText(section, section, cNameId(key), value);
    };
    // Restoring in a destructor also covers an ASSERT that leaves the test early. The saved key
    // pointers are string literals, so they stay valid until then.
    struct Restore {
        std::function<void(const char*, const std::u16string&)> set;
        std::vector<std::pair<const char*, std::u16string>> saved;
        ~Restore()
        {
            for (const auto& [key, value] : saved)
                set(key, value);
        }
    } restore{set, {}};
    // Both old texts must be saved before the first call of set below. The key "_13_3" needs no
    // place here, as KeyTexts has its texts emptied in TearDown.
    for (const char* key : {"_3_13", "_13_5"})
        restore.saved.push_back({key, cTextManager::GetInstance()->GetText(cTextKey(section, section, cNameId(key)))});
    // Each text reads as its own key, so the line shows which one was asked for.
    set("_3_13", u"");
    set("_13_5", u"mg_elements/mg_elements/_13_5");
    KeyTexts("mg_elements", "mg_elements", {"_13_3"});
    KeyTexts("mg_elements", "mg_start", {"about"});

    cMgElements* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    // The start text is read first: the hints wait for a pick or a while.
    while (minigame->GetSkipMeter() < cMgElements::kStartTextSeconds - 0.1f)
        Tick(false);
    EXPECT_EQ(GameText(), "mg_elements/mg_start/about");
    for (int i = 0; i < 4; ++i)
        Tick(false);
    // No text under "_3_13": the key of the other order is shown.
    EXPECT_EQ(GameText(), "mg_elements/mg_elements/_13_3");
    set("_3_13", u"mg_elements/mg_elements/_3_13");
    // One frame is enough for the new text to show, so the hint is looked up again while it is on
    // display and not kept from the first time.
    Tick(false);
    EXPECT_EQ(GameText(), "mg_elements/mg_elements/_3_13");
    // Row 0 made: the next row that can be made is row 1.
    Combine(minigame, 3, 13);
    EXPECT_EQ(GameText(), "mg_elements/mg_elements/_13_5");
    // While an element is selected the line keeps its text.
    Click(minigame, 6);
    // The line is emptied so that a hint written during the next frame would be seen; with the old
    // text left in place, a rewrite of the same words would go unnoticed.
    ClearGameText();
    Tick(false);
    EXPECT_EQ(GameText(), "");
}

TEST_F(MgElements, EnterHidesTheBallsButDoesNotWin)
{
    cMgElements* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    PressKey(0x1C);
    for (int b = 1; b <= 13; ++b)
        EXPECT_FALSE(minigame->FindChild(("ball_" + std::to_string(b)).c_str())->IsVisible()) << b;
    // One more frame is played after the key, so a win that came with the next update would be
    // caught too.
    Tick(false);
    EXPECT_FALSE(minigame->IsWon());
}

TEST_F(MgElements, SkipWinsAfterThirtySeconds)
{
    cMgElements* minigame = Open();
    ASSERT_NE(minigame, nullptr);
    minigame->OnSkipButton(nullptr);
    EXPECT_FALSE(minigame->IsWon());
    // Half-second steps cover the thirty seconds in 60 frames. The same button press that did
    // nothing at the start wins after them.
    Run(30.0f, 0.5f);
    minigame->OnSkipButton(nullptr);
    EXPECT_TRUE(minigame->IsWon());
}

} // namespace
