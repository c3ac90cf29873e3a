/*
 * Runs replay scripts through cReplayPlayer and checks what a game would read from the scripted
 * mouse, keyboard and clock in each update. PlayerRun parses the script and alternates the
 * player's Update and Render; the player calls on to a recording app, which stores one Seen per
 * update, so an index into the list is a frame number. The loading test drives the player by hand,
 * with an app that holds a scene load open for a few draws. Input source and clock are shared by
 * reference between player and app, so they must outlive both.
 */
#include "sources/replay/replay_player.h"

#include "basic/source/random.h"
#include "basic/source/win32/app_interface.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/scene_loader_base.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_input_source.h"
#include "graphics/source/directx/direct_graphics.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// What the game would read at each of its updates.
struct Seen {
    int32_t x = 0, y = 0;
    bool primary = false, secondary = false;
    // Indexed by key code; nonzero while the key is held.
    std::array<uint8_t, 256> keys{};
    float seconds = 0.0f;
    // Counts replay frames, not seconds.
    int64_t clock = 0;
};

class cRecordingApp : public cAppInterface {
public:
    cRecordingApp(platform::ScriptedInputSource& input, cReplayClock& clock)
        : mInput(input), mClock(clock), mMouse(input.CreateMouse()), mKeyboard(input.CreateKeyboard())
    {
        mMouse->Acquire();
        mKeyboard->Acquire();
    }

    // Samples the devices inside the update, so a record holds the input the player set for this
    // very frame. The cursor comes from the input source itself, the buttons from the mouse
    // device.
    bool Update(float seconds) override
    {
        Seen seen;
        platform::MouseState mouse;
        mMouse->Read(&mouse);
        mKeyboard->Read(seen.keys);
        mInput.CursorPosition(&seen.x, &seen.y);
        seen.primary = mouse.buttons[0] != 0;
        seen.secondary = mouse.buttons[1] != 0;
        seen.seconds = seconds;
        seen.clock = mClock.Read();
        frames.push_back(seen);
        return keepRunning;
    }
    void Idle(float) override {}
    void Render() override {}

    std::vector<Seen> frames;
    // Set to false, it makes the app ask for the end of the loop after its next update.
    bool keepRunning = true;

private:
    platform::ScriptedInputSource& mInput;
    cReplayClock& mClock;
    std::unique_ptr<platform::MouseDevice> mMouse;
    std::unique_ptr<platform::KeyboardDevice> mKeyboard;
};

// The frame loop as the application service runs it.
struct PlayerRun {
    explicit PlayerRun(const std::string& script)
    {
        std::vector<cReplayStep> steps;
        std::string error;
        // EXPECT rather than ASSERT, as a constructor cannot use the returning form.
        EXPECT_TRUE(ParseReplayScript(script, steps, error)) << error;
        player = std::make_unique<cReplayPlayer>(steps, input, clock, false);
        player->SetApp(&app);
    }
    // The frames the game saw.
    const std::vector<Seen>& Play(int limit = 1000)
    {
        // The last frame is drawn too before the loop ends. The limit turns a replay that never
        // ends into a test failure instead of a hang. A later call goes on from the frame already
        // reached.
        for (int n = 0; n < limit; ++n) {
            const bool more = player->Update(0.25f);
            player->Render();
            if (!more)
                return app.frames;
        }
        ADD_FAILURE() << "the replay did not end";
        return app.frames;
    }

    platform::ScriptedInputSource input;
    cReplayClock clock;
    // Declared after input and clock, since it binds references to them and creates its devices
    // from the input while being built.
    cRecordingApp app{input, clock};
    std::unique_ptr<cReplayPlayer> player;
};

TEST(ReplayPlayer, AClickHoldsTheButtonForOneFrameAtItsPoint)
{
    // A "+N" counts from the frame of the step before: 2, then 2 + 3 = 5, then 5 + 1 = 6.
    PlayerRun run("2 click 100 200\n+3 rdown 5 6\n+1 rup 7 8\n");
    const auto& f = run.Play();
    ASSERT_EQ(f.size(), 7u); // frames 0..6: the last step's frame ends the run
    EXPECT_FALSE(f[1].primary);
    EXPECT_TRUE(f[2].primary);
    EXPECT_EQ(f[2].x, 100);
    EXPECT_EQ(f[2].y, 200);
    EXPECT_FALSE(f[3].primary);
    EXPECT_TRUE(f[5].secondary);
    EXPECT_FALSE(f[6].secondary);
    EXPECT_EQ(f[6].x, 7);
    EXPECT_EQ(run.player->GetExitCode(), 0);
}

