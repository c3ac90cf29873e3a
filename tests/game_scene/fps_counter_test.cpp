/*
 * Drives a frame counter with hand-fed time steps instead of a real clock and checks when its rate
 * is recomputed, how its text line reads and what drawing leaves behind in the graphics state. The
 * counter takes its matrices from a camera and is itself the current camera after it draws. Only
 * the drawing test sets up a graphics device, and it undoes that before it ends.
 */
#include "game_scene/source/fps_counter.h"
#include "graphics/source/directx/direct_graphics.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

namespace {

// Each char becomes one UTF-16 unit with no decoding, so this is right for ASCII text only.
std::u16string Line(const char* text)
{
    return std::u16string(text, text + strlen(text));
}

} // namespace

TEST(FpsCounter, CountsOverAScriptedClock)
{
    struct Case {
        float step;
        int calls;
        int recomputedAt; // the call after which the rate is first set
        // Calls divided by elapsed seconds: 4 / (4 * 0.25) = 4, and one long step gives 1 / 2.5 =
        // 0.4.
        float rate;
    } cases[] = {
        {0.25f, 4, 4, 4.0f},           // elapsed reaches exactly 1.0
        {1.0f / 60.0f, 61, 61, 60.0f}, // float rounding: 61 frames in ~1.0167 s
        {2.5f, 1, 1, 0.4f},
    };
    cCamera camera;
    for (const Case& c : cases) {
        cFpsCounter counter(camera);
        for (int call = 1; call <= c.calls; ++call) {
            counter.Update(c.step);
            if (call < c.recomputedAt) {
                EXPECT_EQ(counter.GetRate(), 0.0f) << c.step << " call " << call;
            }
        }
        EXPECT_NEAR(counter.GetRate(), c.rate, 1e-4f) << c.step;
        // A recomputation starts again from zero; nothing of the 2.5 s step is carried over.
        EXPECT_EQ(counter.GetFrameCount(), 0) << c.step;
        EXPECT_EQ(counter.GetElapsed(), 0.0f) << c.step;
    }
}

TEST(FpsCounter, FormatsItsLineEveryUpdate)
{
    cCamera camera;
    cFpsCounter counter(camera);
    counter.Update(0.5f);
    // Half a second is short of the interval, so the rate is still 0. The next half makes it 2 /
    // 1.0 = 2.
    EXPECT_EQ(counter.GetLine(), Line("FPS: 0.000000, tri: 0, dip: 0"));
    counter.Update(0.5f);
    EXPECT_EQ(counter.GetLine(), Line("FPS: 2.000000, tri: 0, dip: 0"));
    counter.Update(0.1f); // the rate holds between recomputations
    EXPECT_EQ(counter.GetLine(), Line("FPS: 2.000000, tri: 0, dip: 0"));
    EXPECT_EQ(counter.GetFrameCount(), 1);
}

TEST(FpsCounter, DrawsInTheGivenViewAndRestoresTheDepthTest)
{
    cDisplayMode design;
    design.width = 256;
    design.height = 256;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    ASSERT_TRUE(graphics->Initialize(design, {0, 0, 256, 256}, 0, 0));
    cCamera camera;
    camera.SetOrthoOffCenter(0.5f, -0.5f, 256, 256, 1, 2000);
    cFpsCounter counter(camera);
    EXPECT_EQ(counter.GetProjection(), camera.GetProjection());
    EXPECT_EQ(counter.GetViewProjection(), camera.GetViewProjection());
    for (bool depth : {true, false}) {
        graphics->SetDepthTest(depth);
        counter.Update(1.0f);
        counter.Draw(); // no font: the line lays out to no glyphs
        EXPECT_EQ(counter.GetMesh().GetVertexCount(), 0u);
        EXPECT_EQ(graphics->GetDepthTest(), depth);
        EXPECT_EQ(graphics->GetCurrentCamera(), &counter);
    }
    // The counter is a local, so the graphics singleton must let go of its address before the test
    // returns.
    graphics->SetCurrentCamera(nullptr);
    graphics->Shutdown();
}
