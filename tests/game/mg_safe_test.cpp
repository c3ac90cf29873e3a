// The safe dial: the drag turns the dial in steps of ten degrees, a second
// on each of the three targets opens the safe, the graph shows how near
// the dial is; a description without one of its parts leaves a dead dial.

#include "tests/game/mg_fixture.h"

#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/minigames/safe/mg_safe.h"
#include "tests/game_scene/scene_test_util.h"

#include <cmath>

namespace {

using namespace mg_test;

const char* const kParts[] = {"switcher", "switcher_shadow", "microphone", "graph_uv_dynamics"};

// The dial at (500, 400), the graph at (800, 200) with a scale of 2 in x.
std::string SafeScene(const std::string& without)
{
    std::string objects = "<object name=\"clips\" visible=\"false\"/>\n";
    for (const char* part : kParts) {
        if (without == part)
            continue;
        if (std::string(part) == "graph_uv_dynamics")
            objects += "<object name=\"graph_uv_dynamics\" local=\"2 0 0 0 1 0 0 0 1 800 200 -5\"/>\n";
        else
            objects += "<object name=\"" + std::string(part) + "\" " + At(500, 400, -10) + "/>\n";
    }
    return objects;
}

class MgSafeTest : public MiniGameTest {
protected:
    // Each description has a name of its own: a resource is read once.
    cMgSafe* Build(const std::string& without = "")
    {
        const std::string name = without.empty() ? "mg_safe" : "mg_safe_without_" + without;
        if (mContainerPath.empty()) {
            Scene("mg_safe", SafeScene(""));
            for (const char* part : kParts)
                Scene("mg_safe_without_" + std::string(part), SafeScene(part));
            Scene("mg_finish", "");
            Scene("hall", "");
            Open();
        }
        auto* minigame = static_cast<cMgSafe*>(CreateMiniGame<cMgSafe>(cNameId(name.c_str()), Hall()));
        minigame->Show();
        minigame->FindChild("clips")->GetControllers().Add(&mClips);
        Play(minigame, 0.6f);
        return minigame;
    }
    // Above and right of the dial an upward drag turns it up by half the
    // distance: press, move, release.
    void Turn(cMgSafe* minigame, float degrees)
    {
        while (degrees != 0.0f) {
            const float step = std::max(-40.0f, std::min(degrees, 40.0f));
            PointAt(600, 500);
            Frame(true, minigame);
            PointAt(600, 500 + 2.0f * step);
            Frame(true, minigame);
            Frame(false, minigame);
            degrees -= step;
        }
        mScene->Update(0.0f);
    }
    float GraphHeight(cMgSafe* minigame) const
    {
        return minigame->FindChild("graph_uv_dynamics")->GetTransform().GetWorldMatrix()(1, 1);
    }
    cColor GraphColour(cMgSafe* minigame) const
    {
        return minigame->FindChild("graph_uv_dynamics")->GetTransform().GetLocalColor();
    }

