// The stone path: a click on the start stone begins the trail, the trail
// follows the cursor along the mask's track, leaving it or crossing the
// trail wipes it out, a goal cell wins.

#include "tests/game/mg_fixture.h"

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "platform/gpu/headless_gpu.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/minigames/stone/mg_stone.h"
#include "sources/objects/quad_render.h"
#include "tests/game_scene/model_fixture.h"
#include "tests/graphics/graphics_test_support.h"

namespace {

using namespace mg_test;

// ARGB: track where blue and red are both odd, goal where only one is.
constexpr uint32_t kOff = 0xFF000000;
constexpr uint32_t kTrack = 0xFF010001;
constexpr uint32_t kGoal = 0xFF010000;

// The track is the band y 380 to 420 from x 100 to 900; the goal beyond. A
// strip of track runs from the band down to the mask's edge at x 600 to 640,
// and a goal lies apart in the dark below the band's start.
uint32_t Track(int x, int y)
{
    if (x >= 100 && x <= 200 && y >= 600 && y <= 650)
        return kGoal;
    if (x >= 600 && x <= 640 && y > 420)
        return kTrack;
    if (y < 380 || y > 420 || x < 100)
        return kOff;
    if (x > 950)
        return kOff;
    return x > 900 ? kGoal : kTrack;
}

class MgStoneTest : public MiniGamePictureTest {
protected:
    cMgStone* Build(bool withMask = true)
    {
        if (withMask) {
            const std::string png =
                MakePng(1024, 768, [&](uint32_t x, uint32_t t) { return Track(int(x), int(767 - t)); });
            mPictures.push_back(std::make_unique<cImageTextureResource>(
                cNameId("mg_stone_mask"), std::make_unique<cBytesDataAccessor>(png), GetTextureTypeKey()));
        }
        Scene("mg_stone", "<object name=\"clickstart\" " + At(100, 380, -10) + "/>\n<object name=\"sourcefx\"/>\n");
        Scene("mg_finish", "");
        Scene("hall", "");
        Open();
        auto* minigame = static_cast<cMgStone*>(OpenMinigame(MgStoneTypeId(), Hall(), true));
        EXPECT_NE(minigame, nullptr);
        location_test::GiveBox(minigame->FindChild("clickstart"), 40.0f);
        Play(minigame, 0.6f);
        return minigame;
    }
    // The cursor moves in frames of one unit per step to (x, y).
    void MoveTo(cMgStone* minigame, float x, float y, float step = 2.0f)
    {
        const cVector3 from = mScene->GetMouseRay().origin;
        const float dx = x - from.x, dy = y - from.y;
        const int frames = std::max(1, int(std::sqrt(dx * dx + dy * dy) / step));
        for (int i = 1; i <= frames; ++i) {
            PointAt(from.x + dx * float(i) / float(frames), from.y + dy * float(i) / float(frames));
            Play(minigame, 0.016f, 0.016f);
        }
    }

