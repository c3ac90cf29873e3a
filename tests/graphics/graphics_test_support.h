#pragma once
// Shared by the graphics tests: the device service on a recording GPU
// without a GPU, a data accessor over bytes, and image fixtures.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/d3dx/image_file.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/headless_gpu.h"
#include "resource_man/source/data_accessor.h"
#include "tests/graphics/headless_app_window.h"
#include "tests/resource_man/resource_test_support.h"

// The device service made afresh for each test on a headless GPU system.
class HeadlessGraphicsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        cDirectGraphics::GetInstance()->Shutdown();
        cDirectGraphics::SetGpuSystemFactory(nullptr);
    }

    // Initializes the service; the system's log is then `Log()`.
    bool Start(const cDisplayMode& design, platform::HeadlessGpuConfig config = {}, HeadlessDesktopSpec desktop = {})
    {
        AttachHeadlessAppWindow(desktop);
        mConfig = std::move(config);
        cDirectGraphics::SetGpuSystemFactory([this]() {
            auto system = std::make_unique<platform::HeadlessGpuSystem>(mConfig);
            mSystem = system.get();
            return system;
        });
        return Graphics()->Initialize(design, {0, 0, design.width, design.height}, 0, 0);
    }
    bool StartWindow(int32_t width = 1024, int32_t height = 768)
    {
        cDisplayMode design;
        design.width = width;
        design.height = height;
        return Start(design);
    }

    static cDirectGraphics* Graphics() { return cDirectGraphics::GetInstance(); }
    static platform::GpuDevice& Device() { return *cDirectGraphics::GetDevice(); }
    platform::GpuCallLog& Log() { return mSystem->log(); }
    platform::HeadlessGpuSystem& System() { return *mSystem; }

    platform::HeadlessGpuConfig mConfig;
    platform::HeadlessGpuSystem* mSystem = nullptr;
};

// The bytes of a resource, from memory.
class cMemoryDataAccessor final : public cDataAccessor {
public:
    explicit cMemoryDataAccessor(std::string bytes) : mBytes(std::move(bytes)) { Reset(); }
    void SetBytes(std::string bytes)
    {
        mBytes = std::move(bytes);
        Reset();
    }
    cDataStream* GetStream() override { return &mStream; }
    bool CopyTo(cMemoryStream& out) override
    {
        out = StreamOf(mBytes);
        return !mBytes.empty();
    }

private:
    void Reset() { mStream = StreamOf(mBytes); }
    std::string mBytes;
    cMemoryStream mStream;
};

// width x height pixels as B, G, R, A bytes, from a function of (x, y)
// giving ARGB.
template <class F>
std::vector<uint8_t> MakeBgra(uint32_t width, uint32_t height, F argbAt)
{
    std::vector<uint8_t> bgra(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t c = argbAt(x, y);
            uint8_t* p = &bgra[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16), p[3] = uint8_t(c >> 24);
        }
    return bgra;
}

// An image file of the pixels (PNG unless told).
inline std::string EncodeImage(uint32_t width, uint32_t height, const std::vector<uint8_t>& bgra,
                               platform::ImageFileFormat format = platform::ImageFileFormat::kPng)
{
    platform::DecodedImage image;
    image.format = platform::Format::kA8R8G8B8;
    platform::ImageLevel level;
    level.width = width;
    level.height = height;
    level.pitch = width * 4;
    level.bytes = bgra;
    image.levels.push_back(level);
    std::vector<uint8_t> file;
    EXPECT_TRUE(platform::EncodeImageFile(image, format, &file));
    return std::string(file.begin(), file.end());
}

template <class F>
std::string MakePng(uint32_t width, uint32_t height, F argbAt)
{
    return EncodeImage(width, height, MakeBgra(width, height, argbAt));
}

// ARGB of a pixel of B, G, R, A bytes.
inline uint32_t ArgbAt(const uint8_t* bgra, size_t pitch, uint32_t x, uint32_t y)
{
    const uint8_t* p = bgra + y * pitch + size_t(x) * 4;
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