    cMessageRecorder mRecorder;
    std::vector<std::string>& mMessages = mRecorder.messages;
    cRecordingController mClips;
};

TEST_F(MgSafeTest, ThreeTargetsHeldForASecondOpenTheSafeByDragsAlone)
{
    mStore->eventHandlers["on_minigame_won"] = "hall.on_opened";
    cMgSafe* minigame = Build();
    EXPECT_TRUE(mMessages.empty());
    EXPECT_EQ(minigame->GetTargets(), (std::deque<int>{40, 280, 110}));

    Turn(minigame, 45.0f); // 45: the dial shows 40
    EXPECT_FLOAT_EQ(minigame->GetAngle(), 45.0f);
    Play(minigame, 1.1f);
    EXPECT_EQ(minigame->GetTargets(), (std::deque<int>{280, 110}));
    Turn(minigame, -125.0f); // through 0 to 280
    EXPECT_FLOAT_EQ(minigame->GetAngle(), 280.0f);
    Play(minigame, 1.1f);
    Turn(minigame, 195.0f); // through 360 to 115
    EXPECT_NEAR(minigame->GetAngle(), 115.0f, 1e-3f);
    EXPECT_FALSE(minigame->IsOpened());
    Play(minigame, 1.1f);
    EXPECT_TRUE(minigame->IsOpened());
    EXPECT_TRUE(minigame->IsWon());
    // The red light plays while the dial rests on a target (the hidden
    // recorder is never seen playing, so each frame starts it).
    EXPECT_GE(std::count(mClips.played.begin(), mClips.played.end(), "LED_red"), 60);
    std::vector<std::string> lights;
    for (const std::string& clip : mClips.played)
        if (clip.rfind("LED_loop", 0) == 0)
            lights.push_back(clip);
    EXPECT_EQ(lights, (std::vector<std::string>{"LED_loop1", "LED_loop2", "LED_loop3"}));
    // No target left: the graph lies low and yellow.
    EXPECT_FLOAT_EQ(GraphHeight(minigame), 0.5f);
    EXPECT_FLOAT_EQ(GraphColour(minigame).g, 1.0f);
    Play(minigame, 2.0f);
    EXPECT_EQ(Hall()->calls, std::vector<std::string>{"on_opened(" + std::to_string(Hall()->GetId()) + ")"});
}

TEST_F(MgSafeTest, TheDialShowsWholeStepsAndTheAngleStaysInRange)
{
    struct Case {
        float angle;
        float wrapped;
        int snapped;
    };
    const Case cases[] = {
        {45.0f, 45.0f, 40},  {39.9f, 39.9f, 30}, {359.5f, 359.5f, 350},  {-10.0f, 350.0f, 350},
        {370.0f, 10.0f, 10}, {725.0f, 5.0f, 0},  {-725.0f, 355.0f, 350}, {360.0f, 0.0f, 0},
        {-1e-8f, 0.0f, 0},   {NAN, 0.0f, 0},     {INFINITY, 0.0f, 0},    {1e9f, std::fmod(1e9f, 360.0f), 280},
    };
    for (const Case& c : cases) {
        const float wrapped = cMgSafe::WrapAngle(c.angle);
        EXPECT_NEAR(wrapped, c.wrapped, 1e-3f) << c.angle;
        EXPECT_GE(wrapped, 0.0f);
        EXPECT_LT(wrapped, 360.0f);
        EXPECT_EQ(cMgSafe::Snapped(wrapped), c.snapped) << c.angle;
    }

    // One long drag of the mouse keeps the angle in range.
    cMgSafe* minigame = Build();
    PointAt(600, 500);
    Frame(true, minigame);
    PointAt(600, 500 + 5000.0f);
    Frame(true, minigame);
    EXPECT_NEAR(minigame->GetAngle(), std::fmod(2500.0f, 360.0f), 1e-3f);
    Frame(false, minigame);
    // The dial turns by the shown angle, 340 degrees.
    Play(minigame, 0.05f);
    const cMatrix& dial = minigame->FindChild("switcher")->GetTransform().GetWorldMatrix();
    EXPECT_NEAR(dial(0, 0), std::cos(340.0f * 3.1415927f / 180.0f), 1e-5f);
    EXPECT_NEAR(dial(0, 1), std::sin(340.0f * 3.1415927f / 180.0f), 1e-5f);
    EXPECT_FLOAT_EQ(dial(3, 0), 500.0f);
}

TEST_F(MgSafeTest, GraphFollowsTheDistanceWithoutWrappingAround)
{
    struct Case {
        float angle;
        float height;
    };
    // The first target is 40; 350 is 310 from it, not 50.
    for (const Case c : {Case{40, 1.5f}, Case{55, 1.3333333f}, Case{70, 1.0f}, Case{100, 0.5f}, Case{350, 0.5f},
                         Case{0, 0.8333333f}}) {
        cMgSafe* minigame = Build();
        minigame->SetAngle(c.angle);
        Play(minigame, 0.05f);
        EXPECT_NEAR(GraphHeight(minigame), c.height, 1e-5f) << c.angle;
        EXPECT_NEAR(GraphColour(minigame).g, 1.5f - c.height, 1e-5f) << c.angle;
        EXPECT_FLOAT_EQ(minigame->FindChild("graph_uv_dynamics")->GetTransform().GetWorldMatrix()(0, 0), 2.0f);
        delete minigame;
    }
}

TEST_F(MgSafeTest, LeavingTheTargetForOneFrameRestartsTheHold)
{
    cMgSafe* minigame = Build();
    minigame->SetAngle(42.0f);
    Play(minigame, 0.6f);
    EXPECT_GT(minigame->GetLightTimer(), 0.5f);
    minigame->SetAngle(55.0f);
    Play(minigame, 0.05f);
    EXPECT_EQ(minigame->GetLightTimer(), -1.0f);
    minigame->SetAngle(42.0f);
    Play(minigame, 0.6f);
    EXPECT_EQ(minigame->GetTargets().size(), 3u);
    Play(minigame, 0.5f);
    EXPECT_EQ(minigame->GetTargets().size(), 2u);
}

TEST_F(MgSafeTest, AMissingPartShowsItsMessageAndTheDialNeitherTurnsNorWins)
{
    const char* const texts[] = {"Не найден объект switcher!", "Не найден объект switcher_shadow!",
                                 "Не найден объект microphone!", "Не найден объект graph_parent_scale_control!"};
    for (size_t i = 0; i < 4; ++i) {
        mMessages.clear();
        cMgSafe* minigame = Build(kParts[i]);
        EXPECT_EQ(mMessages, std::vector<std::string>{std::string("Message|") + texts[i]}) << kParts[i];
        EXPECT_FALSE(minigame->IsComplete());
        EXPECT_TRUE(minigame->GetTargets().empty());
        PointAt(600, 500);
        Frame(true, minigame);
        PointAt(600, 600);
        Frame(true, minigame);
        Frame(false, minigame);
        Play(minigame, 3.0f);
        EXPECT_EQ(minigame->GetAngle(), 0.0f) << kParts[i];
        EXPECT_FALSE(minigame->IsWon()) << kParts[i];
        delete minigame;
    }
}

} // namespace
