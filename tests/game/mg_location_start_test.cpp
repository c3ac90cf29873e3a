// The fishing, frogs, labyrinth and jigsaw minigames opened by a location
// script: each one's own steps leave the frame's skip meter and win event
// working, so skipping after thirty seconds runs the script's handler.

#include "tests/game/mg_fixture.h"

#include "sources/minigames/mini_game_start.h"
#include "sources/objects/game_object_types.h"

namespace {

using namespace mg_test;

struct Case {
    const char* type;
    std::string parts; // the elements its constructor reads
};

std::string Object(const std::string& name, float x, float y, float z = -10.0f)
{
    return "<object name=\"" + name + "\" " + At(x, y, z) + "/>\n";
}

// SetUp writes the scenes from this list and the test plays through the same list, so one entry
// here is enough to cover another minigame.
std::vector<Case> Cases()
{
    std::string frogs;
    for (const char* colour : {"green", "red"})
        for (int i = 1; i <= (colour[0] == 'g' ? 3 : 2); ++i) {
            // A pad is three objects at one place: the pad, its _frog picture and its p_ object.
            // The frogs' row lies 300 away from the pads' row.
            const std::string pad = std::string("circle_") + colour + std::to_string(i);
            frogs += Object(std::string("frog_") + colour + std::to_string(i), 150.0f * i, 300.0f, -570.0f);
            frogs += Object(pad, 150.0f * i, 600.0f) + Object(pad + "_frog", 150.0f * i, 600.0f) +
                     Object("p_" + pad, 150.0f * i, 600.0f);
        }
    const std::string pieces = Object("piece1", 300, 500) + Object("piece2", 500, 500);
    return {
        {"mg_fish", "<linerender name=\"lines\"/>\n" + Object("hook", 0, 0, -20) + Object("ring", 437, 253)},
        {"mg_frogs", frogs},
        {"mg_labirint", Object("lily", 512, 384)},
        {"mg_puzzle", pieces + Object("fresco", 512, 500) + Object("text03", 512, 300)},
        {"mg_mirror", pieces},
    };
}

class MiniGameLocationStart : public MiniGamePictureTest {
protected:
    void SetUp() override
    {
        MiniGamePictureTest::SetUp();
        // The parts of mg_fish are the only ones here with an element other than object, so its
        // type is registered before the scenes are opened.
        RegisterGameObjectTypes(); // "linerender"
        const std::string frame = "<object name=\"b_info\" marker=\"*\"/>\n<object name=\"skip\" marker=\"*\"/>\n";
        for (const Case& c : Cases())
            Scene(c.type, c.parts + frame);
        Scene("mg_finish", "<object name=\"panel\"/>\n");
        Scene("hall", "");
        Open();
        mGame->SetCurrentLocation(Hall());
    }
};

TEST_F(MiniGameLocationStart, SkippedAfterThirtySecondsEachRunsTheScriptsHandler)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.type);
        // The hall serves all the passes, so calls left by the previous minigame would spoil the
        // comparison below.
        Hall()->calls.clear();
        PointAt(900, 700); // clear of every frog and piece
        StartLocationMinigame(Hall()->GetId(), c.type, std::string("hall.on_done"));
        cMiniGame* minigame = cMiniGame::Current;
        ASSERT_NE(minigame, nullptr);
        EXPECT_EQ(minigame->GetTypeName(), c.type);
        EXPECT_EQ(InterfaceMinigame(), minigame);
        // The fade in has to be over first: the minigame is in its working state only after it.
        Play(minigame, cMiniGame::kFadeSeconds + 0.05f);
        ASSERT_EQ(minigame->GetState(), cWindow::kWorking);

        // The two presses stand on either side of the thirty seconds: after 29.5 seconds of play
        // the button must do nothing, and after one more second it must win.
        Play(minigame, 29.5f, 0.5f);
        minigame->OnSkipButton(nullptr);
        EXPECT_FALSE(minigame->IsWon());
        EXPECT_TRUE(Hall()->calls.empty());

        Play(minigame, 1.0f, 0.5f);
        minigame->OnSkipButton(nullptr);
        EXPECT_TRUE(minigame->IsWon());
        // Lets the win countdown run out; the handler is called at its end, not on the press.
        Play(minigame, 2.1f);
        EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_done(" + std::to_string(Hall()->GetId()) + ")"});
        Run(1.0f); // faded out and deleted
        // Current has to be empty before the next pass, which finds its own minigame through the
        // same pointer.
        EXPECT_EQ(cMiniGame::Current, nullptr);
        EXPECT_EQ(mStore->minigameName, "");
    }
}

} // namespace
