// The warm-up's budget: how many frames a loaded object's first draws take
// before its hand-over runs, by the textures its pictures bring.

#include "game_scene/source/geometry.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/scene_object.h"
#include "game_scene/source/scene_warm_up.h"
#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/pixel_format.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kBudget = 3;

// One picture of the object: its texture, by index into the case's
// textures.
struct WarmUpCase {
    const char* what;
    std::vector<uint32_t> sides; // the case's textures, square, this many pixels a side
    std::vector<size_t> pictures;
    int frames; // the Step that runs the hand-over
};

struct SceneWarmUpTest : SceneModelTest {
    void SetUp() override
    {
        SceneModelTest::SetUp();
        AddModel(
            "warm_up_model",
            R"(<gscene><item name="quad" texture="warm_up_unloaded"><quad width="10" height="10"/></item></gscene>)");
    }

    // Steps until the hand-over runs; 0 when it has not after ten.
    int FramesUntilHandOver(const WarmUpCase& c)
    {
        std::vector<std::unique_ptr<cDirectGraphicsTexture>> textures;
        for (uint32_t side : c.sides) {
            textures.push_back(std::make_unique<cDirectGraphicsTexture>());
            EXPECT_TRUE(
                textures.back()->CreateEmpty(side, side, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false));
        }
        cSceneObject root(cNameId("loaded"), nullptr);
        for (size_t texture : c.pictures) {
            auto* picture = new cGeometry(cNameId("picture"), &root);
            picture->GetProperties().SetString("model", "warm_up_model.quad");
            picture->GetModelComponent()->SetSubsetTexture(0, textures[texture].get());
        }
        bool handedOver = false;
        cSceneWarmUp warmUp;
        warmUp.Add(&root, [&] { handedOver = true; });
        cCamera camera;
        for (int frame = 1; frame <= 10; ++frame) {
            warmUp.Step(&camera, kBudget);
            if (handedOver)
                return frame;
        }
        return 0;
    }
};

TEST_F(SceneWarmUpTest, PicturesAreCountedByTheNewTexturesTheyBring)
{
    const WarmUpCase cases[] = {
        {"three new textures a frame", {16, 16, 16, 16}, {0, 1, 2, 3}, 2},
        {"a texture drawn already costs nothing", {16}, {0, 0, 0, 0, 0, 0}, 1},
        {"repeats after the budget wait", {16, 16, 16}, {0, 1, 2, 0}, 2},
        {"a large texture comes first, alone", {1024, 16, 16}, {0, 1, 2}, 2},
        {"a large texture waits for a frame of its own", {16, 16, 1024}, {0, 1, 2}, 2},
        {"two large ones, a frame each", {1024, 1024}, {0, 1}, 2},
    };
    for (const WarmUpCase& c : cases)
        EXPECT_EQ(FramesUntilHandOver(c), c.frames) << c.what;
}

TEST_F(SceneWarmUpTest, FinishHandsOverWithoutDrawing)
{
    cSceneObject root(cNameId("loaded"), nullptr);
    int handOvers = 0;
    cSceneWarmUp warmUp;
    warmUp.Add(&root, [&] { ++handOvers; });
    warmUp.Add(&root, nullptr);
    EXPECT_FALSE(warmUp.IsEmpty());
    warmUp.Finish();
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(warmUp.IsEmpty());
}

} // namespace
