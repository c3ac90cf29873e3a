// The backend sets: the headless one runs with no display, GPU or sound
// card, and the desktop one draws into no window it did not make.
#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/bundle/platform_bundle.h"
#include "platform/cursor/cursor_system.h"
#include "platform/gpu/gpu_system.h"
#include "platform/input/input_source.h"
#include "platform/window/event_source.h"
#include "platform/window/headless_window.h"

namespace platform {
namespace {

TEST(PlatformBundle, HeadlessMakesEveryPieceWithoutADisplay)
{
    std::unique_ptr<PlatformBundle> bundle = CreateHeadlessPlatform();
    EXPECT_TRUE(bundle->IsHeadless());
    std::string error;
    std::unique_ptr<Window> window = bundle->CreateWindow(WindowDesc{}, &error);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), "Loading...");
    EXPECT_NE(bundle->CreateEventSource(&error), nullptr);
    EXPECT_NE(bundle->CreateCursors(&error), nullptr);
    EXPECT_NE(bundle->CreateInputSource(*window), nullptr);
    bool drawsIntoWindow = true;
    EXPECT_NE(bundle->CreateGpuSystem(window.get(), &drawsIntoWindow), nullptr);
    EXPECT_FALSE(drawsIntoWindow);
    std::unique_ptr<AudioDevice> audio = bundle->CreateAudioDevice();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->IsReady());
    EXPECT_TRUE(error.empty()) << error;
}

// A window attached from elsewhere, or none, has no surface: the desktop
// set falls back to a GPU that draws nowhere instead of failing.
TEST(PlatformBundle, DesktopGpuDrawsNowhereWithoutItsOwnWindow)
{
    std::unique_ptr<PlatformBundle> bundle = CreateDesktopPlatform();
    EXPECT_FALSE(bundle->IsHeadless());
    const HeadlessWindow window;
    for (const Window* w : {static_cast<const Window*>(&window), static_cast<const Window*>(nullptr)}) {
        bool drawsIntoWindow = true;
        EXPECT_NE(bundle->CreateGpuSystem(w, &drawsIntoWindow), nullptr);
        EXPECT_FALSE(drawsIntoWindow);
    }
}

} // namespace
} // namespace platform
