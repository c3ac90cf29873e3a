#pragma once
// The graphics device on an offscreen OpenGL context, for tests that read
// back what the scene draws. Depth test off, as the game draws; the scene's
// camera set up for the size.

#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gl_gpu.h"
#include "platform/gpu/gpu_device.h"

#include <cstdint>
#include <string>
#include <vector>

// False, with the reason, when there is no OpenGL context or no device.
inline bool StartOffscreenGraphics(int32_t width, int32_t height, std::string* why)
{
    if (!platform::CreateOffscreenGpuSystem(why))
        return false;
    cDirectGraphics::SetGpuSystemFactory([] { return platform::CreateOffscreenGpuSystem(); });
    cDisplayMode design;
    design.width = width;
    design.height = height;
    if (!cDirectGraphics::GetInstance()->Initialize(design, {0, 0, width, height}, 0, 0)) {
        *why = "the graphics device does not start";
        cDirectGraphics::SetGpuSystemFactory(nullptr);
        return false;
    }
    cDirectGraphics::GetInstance()->SetDepthTest(false);
    cGameScene::GetInstance()->SetupCamera();
    return true;
}

inline void StopOffscreenGraphics()
{
    cDirectGraphics::GetInstance()->Shutdown();
    cDirectGraphics::SetGpuSystemFactory(nullptr);
    cGameScene::GetInstance()->SetupCamera();
}

// One frame of the scene on a black background, read back as B, G, R, A
// rows from the top; false when a step fails.
inline bool DrawSceneFrame(std::vector<uint8_t>* bgra, uint32_t* width, uint32_t* height)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    platform::GpuDevice& device = *cDirectGraphics::GetDevice();
    if (!platform::Succeeded(graphics->BeginFrame()))
        return false;
    graphics->Clear(0xff000000, false);
    cGameScene::GetInstance()->Render();
    const bool read = device.ReadPixels(*device.GetBackBuffer(), bgra, width, height) == platform::GpuResult::kOk;
    graphics->EndFrame();
    return read;
}
