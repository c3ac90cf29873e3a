#pragma once
// Drawing on a real OpenGL context for the model and particle pixel tests:
// an offscreen device of a small size looking down an orthographic view,
// resources from memory, and the pixels read back. Tests skip when no
// context can be made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "platform/gpu/gl_gpu.h"
#include "platform/gpu/gpu_device.h"
#include "tests/graphics/graphics_test_support.h"
#include "tests/graphics/text/text_test_support.h"

class GlDrawTest : public ::testing::Test {
protected:
    static constexpr int32_t kSize = 32;

    void SetUp() override
    {
        std::string why;
        if (!platform::CreateOffscreenGpuSystem(&why))
            GTEST_SKIP() << "no OpenGL context: " << why;
        mGraphics = std::make_unique<ScopedGraphics>([] { return platform::CreateOffscreenGpuSystem(); }, kSize, kSize);
        ASSERT_TRUE(mGraphics->Ok());
    }
    void TearDown() override
    {
        while (!mResources.empty())
            mResources.pop_back();
        mGraphics.reset();
    }

    void AddTexture(const char* name, uint32_t argb)
    {
        mResources.push_back(std::make_unique<cImageTextureResource>(
            cNameId(name),
            std::make_unique<cMemoryDataAccessor>(MakePng(4, 4, [argb](uint32_t, uint32_t) { return argb; })),
            GetTextureTypeKey()));
    }
    template <class T>
    T& Add(std::unique_ptr<T> resource)
    {
        T& ref = *resource;
        mResources.push_back(std::move(resource));
        return ref;
    }

    // One frame cleared to the colour, world x and y from -16 to 16 with y
    // up; the back buffer's pixels afterwards.
    template <class F>
    void DrawFrame(uint32_t clearArgb, F draw)
    {
        cDirectGraphics* g = cDirectGraphics::GetInstance();
        platform::GpuDevice& device = *cDirectGraphics::GetDevice();
        ASSERT_TRUE(platform::Succeeded(g->BeginFrame()));
        g->Clear(clearArgb, false);
        device.SetTransform(platform::TransformState::kView, cMatrix::Identity());
        device.SetTransform(platform::TransformState::kProjection, MatrixOrthoOffCenterLH(-16, 16, -16, 16, -1, 1));
        g->SetWorldMatrix(cMatrix::Identity());
        draw();
        uint32_t width = 0, height = 0;
        ASSERT_EQ(device.ReadPixels(*device.GetBackBuffer(), &mPixels, &width, &height), platform::GpuResult::kOk);
        g->EndFrame();
        ASSERT_EQ(width, uint32_t(kSize));
        ASSERT_EQ(height, uint32_t(kSize));
    }

    // ARGB of the pixel at world (x, y), the centre of a pixel.
    uint32_t At(float x, float y) const
    {
        const uint32_t column = uint32_t(x + 16), row = uint32_t(16 - y);
        return ArgbAt(mPixels.data(), size_t(kSize) * 4, column, row);
    }

    std::unique_ptr<ScopedGraphics> mGraphics;
    std::vector<std::unique_ptr<cResource>> mResources;
    std::vector<uint8_t> mPixels;
};

// Channels within one step of each other.
inline bool Near(uint32_t a, uint32_t b, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}