TEST(ReplayPlayer, EveryFrameIsOneSixtiethOfASecondOnTheFixedClock)
{
    PlayerRun run("30 quit\n");
    const auto& f = run.Play();
    ASSERT_EQ(f.size(), 31u);
    for (size_t i = 0; i < f.size(); ++i) {
        // The loop passes 0.25 to the player, yet the app gets the fixed step.
        EXPECT_FLOAT_EQ(f[i].seconds, 1.0f / 60.0f);
        EXPECT_EQ(f[i].clock, int64_t(i));
    }
    // One past the last frame's number, 30.
    EXPECT_EQ(run.clock.Read(), 31);
    EXPECT_EQ(run.player->GetFrame(), 31);
}

TEST(ReplayPlayer, TextIsTypedAKeyAtATimeWithShiftForCapitals)
{
    // Four characters take two frames each, one pressed and one released: presses fall on 0, 2, 4
    // and 6, eight frames in all.
    PlayerRun run("0 text aA a\n");
    const auto& f = run.Play();
    ASSERT_EQ(f.size(), 8u);
    using platform::key::kA;
    using platform::key::kLeftShift;
    using platform::key::kSpace;
    EXPECT_TRUE(f[0].keys[kA] && !f[0].keys[kLeftShift]);
    EXPECT_FALSE(f[1].keys[kA]);
    EXPECT_TRUE(f[2].keys[kA] && f[2].keys[kLeftShift]);
    EXPECT_FALSE(f[3].keys[kA] || f[3].keys[kLeftShift]);
    EXPECT_TRUE(f[4].keys[kSpace]);
    EXPECT_TRUE(f[6].keys[kA]); // the same letter again, after a release
    EXPECT_FALSE(f[7].keys[kA]);
}

TEST(ReplayPlayer, QuitEndsTheRunBeforeLaterSteps)
{
    PlayerRun run("0 key Escape\n4 quit\n9 click 1 1\n");
    run.Play();
    // Frames 0..4; the click at 9 is never reached.
    EXPECT_EQ(run.app.frames.size(), 5u);
    EXPECT_TRUE(run.app.frames[0].keys[platform::key::kEscape]);
    EXPECT_FALSE(run.app.frames[1].keys[platform::key::kEscape]);
    EXPECT_EQ(run.player->GetExitCode(), 0);
}

TEST(ReplayPlayer, ASeedStepStartsTheGamesNumbersAgainAtItsFrame)
{
    // The largest 32-bit seed, so a parse through a signed or narrower type would show.
    PlayerRun run("2 seed 4294967295\n3 quit\n");
    GameSrand(1);
    // Frames 0 and 1 are run by hand to draw numbers before the seed step. Play then runs frames 2
    // and 3, where the app draws none, so the next number must be the new seed's first.
    for (int i = 0; i < 2; ++i) {
        run.player->Update(0.25f);
        run.player->Render();
        GameRand(); // the game draws each frame
    }
    run.Play();
    cRandomGenerator expected(4294967295u);
    const int first = expected.Next();
    EXPECT_EQ(GameRand(), first);
    // The generator is global; this leaves it at a known seed for whatever runs next.
    GameSrand(1);
}

TEST(ReplayPlayer, TheGameEndingTheLoopEndsTheReplay)
{
    PlayerRun run("100 quit\n");
    run.app.keepRunning = false;
    run.Play();
    EXPECT_EQ(run.app.frames.size(), 1u);
}