    cMessageRecorder mRecorder;
    std::vector<std::string>& mMessages = mRecorder.messages;
};

TEST_F(MgStoneTest, LeadingTheLightAlongTheTrackToTheGoalWinsByInputAlone)
{
    mStore->eventHandlers["on_minigame_won"] = "hall.on_traced";
    cMgStone* minigame = Build();
    EXPECT_TRUE(mMessages.empty());
    Click(120, 400, minigame);
    ASSERT_TRUE(minigame->IsDrawing());
    EXPECT_EQ(minigame->GetTrail().size(), 2u);
    EXPECT_EQ(minigame->GetTrailQuads()->QuadCount(), 1u);
    MoveTo(minigame, 880, 400);
    EXPECT_TRUE(minigame->IsDrawing());
    EXPECT_FALSE(minigame->IsWon());
    const size_t points = minigame->GetTrail().size();
    EXPECT_GT(points, 90u); // about one for each 8 units of 760
    EXPECT_EQ(minigame->GetTrailQuads()->QuadCount(), points - 1);
    for (size_t k = 1; k < points - 1; ++k) {
        const cVector3 d = minigame->GetTrail()[k] - minigame->GetTrail()[k - 1];
        EXPECT_GT(d.x * d.x + d.y * d.y, 49.0f) << k;
    }
    MoveTo(minigame, 920, 400);
    EXPECT_TRUE(minigame->IsSolved());
    EXPECT_TRUE(minigame->IsWon());
    const float countdown = minigame->GetWinCountdown();
    MoveTo(minigame, 930, 400); // staying on the goal wins once
    EXPECT_LT(minigame->GetWinCountdown(), countdown);
    Play(minigame, 2.1f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_traced(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgStoneTest, WhatStopsTheTrailAndWhatDoesNot)
{
    struct Case {
        const char* what;
        float x, y;
        bool drawing;
        bool jump = false; // in one frame, from (jumpX, 400)
        float jumpX = 300;
    };
    // From (300, 400) after a trail from the start stone.
    const Case cases[] = {
        {"forward along the track", 400, 400, true},
        {"off the track", 300, 450, false},
        {"outside the mask, along the track to its edge", 620, 800, true, true, 620},
        {"outside the mask, across the dark", 300, 800, false, true},
        {"back over the trail", 200, 400, false},
        {"a flick across the dark to a goal", 150, 625, false, true},
    };
    cMgStone* minigame = Build();
    for (const Case& c : cases) {
        minigame->StopDrawing();
        PointAt(120, 400);
        Frame(true, minigame);
        Frame(false, minigame);
        MoveTo(minigame, 300, 400);
        ASSERT_TRUE(minigame->IsDrawing()) << c.what;
        if (c.jump) {
            MoveTo(minigame, c.jumpX, 400);
            PointAt(c.x, c.y);
            Play(minigame, 0.016f, 0.016f);
        } else {
            MoveTo(minigame, c.x, c.y);
        }
        EXPECT_EQ(minigame->IsDrawing(), c.drawing) << c.what;
        EXPECT_FALSE(minigame->IsSolved()) << c.what;
        if (!c.drawing) {
            EXPECT_TRUE(minigame->GetTrail().empty()) << c.what;
            EXPECT_EQ(minigame->GetTrailQuads()->QuadCount(), 0u) << c.what;
        }
    }
}

TEST_F(MgStoneTest, ClickingTheStoneAgainWhileDrawingAddsToTheTrail)
{
    cMgStone* minigame = Build();
    Click(120, 400, minigame);
    Click(125, 400, minigame);
    EXPECT_TRUE(minigame->IsDrawing());
    EXPECT_EQ(minigame->GetTrail().size(), 4u);
    EXPECT_EQ(minigame->GetTrailQuads()->QuadCount(), 2u);
}

TEST_F(MgStoneTest, MaskCellsFromTheBlueAndRedBytes)
{
    struct Case {
        uint8_t b, r;
        uint8_t cell;
    };
    for (const Case c : {Case{1, 1, 1}, Case{0, 1, 2}, Case{1, 0, 3}, Case{0, 0, 0}, Case{255, 3, 1}, Case{2, 4, 0}}) {
        const uint8_t bgra[4] = {c.b, 77, c.r, 255};
        EXPECT_EQ(cMgStone::CellOfPixel(bgra), c.cell) << int(c.b) << " " << int(c.r);
    }
}

TEST_F(MgStoneTest, WithoutItsPartsTheMinigameReportsThemAndNeverWins)
{
    Scene("mg_stone", "");
    Scene("mg_finish", "");
    Scene("hall", "");
    Open();
    auto* minigame = static_cast<cMgStone*>(OpenMinigame(MgStoneTypeId(), Hall(), true));
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(mMessages, (std::vector<std::string>{"Message|mg_stone: no object clickstart",
                                                   "Message|mg_stone: no object sourcefx",
                                                   "Message|mg_stone: no picture mg_stone_mask"}));
    Play(minigame, 0.6f);
    Click(120, 400, minigame);
    Play(minigame, 1.0f);
    EXPECT_FALSE(minigame->IsDrawing());
    EXPECT_FALSE(minigame->IsWon());
    EXPECT_EQ(mMessages.size(), 3u); // once
}

} // namespace
