// Dragon lines: six movers draw their lines along their paths; the colours
// start shuffled from the clock's seed; clicking two sources swaps the
// colours of their lines and draws both again; every line finished in its
// own colour wins.

#include "tests/game/mg_fixture.h"

#include "basic/source/random.h"
#include "sources/minigames/dragon/mg_dragon.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/objects/line_render.h"
#include "sources/objects/quad_render.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace mg_test;

float LineY(int n)
{
    return 100.0f + float(n) * 80.0f;
}

// Line n's mover runs from x 100 to 600 at its height in one second.
std::string DragonModel()
{
    std::string xml = "<gscene>\n";
    for (int n = 1; n <= cMgDragon::kLineCount; ++n) {
        const std::string y = std::to_string(LineY(n));
        xml += "<motion name=\"path" + std::to_string(n) + "\"><keys>0 1</keys><translation>100 " + y + " 0  600 " + y +
               " 0</translation><clip name=\"way\" start=\"0\" end=\"1\"/></motion>\n";
    }
    return xml + "</gscene>";
}

std::string DragonScene()
{
    std::string objects;
    for (int n = 1; n <= cMgDragon::kLineCount; ++n) {
        const std::string k = std::to_string(n);
        objects += "<object name=\"movfx" + k + "\" motion=\"dragon_test.path" + k + "\" " + At(100, LineY(n), 0) +
                   "/>\n<object name=\"qsrc" + k + "\"/>\n<linerender name=\"lines" + k + "\"/>\n" +
                   "<object name=\"source" + k + "\" " + At(800, LineY(n), -10) + "/>\n";
    }
    return objects;
}

// The line of each colour after the shuffle of that seed: entry i is the
// index of the own colour line i carries.
std::array<int, cMgDragon::kLineCount> Dealt(uint32_t seed)
{
    std::array<int, cMgDragon::kLineCount> deal = {0, 1, 2, 3, 4, 5};
    GameSrand(seed);
    for (int k = 0; k < cMgDragon::kShuffleSwaps; ++k) {
        const int i = GameRand() % cMgDragon::kLineCount;
        const int j = GameRand() % cMgDragon::kLineCount;
        std::swap(deal[size_t(i)], deal[size_t(j)]);
    }
    return deal;
}

class MgDragonTest : public MiniGameTest {
protected:
    void SetUp() override
    {
        MiniGameTest::SetUp();
        mModel = std::make_unique<cGSceneResource>(cNameId("dragon_test"),
                                                   std::make_unique<cBytesDataAccessor>(ModelFileBytes(DragonModel())));
    }
    void TearDown() override
    {
        MiniGameTest::TearDown();
        mModel.reset();
    }

    cMgDragon* Build(const std::string& objects = DragonScene())
    {
        if (mContainerPath.empty()) {
            Scene("mg_dragon", objects);
            Scene("mg_finish", "");
            Scene("hall", "");
            Open();
        }
        auto* minigame = static_cast<cMgDragon*>(OpenMinigame(MgDragonTypeId(), Hall(), true));
        EXPECT_NE(minigame, nullptr);
        if (minigame) {
            for (int i = 0; i < cMgDragon::kLineCount; ++i)
                if (cSceneObject* source = minigame->GetSource(i))
                    location_test::GiveBox(source, 40.0f);
            Play(minigame, 0.6f);
        }
        return minigame;
    }
    // A click on source i (from 0): pressed and released there.
    void ClickSource(cMgDragon* minigame, int i) { Click(820, LineY(i + 1) + 20, minigame); }
    int ColourOf(cMgDragon* minigame, int line)
    {
        const auto& own = cMgDragon::OwnColors();
        return int(std::find(own.begin(), own.end(), minigame->GetLine(line).GetColor()) - own.begin());
    }

    std::unique_ptr<cGSceneResource> mModel;
    cGameTypesInstalled mTypes; // "linerender", and "object" draws quads
    cMessageRecorder mRecorder;
    std::vector<std::string>& mMessages = mRecorder.messages;
};

