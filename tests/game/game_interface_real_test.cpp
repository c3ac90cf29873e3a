// The interface over the sample content's hall in a real window: the strip
// with two items, one of them a part item showing 2/5, read back from the
// frame at the slot positions.

#include "sound/source/dsound/snd.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/startup_info.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_base.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/gpu/gpu_device.h"
#include "platform/input/scripted_input_source.h"
#include "platform/shell/message_box.h"
#include "resource_man/source/resource_manager.h"
#include "script/source/script_server.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/location/game_location.h"
#include "sources/location/scene_object_link.h"
#include "sources/objects/game_object_types.h"
#include "tests/basic/temp_folder.h"
#include "tests/game/game_lists_scope.h"
#include "tests/sound/null_sound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct cFrame {
    std::vector<uint8_t> bgra;
    uint32_t width = 0, height = 0;
    // Scene units have y up; the frame's rows run top first.
    const uint8_t* At(int x, int y) const { return &bgra[(size_t(height - 1 - y) * width + size_t(x)) * 4]; }
    int Red(int x, int y) const { return At(x, y)[2]; }
    int Green(int x, int y) const { return At(x, y)[1]; }
    int Blue(int x, int y) const { return At(x, y)[0]; }
    // Pixels of the box brighter than the level in every channel.
    int Bright(int x0, int y0, int x1, int y1, int level) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Red(x, y) > level && Green(x, y) > level && Blue(x, y) > level;
        return n;
    }
};

void RunFor(cGame& game, float seconds)
{
    for (float t = 0.0f; t < seconds; t += 0.05f)
        game.Update(0.05f);
}

bool Draw(cFrame& frame)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (!platform::Succeeded(graphics->BeginFrame()))
        return false;
    graphics->Clear(0xff000000, false);
    cGameScene::GetInstance()->Render();
    platform::GpuDevice& device = *cDirectGraphics::GetDevice();
    const bool read = device.ReadPixels(*device.GetBackBuffer(), &frame.bgra, &frame.width, &frame.height) ==
                      platform::GpuResult::kOk;
    graphics->EndFrame();
    return read && frame.width == kWidth && frame.height == kHeight;
}

// A real window of the design size over the sample content, read from its
// own folder as the game reads it, with a user folder of the test's own.
// Whatever the test reaches, all of it is put back afterwards.
class GameInterfaceReal : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!platform::DisplayAvailable())
            GTEST_SKIP() << "no display";
        mStarted = true;
        mOldUserFolder = GetUserDataFolder();
        SetUserDataFolder(mUserFolder.Str() + "/");
        mOldFolder = std::filesystem::current_path();
        // Before the move: a list set aside is opened again from here.
        mLists = std::make_unique<location_test::GameListsScope>();
        std::filesystem::current_path(CF_CONTENT_DIR);

        sound_test::GetNullSound();
        cWin32Data* app = cWin32Data::GetInstance();
        ASSERT_TRUE(app->CreateMainWindow(cStartupInfo{}, "cf_interface_real", false));
        app->SetMode(0, 0, kWidth, kHeight, false);
        cDisplayMode design;
        design.width = kWidth;
        design.height = kHeight;
        cDirectGraphics* graphics = cDirectGraphics::GetInstance();
        ASSERT_TRUE(graphics->Initialize(design, {0, 0, kWidth, kHeight}, 0, 0));
        graphics->SetDepthTest(false);
        ASSERT_TRUE(cWin32Input::GetInstance()->Initialize(std::make_unique<platform::ScriptedInputSource>()));
        cScriptServer::GetInstance();
        RegisterGameObjectTypes();
    }
    void TearDown() override
    {
        if (!mStarted)
            return;
        // The cursor tree the configuration built holds models of the
        // content, and what the hall's script opened (its greeting's
        // windows) goes with the content too: both hang under the camera.
        cGameScene::GetInstance()->GetCamera()->GetChildList().DeleteChildren();
        cDirectGraphics::GetInstance()->Shutdown();
        // The search's and the hall's sounds hold their resources, and the
        // configured fonts live in the lists: they end before the lists go.
        cSnd::GetInstance()->GetMusic().RemoveAll();
        cSnd::GetInstance()->GetEffects().RemoveAll();
        cDirectGraphicsText::GetInstance()->ClearFonts();
        std::filesystem::current_path(mOldFolder);
        mLists.reset();
        SetUserDataFolder(mOldUserFolder);
    }

private:
    bool mStarted = false;
    TempFolder mUserFolder;
    std::string mOldUserFolder;
    std::filesystem::path mOldFolder;
    std::unique_ptr<location_test::GameListsScope> mLists;
};

TEST_F(GameInterfaceReal, TheStripOverTheHallShowsTwoItemsAndTheirCounts)
{
    cFrame empty, shown;
    {
        // The game and the scene first: they register the resource kinds.
        cGame game;
        cGameBase::OpenResourceLists();
        ASSERT_TRUE(cGameBase::ApplyGameConfig());
        cGameProgress store;
        store.OnLoaded();
        store.buttonStates = {1, 0, 1, 1}; // the map stays closed
        cSceneObject* camera = cGameScene::GetInstance()->GetCamera();
        auto* hall = new cGameLocation(cNameId("hall"), nullptr);
        hall->SetParent(camera);
        hall->Run();
        cSceneObjectLink link(cSceneObjectLink::Kind::kInterface);
        link.Setup(cNameId("gui"), camera, false);
        link.Show();
        cGameScene::GetInstance()->FlushQueue();
        cGameInterface* gui = cGameInterface::Get();
        ASSERT_NE(gui, nullptr);
        RunFor(game, 1.0f);
        gui->ShowInventoryStrip(true);
        RunFor(game, 1.0f);
        ASSERT_TRUE(Draw(empty));

        gui->GetInventory().AddItem("key", 1);
        gui->GetInventory().AddItem("d1_frog_item", 2);
        RunFor(game, 1.5f);
        ASSERT_TRUE(Draw(shown));
        // The label at the mouse, in the content's font 15.
        gui->SetCursorText("inventory", "inventory", "key");
        EXPECT_TRUE(gui->HasCursorText());
        delete hall;
    }

    // Slots lie 60 units apart from x 302 along the strip at y 48.
    // The key's shaft is golden, the frog green; the third slot stays empty.
    EXPECT_GT(shown.Red(302, 48), 0xb0);
    EXPECT_GT(shown.Green(302, 48), 0x80);
    EXPECT_LT(shown.Blue(302, 48), 0x70);
    EXPECT_GT(shown.Green(362, 48), shown.Red(362, 48) + 0x20);
    EXPECT_GT(shown.Green(362, 48), shown.Blue(362, 48) + 0x20);
    for (int x : {302, 362, 422})
        EXPECT_EQ(empty.Green(x, 48), empty.Green(422, 48)) << x;
    EXPECT_EQ(shown.Green(422, 48), empty.Green(422, 48));
    // "2/5" in the frog's count line; no count under the single key.
    EXPECT_GT(shown.Bright(334, 20, 390, 40, 0xc0), 10);
    EXPECT_EQ(shown.Bright(274, 20, 330, 40, 0xc0), 0);
}

} // namespace
