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

} // namespace