TEST_F(MgDragonTest, SwappingTheColoursBackWinsByInputAlone)
{
    mStore->eventHandlers["on_minigame_won"] = "hall.on_dragon";
    mClock.ms = 4321; // this seed leaves colours out of place
    const auto deal = Dealt(uint32_t(cTimer::Now()));
    cMgDragon* minigame = Build();
    EXPECT_TRUE(mMessages.empty());
    for (int i = 0; i < cMgDragon::kLineCount; ++i)
        EXPECT_EQ(ColourOf(minigame, i), deal[size_t(i)]) << i;
    ASSERT_NE(deal, (std::array<int, cMgDragon::kLineCount>{0, 1, 2, 3, 4, 5}));

    // Each line in turn fetches its own colour from the line that has it.
    for (int i = 0; i < cMgDragon::kLineCount; ++i) {
        if (ColourOf(minigame, i) == i)
            continue;
        int j = 0;
        while (ColourOf(minigame, j) != i)
            ++j;
        ClickSource(minigame, j);
        EXPECT_EQ(minigame->GetSelected(), j);
        ClickSource(minigame, i);
        EXPECT_EQ(minigame->GetSelected(), -1);
        EXPECT_EQ(ColourOf(minigame, i), i);
        Play(minigame, 0.1f);
    }
    EXPECT_FALSE(minigame->IsWon()); // the lines are still drawing
    ASSERT_TRUE(PlayUntil(
        minigame, [&] { return minigame->IsWon(); }, 1.5f));
    for (int i = 0; i < cMgDragon::kLineCount; ++i) {
        const cMgDragonLine& line = minigame->GetLine(i);
        EXPECT_TRUE(line.IsFinished()) << i;
        // A segment every 150 ms of the one-second path, drawn in its colour
        // from the start to the path's end.
        ASSERT_GE(line.GetTrail()->GetSegments().size(), 5u) << i;
        EXPECT_EQ(line.GetTrail()->GetSegments().front()->color, cMgDragon::OwnColors()[size_t(i)]);
        EXPECT_NEAR(line.GetPath().front().x, 100.0f, 1e-3f);
        // The head reads the mover of the frame before.
        EXPECT_NEAR(line.GetPath().back().x, 600.0f, 60.0f);
        EXPECT_NEAR(line.GetPath().back().y, LineY(i + 1), 1e-3f);
    }
    Play(minigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_dragon(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgDragonTest, AShuffleThatLeavesEveryColourInPlaceWinsOnceTheLinesAreDrawn)
{
    // A clock whose seed deals every colour back to its own line.
    int64_t ms = 1;
    while (Dealt(uint32_t(ms)) != std::array<int, cMgDragon::kLineCount>{0, 1, 2, 3, 4, 5})
        ++ms;
    mClock.ms = ms;
    cMgDragon* minigame = Build();
    EXPECT_FALSE(minigame->IsWon());
    EXPECT_TRUE(PlayUntil(
        minigame, [&] { return minigame->IsWon(); }, 1.0f));
}

TEST_F(MgDragonTest, WhatAClickOnTheSourcesSelects)
{
    struct Case {
        const char* what;
        std::vector<int> clicks; // source index, or -1 for empty space
        int selected;
    };
    const Case cases[] = {
        {"one source", {2}, 2},
        {"the same source twice", {2, 2}, 2},
        {"empty space after a source", {2, -1}, 2},
        {"empty space alone", {-1}, -1},
        {"two sources swap", {2, 4}, -1},
    };
    for (const Case& c : cases) {
        cMgDragon* minigame = Build();
        const uint32_t two = minigame->GetLine(2).GetColor(), four = minigame->GetLine(4).GetColor();
        for (int click : c.clicks) {
            if (click < 0)
                Click(300, 700, minigame);
            else
                ClickSource(minigame, click);
        }
        EXPECT_EQ(minigame->GetSelected(), c.selected) << c.what;
        const bool swapped = c.selected == -1 && c.clicks.size() == 2;
        EXPECT_EQ(minigame->GetLine(2).GetColor(), swapped ? four : two) << c.what;
        EXPECT_EQ(minigame->GetLine(4).GetColor(), swapped ? two : four) << c.what;
        // The selected stone shows its line's colour; the others their own.
        for (int i = 0; i < cMgDragon::kLineCount; ++i) {
            const cColor own{1.0f, 1.0f, 1.0f, 1.0f};
            const cColor shown = minigame->GetSource(i)->GetTransform().GetLocalColor();
            EXPECT_EQ(shown, i == c.selected ? cColor::FromARGB(minigame->GetLine(i).GetColor() | 0xFF000000u) : own)
                << c.what << ", source " << i;
        }
        delete minigame;
    }
}

TEST_F(MgDragonTest, TheSwapComesOnTheReleaseOverTheSecondSource)
{
    cMgDragon* minigame = Build();
    // Pressed over source 1, released over source 3: a click on source 3.
    PointAt(820, LineY(1) + 20);
    Frame(true, minigame);
    EXPECT_EQ(minigame->GetSelected(), -1);
    PointAt(820, LineY(3) + 20);
    Frame(false, minigame);
    EXPECT_EQ(minigame->GetSelected(), 2);
}

TEST_F(MgDragonTest, ASwapWhileDrawingRestartsBothLinesEmpty)
{
    cMgDragon* minigame = Build();
    Play(minigame, 0.5f);
    for (int i : {1, 3}) {
        ASSERT_GT(minigame->GetLine(i).GetPath().size(), 1u);
        ASSERT_FALSE(minigame->GetLine(i).GetTrail()->GetSegments().empty());
    }
    const size_t others = minigame->GetLine(0).GetPath().size();
    ClickSource(minigame, 1);
    ClickSource(minigame, 3);
    for (int i : {1, 3}) {
        const cMgDragonLine& line = minigame->GetLine(i);
        EXPECT_EQ(line.GetPath().size(), 1u);
        EXPECT_NEAR(line.GetPath()[0].x, 100.0f, 1e-3f);
        EXPECT_TRUE(line.GetTrail()->GetSegments().empty());
        EXPECT_EQ(line.GetQuads()->QuadCount(), 0u);
        EXPECT_TRUE(line.GetFlowQuads().empty());
    }
    EXPECT_EQ(minigame->GetLine(0).GetPath().size(), others);
}

TEST_F(MgDragonTest, FlowQuadsStreamAlongThePathAtFractionalSpeeds)
{
    cMgDragon* minigame = Build();
    Play(minigame, 1.2f);
    const cMgDragonLine& line = minigame->GetLine(0);
    ASSERT_GE(line.GetFlowQuads().size(), 5u);
    ASSERT_EQ(line.GetFlowQuads().size(), line.GetQuads()->QuadCount());
    bool someFraction = false;
    for (const cMgDragonLine::FlowQuad& q : line.GetFlowQuads()) {
        EXPECT_GE(q.speed, 5.0f);
        EXPECT_LT(q.speed, 15.0f);
        EXPECT_GE(q.baseSize, 0.1f);
        EXPECT_LT(q.baseSize, 0.5f);
        someFraction = someFraction || q.speed != std::floor(q.speed);
    }
    EXPECT_TRUE(someFraction);
    // Each quad stands on the path's line, between its ends.
    for (size_t k = 0; k < line.GetQuads()->QuadCount(); ++k) {
        const cQuadRecord* quad = const_cast<cQuadRender*>(line.GetQuads())->GetQuad(k);
        EXPECT_NEAR(quad->y, LineY(1), 1e-3f);
        EXPECT_GE(quad->x, 100.0f - 1e-3f);
        EXPECT_LE(quad->x, 600.0f + 1e-3f);
    }
}

TEST_F(MgDragonTest, MissingPartsAreReportedOnceAndLeftOut)
{
    cMgDragon* minigame = Build("<object name=\"movfx1\"/>\n<object name=\"lines2\"/>\n");
    ASSERT_NE(minigame, nullptr);
    // 6 lines x 4 parts, less movfx1; lines2 is no line render.
    EXPECT_EQ(mMessages.size(), 23u);
    EXPECT_NE(std::find(mMessages.begin(), mMessages.end(), "Message|mg_dragon: lines2 cannot draw the line"),
              mMessages.end());
    Click(820, LineY(1) + 20, minigame);
    Play(minigame, 1.5f);
    EXPECT_EQ(minigame->GetSelected(), -1);
    EXPECT_EQ(mMessages.size(), 23u);
}

} // namespace
