// A scene description drawn on a real OpenGL context: three overlapping
// textured objects in sort and z order.
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/resource_scene.h"
#include "platform/gpu/gpu_device.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"

#include "model_fixture.h"
#include "offscreen_graphics.h"

#include <gtest/gtest.h>


namespace {

constexpr int32_t kWidth = 320, kHeight = 240;

class ScenePixels : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        std::string why;
        // As the game does: the scene orders its objects, not the depth test.
        if (!StartOffscreenGraphics(kWidth, kHeight, &why))
            GTEST_SKIP() << "no OpenGL context: " << why;
        mStarted = true;
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        if (!mStarted)
            return;
        mModel.reset();
        if (!mFolder.empty())
            cResourceManager::Acquire()->RemoveContainer(mFolder);
        StopOffscreenGraphics();
    }

    // ARGB at a pixel of the last frame, from the top-left corner.
    uint32_t At(uint32_t column, uint32_t row) const
    {
        const uint8_t* p = &mPixels[(size_t(row) * kWidth + column) * 4];
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    bool mStarted = false;
    std::string mFolder;
    std::unique_ptr<cResource> mModel;
    std::vector<uint8_t> mPixels;
};

} // namespace

TEST_F(ScenePixels, OverlappingObjectsDrawInSortThenDepthOrder)
{
    // Textures and the description from the fixture folder; the model
    // built from its description.
    mFolder = std::string(CF_TEST_DATA_DIR) + "/show";
    ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(mFolder));
    mModel = std::make_unique<cGSceneResource>(
        cNameId("quads"), std::make_unique<cBytesDataAccessor>(ModelFileBytes(ReadFile(mFolder + "/quads.xml"))));
    cResourceHandle<cResourceScene> description("show");
    ASSERT_TRUE(description);
    ASSERT_NE(description->GetRoot(), nullptr);

    auto* holder = new cSceneObject(cNameId("show"), scene->GetCamera());
    holder->ApplyDescription(*description->GetRoot());
    scene->Update(0.0f);

    uint32_t width = 0, height = 0;
    DrawSceneFrame(0xff000000, mPixels, width, height);
    ASSERT_EQ(width, uint32_t(kWidth));
    ASSERT_EQ(height, uint32_t(kHeight));

    // Drawn in the order green (z 5), red (z 0), blue (sort 1, though the
    // farthest).
    std::vector<std::string> order;
    for (const cRenderEntry& entry : scene->GetRenderList())
        order.push_back(entry.object->GetName().GetString());
    EXPECT_EQ(order, (std::vector<std::string>{"green", "red", "blue"}));

    // Screen x = world x, screen row = 240 - world y.
    const uint32_t row = 120;
    const struct {
        uint32_t column;
        uint32_t argb;
        const char* what;
    } samples[] = {
        {10, 0xff000000, "left of everything"}, {50, 0xffff0000, "red alone"},
        {110, 0xffff0000, "red over green"},    {150, 0xff00ff00, "green alone"},
        {180, 0xff0000ff, "blue over green"},   {250, 0xff0000ff, "blue alone"},
        {310, 0xff000000, "right of everything"},
    };
    for (const auto& s : samples)
        EXPECT_EQ(At(s.column, row), s.argb) << s.what << std::hex << " got " << At(s.column, row);
    EXPECT_EQ(At(50, 30), 0xff000000u) << "above the objects";
    EXPECT_EQ(At(50, 210), 0xff000000u) << "below the objects";
}
