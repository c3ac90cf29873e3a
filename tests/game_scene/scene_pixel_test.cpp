// A scene description drawn on a real OpenGL context: three overlapping
// textured objects in sort and z order.
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/fps_counter.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/default/font_resource.h"
#include "game_scene/source/resource_scene.h"
#include "platform/gpu/gpu_device.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"

#include "model_fixture.h"
#include "offscreen_graphics.h"

#include <gtest/gtest.h>

namespace {

// At() computes its index from this width, so a test must check the size of the frame it read
// before it samples pixels.
constexpr int32_t kWidth = 320, kHeight = 240;

// Starts graphics for each test and takes things down in the reverse order: scene objects, model,
// resource folder, graphics.
class ScenePixels : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        std::string why;
        // As the game does: the scene orders its objects, not the depth test.
        if (!StartOffscreenGraphics(kWidth, kHeight, &why))
            GTEST_SKIP() << "no OpenGL context: " << why;
        // Set only once graphics run. GoogleTest calls TearDown after a skipped SetUp too, and
        // then there is nothing to stop.
        mStarted = true;
    }
    void TearDown() override
    {
        // Comes first, and before the early return: objects that draw the model must be gone
        // before the model and the graphics are, and the scene needs its cleanup after a skip as
        // well.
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
        // Four bytes per pixel in the order blue, green, red, alpha. Column 10 of row 120 starts
        // at byte (120 * 320 + 10) * 4 = 153640.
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
    // Held by the fixture and not by a local, so that it outlives the objects under the camera,
    // which go only in TearDown.
    mModel = std::make_unique<cGSceneResource>(
        cNameId("quads"), std::make_unique<cBytesDataAccessor>(ModelFileBytes(ReadFile(mFolder + "/quads.xml"))));
    cResourceHandle<cResourceScene> description("show");
    ASSERT_TRUE(description);
    ASSERT_NE(description->GetRoot(), nullptr);

    // Hangs below the camera object; the fixture compares the camera's children with its baseline
    // and deletes this one afterwards.
    auto* holder = new cSceneObject(cNameId("show"), mScene->GetCamera());
    holder->ApplyDescription(*description->GetRoot());
    mScene->Update(0.0f);

    uint32_t width = 0, height = 0;
    DrawSceneFrame(0xff000000, mPixels, width, height);
    ASSERT_EQ(width, uint32_t(kWidth));
    ASSERT_EQ(height, uint32_t(kHeight));

    // Drawn in the order green (z 5), red (z 0), blue (sort 1, though the
    // farthest).
    std::vector<std::string> order;
    for (const cRenderEntry& entry : mScene->GetRenderList())
        order.push_back(entry.object->GetName().GetString());
    EXPECT_EQ(order, (std::vector<std::string>{"green", "red", "blue"}));

    // Screen x = world x, screen row = 240 - world y.
    const uint32_t row = 120;
    // Where two objects overlap, the one drawn later shows: red covers green at column 110, and
    // blue covers green at 180 because its sort value outranks its distance.
    const struct {
        uint32_t column;
        uint32_t argb;
        const char* what;
    } samples[] = {
        {10, 0xff000000, "left of everything"},   {50, 0xffff0000, "red alone"},
        {110, 0xffff0000, "red over green"},      {150, 0xff00ff00, "green alone"},
        {180, 0xff0000ff, "blue over green"},     {250, 0xff0000ff, "blue alone"},
        {310, 0xff000000, "right of everything"},
    };
    for (const auto& s : samples)
        EXPECT_EQ(At(s.column, row), s.argb) << s.what << std::hex << " got " << At(s.column, row);
    // Column 50 is red at row 120; rows 30 and 210, which are world y 210 and 30, must lie beyond
    // its upper and lower edges.
    EXPECT_EQ(At(50, 30), 0xff000000u) << "above the objects";
    EXPECT_EQ(At(50, 210), 0xff000000u) << "below the objects";
}

TEST_F(ScenePixels, TheFrameRateShowsInTheTopLeftCornerOnlyWhenAskedFor)
{
    // The sample game's fonts, registered as its configuration does.
    mFolder = std::string(CF_TEST_DATA_DIR) + "/../../../content/lang_pack/fonts";
    RegisterFontKind();
    ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(mFolder));
    cDirectGraphicsText* text = cDirectGraphicsText::GetInstance();
    // The text service is shared, so fonts left by another test would make index 0 ambiguous.
    // ClearFonts at the end leaves it empty again.
    ASSERT_EQ(text->GetFontCount(), 0u);
    text->AddFont(0, cNameId("ui_font"));
    ASSERT_EQ(text->GetFontCount(), 1u);

    // The same frame is drawn without and with the counter, so the scene itself is shown to light
    // no pixel.
    for (bool shown : {false, true}) {
        cFpsCounter counter(mScene->GetCamera()->GetCamera());
        if (shown)
            counter.Show();
        counter.Update(1.0f);
        cDirectGraphics* graphics = cDirectGraphics::GetInstance();
        platform::GpuDevice& device = *cDirectGraphics::GetDevice();
        // The frame is driven by hand here because the counter has to draw after the scene and
        // before the pixels are read.
        ASSERT_TRUE(platform::Succeeded(graphics->BeginFrame()));
        graphics->Clear(0xff000000, false);
        mScene->Render();
        counter.Draw();
        uint32_t width = 0, height = 0;
        ASSERT_EQ(device.ReadPixels(*device.GetBackBuffer(), &mPixels, &width, &height), platform::GpuResult::kOk);
        graphics->EndFrame();
        graphics->SetCurrentCamera(nullptr);

        int lit = 0, litBelow = 0;
        for (uint32_t row = 0; row < uint32_t(kHeight); ++row)
            for (uint32_t column = 0; column < uint32_t(kWidth); ++column)
                if ((At(column, row) & 0x00ffffff) != 0)
                    ++(row < 40 ? lit : litBelow);
        if (shown)
            EXPECT_GT(lit, 20) << "the line is drawn at the top";
        else
            EXPECT_EQ(lit, 0) << "a normal start draws no frame-rate line";
        EXPECT_EQ(litBelow, 0);
    }
    text->ClearFonts();
}