TEST(ReplayPlayer, GameSpaceIsStretchedOverTheDevicesViewport)
{
    // A back buffer wider than the game, its picture between bars, and one
    // squeezed; no device at all: back-buffer pixels are game pixels.
    const struct {
        platform::Viewport viewport;
        // Game space is 1024 x 768. In the second case 1000 * 1440 / 1024 = 1406.25 gives 1406,
        // plus the bar of 240; in the third 10 * 1.25 = 12.5 gives 13, so halves round up.
        int32_t x0, y0, x1, y1; // where "move 1000 700" and "move 10 10" land
    } cases[] = {
        {{0, 0, 2048, 384, 0, 1}, 2000, 350, 20, 5},
        {{240, 0, 1440, 1080, 0, 1}, 240 + 1406, 984, 240 + 14, 14},
        {{0, 32, 1280, 960, 0, 1}, 1250, 32 + 875, 13, 32 + 13},
        {{0, 0, 0, 0, 0, 1}, 1000, 700, 10, 10},
    };
    const platform::Viewport saved = cDirectGraphics::Globals().viewport;
    for (const auto& c : cases) {
        cDirectGraphics::Globals().viewport = c.viewport;
        PlayerRun run("0 move 1000 700\n1 move 10 10\n");
        run.Play();
        ASSERT_EQ(run.app.frames.size(), 2u);
        EXPECT_EQ(run.app.frames[0].x, c.x0) << c.viewport.width;
        EXPECT_EQ(run.app.frames[0].y, c.y0) << c.viewport.width;
        EXPECT_EQ(run.app.frames[1].x, c.x1) << c.viewport.width;
        EXPECT_EQ(run.app.frames[1].y, c.y1) << c.viewport.width;
    }
    cDirectGraphics::Globals().viewport = saved;
}

TEST(ReplayPlayer, AShotWithoutADisplayIsSkippedAndAMissingObjectFailsTheRun)
{
    cGameScene::GetInstance();
    PlayerRun run("0 shot a.png\n3 click-object no_such_object\n8 quit\n");
    run.Play();
    // Frames 0..3: the skipped shot at 0 did not stop the run, and the quit at 8 is not reached.
    EXPECT_EQ(run.app.frames.size(), 4u); // ends in the frame of the failed step
    EXPECT_EQ(run.player->GetExitCode(), 1);
}

// A load that lasts while the object lives; its thread never starts.
class cHeldLoad : public cSceneLoaderBase {
public:
    cHeldLoad() : cSceneLoaderBase(false) {}
    bool Step() override { return false; }
};

// Starts a load in the update of frame 2 and ends it, as its hand-over
// would, in the fourth frame drawn since.
class cLoadingApp : public cRecordingApp {
public:
    using cRecordingApp::cRecordingApp;
    bool Update(float seconds) override
    {
        // Counted before the base update, so the update that starts the load is not included.
        updatesWhileLoading += cSceneLoaderBase::IsLoading() ? 1 : 0;
        const bool more = cRecordingApp::Update(seconds);
        if (frames.size() == 3)
            load = std::make_unique<cHeldLoad>();
        return more;
    }
    void Render() override
    {
        ++renders;
        // The draw of frame 2 itself is the first of the four, which leaves three extra draws.
        // Once the load is gone the count stops.
        if (load && ++rendersWhileLoading == 4)
            load.reset();
    }

    std::unique_ptr<cHeldLoad> load;
    int renders = 0;
    int rendersWhileLoading = 0;
    int updatesWhileLoading = 0;
};

TEST(ReplayPlayer, WhileASceneLoadsTheFramesAreDrawnButTheClockAndTheStepsWait)
{
    // Set up by hand because PlayerRun has a plain cRecordingApp as its app.
    std::vector<cReplayStep> steps;
    std::string error;
    ASSERT_TRUE(ParseReplayScript("3 click 10 20\n6 quit\n", steps, error)) << error;
    platform::ScriptedInputSource input;
    cReplayClock clock;
    cLoadingApp app(input, clock);
    cReplayPlayer player(steps, input, clock, false);
    player.SetApp(&app);
    for (int n = 0; n < 100 && player.Update(0.25f); ++n)
        player.Render();
    // The Update that returns false leaves the loop before its Render; this draws frame 6, without
    // which the count below would be 9.
    player.Render();

    EXPECT_EQ(app.updatesWhileLoading, 0);
    EXPECT_EQ(app.renders, 7 + 3); // frames 0..6 and three more drawn while the load ran
    ASSERT_EQ(app.frames.size(), 7u);
    // The clock shows no gap between frames 2 and 3, though three draws came between them.
    for (size_t i = 0; i < app.frames.size(); ++i)
        EXPECT_EQ(app.frames[i].clock, int64_t(i));
    EXPECT_FALSE(app.frames[2].primary);
    EXPECT_TRUE(app.frames[3].primary); // the step of frame 3 waited for the load
    EXPECT_EQ(player.GetFrame(), 7);
}

} // namespace
