/*
 * Checks how a cursor system creates, shows, animates and destroys cursors. An animation is a list
 * of images plus steps, each pairing an image index with a duration, and the caller passes in the
 * time, so the tests need no real clock. Most checks use the headless system, which exposes its
 * live frame count and can be told to refuse cursors. The SDL system goes through a short version
 * of the same path when a display is present.
 */
#include "platform/cursor/cursor_system.h"
#include "platform/cursor/sdl_cursor_system.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::CursorAnimation;
using platform::CursorImage;

CursorImage Solid(int32_t size, uint32_t argb, int32_t hotX = 0, int32_t hotY = 0)
{
    CursorImage image;
    image.width = image.height = size;
    image.hotX = hotX;
    image.hotY = hotY;
    image.pixels.assign(static_cast<size_t>(size * size), argb);
    return image;
}

// A single step of duration 0: the cursor has nothing to advance to.
CursorAnimation Still(const CursorImage& image)
{
    return {{image}, {{0, 0}}};
}

// One cycle lasts 100 + 200 = 300, counted from the Show time of 1000. At 1299 the elapsed 299 is
// still in the second step, and 1300 wraps to the first. 2050 is 1050 elapsed, 150 into the fourth
// cycle, so frame 1. A time before the start, 999, gives frame 0 rather than an underflowed index.
TEST(CursorSystem, AnimatedCursorStepsWithTheClock)
{
    platform::HeadlessCursorSystem system;
    const CursorAnimation animation = {{Solid(4, 0xFF000001), Solid(8, 0xFF000002)}, {{0, 100}, {1, 200}}};
    std::string error;
    const platform::CursorId id = system.Create(animation, &error);
    ASSERT_NE(id, 0u) << error;
    EXPECT_EQ(system.LiveFrames(), 2);

    ASSERT_TRUE(system.Show(id, 1000));
    EXPECT_EQ(system.ShownWidth(), 4);
    const struct {
        uint64_t now;
        int32_t frame;
    } times[] = {{1099, 0}, {1100, 1}, {1299, 1}, {1300, 0}, {1000 + 3 * 300 + 150, 1}, {999, 0}};
    for (const auto& t : times) {
        system.Animate(t.now);
        EXPECT_EQ(system.ShownFrame(), t.frame) << t.now;
    }
    EXPECT_EQ(system.ShownWidth(), 4);
}

TEST(CursorSystem, IdsShowDestroyAndTheArrow)
{
    platform::HeadlessCursorSystem system;
    const CursorAnimation still = Still(Solid(16, 0xFF00FF00));
    // The error pointer is optional.
    const platform::CursorId a = system.Create(still, nullptr);
    const platform::CursorId b = system.Create(still, nullptr);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    EXPECT_FALSE(system.Show(12345, 0)); // unknown: nothing changes
    EXPECT_EQ(system.Shown(), 0u);
    ASSERT_TRUE(system.Show(a, 0));
    EXPECT_TRUE(system.PointerVisible());

    // Destroying the cursor on screen puts the arrow there; its id is gone.
    EXPECT_TRUE(system.Destroy(a));
    EXPECT_EQ(system.Shown(), system.Arrow());
    EXPECT_FALSE(system.Destroy(a));
    EXPECT_FALSE(system.Show(a, 0));
    // The arrow is what a destroyed cursor falls back to, so it cannot be destroyed itself.
    EXPECT_FALSE(system.Destroy(system.Arrow()));

    // Id 0 is a valid request that hides the pointer, unlike an unknown id, which fails.
    EXPECT_TRUE(system.Show(0, 0));
    EXPECT_FALSE(system.PointerVisible());
    EXPECT_TRUE(system.Destroy(b));
    EXPECT_EQ(system.LiveFrames(), 1); // the arrow

    std::string error;
    EXPECT_EQ(system.Create(CursorAnimation{}, &error), 0u);
    EXPECT_FALSE(error.empty());
    error.clear();
    // The step names image 1, but the only image has index 0.
    EXPECT_EQ(system.Create({{Solid(2, 0)}, {{1, 0}}}, &error), 0u);
    EXPECT_FALSE(error.empty());
    system.RefuseNextCursors(true);
    EXPECT_EQ(system.Create(still, &error), 0u);
    EXPECT_EQ(error, "cursor refused");
    // None of the failed creations left a cursor or a frame behind; only the arrow remains.
    EXPECT_EQ(system.Count(), 1u);
    EXPECT_EQ(system.LiveFrames(), 1);
}

// A variable that is set but empty counts as no display.
bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

TEST(SdlCursorSystem, RealDisplayMakesAndShowsCursors)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    std::string error;
    auto system = platform::SdlCursorSystem::Create(&error);
    ASSERT_TRUE(system) << error;
    const CursorAnimation animation = {{Solid(32, 0xFFFF0000, 3, 4), Solid(32, 0x8000FF00)}, {{0, 100}, {1, 100}}};
    const platform::CursorId id = system->Create(animation, &error);
    ASSERT_NE(id, 0u) << error;
    EXPECT_NE(system->Arrow(), 0u);
    EXPECT_TRUE(system->Show(id, 0));
    // 150 is past the first step's 100, so the second image is due.
    system->Animate(150);
    EXPECT_EQ(system->ShownFrame(), 1);
    EXPECT_TRUE(system->Destroy(id));
    EXPECT_EQ(system->Shown(), system->Arrow());
}

} // namespace
