#pragma once
// Shared by the model tests: the device on the recording GPU, and model and
// texture resources made from descriptions and pixels held in memory.

#include <memory>
#include <string>
#include <vector>

#include "tools/model_builder/gscene_builder.h"
#include "graphics/source/directx/gscene_resource.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "tests/graphics/graphics_test_support.h"

// The bytes of a model file built from a description.
inline std::string ModelBytes(const std::string& xml)
{
    cGSceneFileData data;
    std::string error;
    EXPECT_TRUE(BuildGSceneFromXmlText(xml, data, &error)) << error;
    cMemoryStream out;
    WriteGSceneFile(data, out);
    return BytesOf(out);
}

// Resources live as long as the test; they go before the device does. Add
// textures before the models that name them.
class ModelTest : public HeadlessGraphicsTest {
protected:
    void SetUp() override { ASSERT_TRUE(StartWindow(256, 256)); }
    void TearDown() override
    {
        // Newest first: models release the textures they hold.
        while (!mResources.empty())
            mResources.pop_back();
        HeadlessGraphicsTest::TearDown();
    }

    cGSceneResource& AddModelBytes(const char* name, const std::string& bytes)
    {
        auto model = std::make_unique<cGSceneResource>(cNameId(name), std::make_unique<cMemoryDataAccessor>(bytes));
        cGSceneResource& ref = *model;
        mResources.push_back(std::move(model));
        return ref;
    }
    cGSceneResource& AddModel(const char* name, const std::string& xml) { return AddModelBytes(name, ModelBytes(xml)); }

    // A texture of one colour.
    cTextureResource& AddTexture(const char* name, uint32_t argb, uint32_t size = 4)
    {
        auto texture = std::make_unique<cImageTextureResource>(
            cNameId(name),
            std::make_unique<cMemoryDataAccessor>(MakePng(size, size, [argb](uint32_t, uint32_t) { return argb; })),
            GetTextureTypeKey());
        cTextureResource& ref = *texture;
        mResources.push_back(std::move(texture));
        return ref;
    }

    // One frame drawing what the function draws; the log then holds just
    // that frame's calls from its first draw on.
    template <class F>
    void Frame(F draw)
    {
        Graphics()->BeginFrame();
        Log().Clear();
        draw();
        Graphics()->EndFrame();
    }

    std::vector<std::unique_ptr<cResource>> mResources;
};
