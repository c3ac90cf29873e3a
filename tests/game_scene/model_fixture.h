/*
 * Gives scene tests models and particle effects written as XML text, with no files on disk. The
 * text is built into the binary resource format, wrapped in a data accessor that serves it from
 * memory and handed to a resource that the fixture keeps for the length of the test. The fixture
 * also brings up the graphics device that the resources depend on. A drawing helper renders one
 * frame and returns its pixels for tests that compare the picture.
 */
#pragma once

#include "basic/source/win32/memory_stream.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "tools/model_builder/gscene_builder.h"
#include "graphics/source/directx/gscene_file.h"
#include "graphics/source/directx/gscene_resource.h"
#include "graphics/source/directx/particles_builder.h"
#include "graphics/source/directx/particles_file.h"
#include "graphics/source/directx/particles_resource.h"
#include "resource_man/source/data_accessor.h"
#include "platform/gpu/gpu_device.h"
#include "resource_man/source/resource.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The bytes of a resource, from memory.
class cBytesDataAccessor final : public cDataAccessor {
public:
    explicit cBytesDataAccessor(std::string bytes) : mBytes(std::move(bytes)) {}
    // The stream belongs to the accessor, so the caller must not delete it. Each call fills it
    // afresh from the start, which also resets a pointer obtained earlier.
    cDataStream* GetStream() override
    {
        mStream = Copy();
        return &mStream;
    }
    bool CopyTo(cMemoryStream& out) override
    {
        out = Copy();
        // An empty resource is reported as a failure, though the target has been overwritten by
        // then.
        return !mBytes.empty();
    }

private:
    cMemoryStream Copy() const
    {
        cMemoryStream stream;
        stream.Write(mBytes.data(), uint32_t(mBytes.size()));
        // Writing leaves the position at the end, where a reader would find nothing.
        stream.Seek(0, cDataStream::kSeekBegin);
        return stream;
    }
    std::string mBytes;
    cMemoryStream mStream;
};

inline std::string ModelFileBytes(const std::string& xml)
{
    cGSceneFileData data;
    std::string error;
    // A build error marks the test as failed but does not stop it. The bytes of whatever was built
    // are still returned.
    EXPECT_TRUE(BuildGSceneFromXmlText(xml, data, &error)) << error;
    cMemoryStream out;
    WriteGSceneFile(data, out);
    return std::string(out.GetData(), out.GetSize());
}

inline std::string EffectFileBytes(const std::string& xml)
{
    std::vector<cParticleEffectDesc> effects;
    std::string error;
    EXPECT_TRUE(BuildParticleEffectsFromXmlText(xml, effects, &error)) << error;
    cMemoryStream out;
    WriteParticleEffects(out, effects);
    return std::string(out.GetData(), out.GetSize());
}

// One frame of the scene drawn over the clear colour; the back buffer's
// B, G, R, A bytes read back afterwards, rows top first.
inline void DrawSceneFrame(uint32_t clearArgb, std::vector<uint8_t>& pixels, uint32_t& width, uint32_t& height)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    platform::GpuDevice& device = *cDirectGraphics::GetDevice();
    ASSERT_TRUE(platform::Succeeded(graphics->BeginFrame()));
    graphics->Clear(clearArgb, false);
    cGameScene::GetInstance()->Render();
    // Read before EndFrame, while the back buffer still belongs to the frame just drawn.
    ASSERT_EQ(device.ReadPixels(*device.GetBackBuffer(), &pixels, &width, &height), platform::GpuResult::kOk);
    graphics->EndFrame();
}

// The device service on a device without a GPU, with resources made from
// memory that go before the device does.
class SceneModelTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        cDisplayMode design;
        design.width = 256;
        design.height = 256;
        ASSERT_TRUE(cDirectGraphics::GetInstance()->Initialize(design, {0, 0, 256, 256}, 0, 0));
    }
    void TearDown() override
    {
        // The scene goes first because its objects may still use the resources, which are then
        // released from the last added to the first.
        SceneTest::TearDown();
        while (!mResources.empty())
            mResources.pop_back();
        cDirectGraphics::GetInstance()->Shutdown();
    }
    void AddModel(const char* name, const std::string& xml)
    {
        // Tests refer to the resource by this name in their properties, while the vector is what
        // keeps it alive.
        mResources.push_back(std::make_unique<cGSceneResource>(
            cNameId(name), std::make_unique<cBytesDataAccessor>(ModelFileBytes(xml))));
    }
    void AddEffects(const char* name, const std::string& xml)
    {
        mResources.push_back(std::make_unique<cParticlesResource>(
            cNameId(name), std::make_unique<cBytesDataAccessor>(EffectFileBytes(xml))));
    }

    std::vector<std::unique_ptr<cResource>> mResources;
};
