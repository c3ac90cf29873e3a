// Search: figures found by clicks near the middle of the screen, the
// picture dragged within its limits, the win once none is left.

#include "tests/game/mg_play_fixture.h"

#include "sources/minigames/search/mg_search.h"

#include <sstream>

namespace {

using namespace mg_test;

class MgSearch : public MiniGamePlayTest {
protected:
    // The picture at (1500, 800); the figures at the given local places,
    // each a 40 x 40 box around its place.
    cMgSearch* Open(const std::vector<std::pair<const char*, cVector3>>& figures)
    {
        std::ostringstream text;
        text << "<object name=\"group\" " << At(1500, 800, 0) << ">\n";
        for (const auto& [name, at] : figures)
            text << " <object name=\"" << name << "\" " << At(at.x, at.y, at.z) << "/>\n";
        text << "</object>\n";
        Scene("mg_search", text.str());
        MiniGameTest::Open();
        auto* minigame = Start<cMgSearch>("mg_search");
        if (minigame)
            for (cSceneObject* figure : minigame->FindChild("group")->GetChildList().GetChildren())
                figure->GetCollision().SetLocalBox(cBoundingBox({-20, -20, -1}, {20, 20, 1}));
        return minigame;
    }
};

TEST_F(MgSearch, ThePictureStopsAtItsLimitsAndNoFigureMeansAnAtOnceWin)
{
    cMgSearch* minigame = Open({});
    ASSERT_NE(minigame, nullptr);
    EXPECT_TRUE(minigame->IsWon());
    MoveTo(500, 300);
    Tick(true);
    MoveTo(-2000, 5000);
    Tick(true);
    const cVector3 at = minigame->FindChild("group")->GetTransform().GetWorldMatrix().GetTranslation();
    EXPECT_EQ(at.x, 1160.0f);
    EXPECT_EQ(at.y, 1360.0f);
    // The next step counts from the new mouse point, not from the limit.
    MoveTo(-1990, 5000);
    Tick(true);
    EXPECT_EQ(minigame->FindChild("group")->GetTransform().GetWorldMatrix().GetTranslation().x, 1170.0f);
    Tick(false);
}

// Thirteen figures, each dragged under the middle and clicked there.
TEST_F(MgSearch, ThirteenFiguresFoundByDragsAndClicksAlone)
{
    std::vector<std::pair<const char*, cVector3>> figures;
    static const char* const kNames[] = {"figure1", "figure2", "figure3", "figure4",  "figure5",  "figure6", "figure7",
                                         "figure8", "figure9", "figure10", "figure11", "figure12", "vatrec"};
    for (int i = 0; i < 13; ++i)
        figures.push_back({kNames[i], {-700.0f - 100.0f * float(i), -100.0f - 60.0f * float(i), 0.0f}});
    cMgSearch* minigame = Open(figures);
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(mGameText, "mg_search/mg_start/about");
    cSceneObject* group = minigame->FindChild("group");
    for (int i = 0; i < 13; ++i) {
        EXPECT_FALSE(minigame->IsWon()) << i;
        // Grab the picture away from the middle and pull the figure under it.
        const cVector3 at = group->GetTransform().GetWorldMatrix().GetTranslation();
        const cVector3& local = figures[size_t(i)].second;
        MoveTo(900, 700);
        Tick(true);
        MoveTo(900 + (512 - local.x) - at.x, 700 + (384 - local.y) - at.y);
        Tick(true);
        Tick(false);
        Press(512, 384);
        EXPECT_EQ(minigame->GetTargets().size(), size_t(12 - i)) << kNames[i];
        EXPECT_EQ(mGameText, "mg_search/mg_start/more" + std::to_string(12 - i));
    }
    Tick(false);
    EXPECT_TRUE(minigame->IsWon());
}

TEST_F(MgSearch, OnlyClicksNearTheMiddleFindAndOnlyTheFirstOfOverlappingFigures)
{
    // Under the middle at the start: figure1 and figure2 on one another,
    // figure7 a little to the right; no figure3 to figure6.
    cMgSearch* minigame = Open({{"figure2", {-988, -416, 0}},
                                {"figure1", {-988, -416, 0}},
                                {"figure7", {-898, -416, 0}},
                                {"vatrec", {-1400, -700, 0}}});
    ASSERT_NE(minigame, nullptr);
    ASSERT_EQ(minigame->GetTargets().size(), 4u);
    EXPECT_EQ(minigame->GetTargets()[0]->GetName().GetString(), "figure1"); // in number order
    struct Case {
        float x, y;
        size_t left;
        const char* gone;
    };
    const Case cases[] = {
        {612.0f, 384.0f, 4, ""},       // over figure7, but 100 from the middle
        {602.0f, 384.0f, 3, "figure7"}, // just inside
        {512.0f, 384.0f, 2, "figure1"}, // the first in the list of the two
        {512.0f, 384.0f, 1, "figure2"},
        {512.0f, 384.0f, 1, ""},       // nothing left there
    };
    for (const Case& c : cases) {
        Press(c.x, c.y);
        ASSERT_EQ(minigame->GetTargets().size(), c.left) << c.x << " " << c.gone;
        for (cSceneObject* target : minigame->GetTargets())
            EXPECT_NE(target->GetName().GetString(), c.gone);
    }
    EXPECT_FALSE(minigame->IsWon());
}

} // namespace
