// The window path: a GL context on an SDL window, presented by blitting the
// back buffer. Needs a display (CI runs under Xvfb); skipped without one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gpu/gl_gpu.h"

namespace platform {
namespace {

TEST(GlWindowTest, PresentsAndResetsOnAWindow)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
        // SDL's session-bus connection keeps memory until process exit; the
        // offscreen pixel tests check this layer for leaks.
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler bus_memory;
#endif
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("gpu test", 0, 0, 96, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    {
        std::unique_ptr<GpuSystem> system = CreateWindowGpuSystem(window);
        EXPECT_FALSE(system->AdapterModes(Format::kX8R8G8B8).empty());
        EXPECT_TRUE(system->AdapterModes(Format::kA8R8G8B8).empty()); // not a display format
        PresentParameters p;                                          // windowed, size of the window
        std::unique_ptr<GpuDevice> device;
        ASSERT_EQ(system->CreateDevice(&p, kCreateHardwareVertexProcessing, &device), GpuResult::kOk);
        EXPECT_EQ(p.backBufferWidth, 96u);
        EXPECT_EQ(p.backBufferFormat, Format::kX8R8G8B8);
        device->BeginScene();
        device->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xff336699, 1, 0);
        device->EndScene();
        EXPECT_EQ(device->Present(), GpuResult::kOk);

        PresentParameters smaller = p;
        smaller.backBufferWidth = 32;
        smaller.backBufferHeight = 16;
        smaller.depthStencilFormat = Format::kD16;
        ASSERT_EQ(device->Reset(&smaller), GpuResult::kOk);
        device->BeginScene();
        device->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xff102030, 1, 0);
        device->EndScene();
        EXPECT_EQ(device->Present(), GpuResult::kOk);
        std::vector<uint8_t> pixels;
        uint32_t w = 0, h = 0;
        ASSERT_EQ(device->ReadPixels(*device->GetBackBuffer(), &pixels, &w, &h), GpuResult::kOk);
        EXPECT_EQ(w, 32u);
        EXPECT_EQ(h, 16u);
        EXPECT_EQ(pixels[0], 0x30);
        EXPECT_EQ(pixels[2], 0x10);
    }
    SDL_DestroyWindow(window);
    // A full quit: only it closes SDL's bus connection.
    SDL_Quit();
}

} // namespace
} // namespace platform
