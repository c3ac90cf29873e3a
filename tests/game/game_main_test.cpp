#include "sources/game_main.h"

#include "basic/source/win32/folders.h"
#include "basic/source/win32/win32_data.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "sources/game.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/main_menu_window.h"
#include "game_scene/source/scene_loader_base.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using platform::EventKind;
using platform::WindowEvent;

// The whole start-up, frame loop and end of run on a window without a
// display: the close command ends the run with exit code 0.
TEST(GameMainHeadless, StartsRunsAndClosesCleanly)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "cf_game_main_headless";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    SetUserDataFolder(root.string() + "/");

    auto events = std::make_unique<platform::ScriptedEventSource>();
    platform::ScriptedEventSource* queue = events.get();
    events->SetBlockWhenEmpty(true);
    cWin32Data::GetInstance()->AttachWindow(std::make_unique<platform::HeadlessWindow>(), std::move(events));
    queue->Push(WindowEvent::Of(EventKind::kActivate, 1));

    // The game starts in its content folder, as a player starts it.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(CF_CONTENT_DIR);
    std::thread closer([queue] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        queue->Post(WindowEvent::Of(EventKind::kCloseRequest));
    });
    const int code = RunGame();
    closer.join();
    std::filesystem::current_path(before);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(cGame::GetGame(), nullptr);
    const std::filesystem::path config = root / "quillbox" / "Copperfen_Manor" / "config.xml";
    ASSERT_TRUE(std::filesystem::exists(config));
    // Without a config.xml the game starts in full screen, and keeps it.
    std::ifstream saved(config);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<video.window value=\"false\"/>"), std::string::npos) << text;
    std::filesystem::remove_all(root);

    // The run opened the main menu under the camera: the next test starts
    // without it.
    cGameScene* scene = cGameScene::GetInstance();
    for (int i = 0; i < 400 && cSceneLoaderBase::IsLoading(); ++i) {
        scene->Update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    scene->FlushQueue();
    const std::vector<cSceneObject*> children = scene->GetCamera()->GetChildList().GetChildren();
    for (cSceneObject* child : children)
        if (dynamic_cast<cMainMenuWindow*>(child))
            delete child;
}

} // namespace
