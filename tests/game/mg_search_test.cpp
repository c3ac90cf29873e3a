// Search: figures found by clicks near the middle of the screen, the
// picture dragged within its limits, the win once none is left.

#include "tests/game/mg_play_fixture.h"
#include "tests/game/mg_sample_fixture.h"

#include "basic/source/text_manager.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/texts_resource.h"
#include "sources/game_text.h"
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
    static const char* const kNames[] = {"figure1", "figure2", "figure3",  "figure4",  "figure5",  "figure6", "figure7",
                                         "figure8", "figure9", "figure10", "figure11", "figure12", "vatrec"};
    for (int i = 0; i < 13; ++i)
        figures.push_back({kNames[i], {-700.0f - 100.0f * float(i), -100.0f - 60.0f * float(i), 0.0f}});
    KeyTexts("mg_search", "mg_start", {"about"});
    for (int left = 0; left <= 12; ++left)
        KeyTexts("mg_search", "mg_start", {"more" + std::to_string(left)});
    cMgSearch* minigame = Open(figures);
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(GameText(), "mg_search/mg_start/about");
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
        EXPECT_EQ(GameText(), "mg_search/mg_start/more" + std::to_string(12 - i));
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
        {612.0f, 384.0f, 4, ""},                                 // over figure7, but 100 from the middle
        {602.0f, 384.0f, 3, "figure7"},                          // just inside
        {512.0f, 384.0f, 2, "figure1"},                          // the first in the list of the two
        {512.0f, 384.0f, 1, "figure2"}, {512.0f, 384.0f, 1, ""}, // nothing left there
    };
    for (const Case& c : cases) {
        Press(c.x, c.y);
        ASSERT_EQ(minigame->GetTargets().size(), c.left) << c.x << " " << c.gone;
        for (cSceneObject* target : minigame->GetTargets())
            EXPECT_NE(target->GetName().GetString(), c.gone);
    }
    EXPECT_FALSE(minigame->IsWon());
}

// The line the player reads after each find, from the sample content's own
// text table through the game's text line: "more" with the count is the key.
TEST_F(MgSearch, TheCountLineReadsTheSampleTextOfEachCount)
{
    // The game opened a list of that name in the working folder: the
    // content's takes its place while the table is read.
    const std::string lang = std::string(CF_CONTENT_DIR) + "/lang_pack";
    const bool listed = cResourceManager::Acquire()->RemoveContainer("lang_pack");
    ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(lang));
    std::vector<cTextItem> rows;
    if (cResourceHandle<cTextsResource> texts("texts"); texts)
        rows = texts->GetItems();
    cResourceManager::Acquire()->RemoveContainer(lang);
    if (listed)
        cResourceManager::Acquire()->AddContainer("lang_pack");
    ASSERT_FALSE(rows.empty());
    cTextManager* table = cTextManager::GetInstance();
    std::vector<std::u16string> before;
    for (const cTextItem& row : rows)
        before.push_back(table->GetText(cTextKey(row.chapter, row.section, row.item)));
    table->AddTexts(rows);

    // All thirteen on one another under the middle: a click finds one.
    std::vector<std::pair<const char*, cVector3>> figures;
    for (const char* name : {"figure1", "figure2", "figure3", "figure4", "figure5", "figure6", "figure7", "figure8",
                             "figure9", "figure10", "figure11", "figure12", "vatrec"})
        figures.push_back({name, {-988, -416, 0}});
    cMgSearch* minigame = Open(figures);
    ASSERT_NE(minigame, nullptr);
    // The game's interface line.
    ASSERT_NE(mGame->GetInterface(), nullptr);
    cSceneObject* line = mGame->GetInterface()->GetChildList().FindByMarker(cNameId("gametext"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetProperties().GetString("text"),
              "Drag the garden behind the ring and click the thirteen hidden figures inside it.");
    for (int left = 12; left >= 0; --left) {
        Press(512, 384);
        EXPECT_EQ(line->GetProperties().GetString("text"), "Figures still to find: " + std::to_string(left));
    }

    delete cMiniGame::Current;
    mGame->GetInterfaceLink().DeleteWindow();
    for (size_t i = 0; i < rows.size(); ++i)
        table->AddText(rows[i].chapter, rows[i].section, rows[i].item, before[i]);
}

// The sample garden as the story opens it: no figure the player can see
// lies behind the interface's bar or Back button or behind the skip
// button, its meter or the help button.
class MgSearchSample : public MiniGameSampleTest {};

TEST_F(MgSearchSample, NoFigureOnTheScreenLiesBehindTheInterfaceOrTheFrame)
{
    cMiniGame* search = StartSample("mg_search");
    ASSERT_NE(search, nullptr);
    const std::vector<cNamedBox> covered = Covered(search);
    int shown = 0;
    for (cSceneObject* figure : search->FindChild("group")->GetChildList().GetChildren()) {
        const std::string& name = figure->GetName().GetString();
        const cBoundingBox box = WorldBox(figure);
        ASSERT_FALSE(box.IsEmpty()) << name;
        if (box.max.x <= 0.0f || box.min.x >= 1024.0f || box.max.y <= 0.0f || box.min.y >= cMiniGame::kScreenHeight)
            continue;
        ++shown;
        for (const cNamedBox& part : covered)
            EXPECT_TRUE(box.max.x < part.box.min.x || box.min.x > part.box.max.x || box.max.y < part.box.min.y ||
                        box.min.y > part.box.max.y)
                << name << " (" << box.min.x << "," << box.min.y << " to " << box.max.x << "," << box.max.y
                << ") behind " << part.name;
    }
    EXPECT_GE(shown, 8);
}

} // namespace
