#include "sources/game_main.h"

#include "basic/source/win32/folders.h"
#include "basic/source/win32/win32_data.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "sources/game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using platform::EventKind;
using platform::WindowEvent;

// Starts the game in its content folder on a window without a display and
// asks it to close after a moment: 0 when it ran and ended cleanly.
int RunHeadlessUntilClosed()
{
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

    return code == 0 && cGame::GetGame() == nullptr ? 0 : 1;
}

// The whole start-up, frame loop and end of run on a window without a
// display: the close command ends the run with exit code 0.
TEST(GameMainHeadless, StartsRunsAndClosesCleanly)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "cf_game_main_headless";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    SetUserDataFolder(root.string() + "/");

    // The whole program in a process of its own, as a player starts it:
    // lists, windows and services that other tests opened stay out of it.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(RunHeadlessUntilClosed()), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    const std::filesystem::path config = root / "quillbox" / "Copperfen_Manor" / "config.xml";
    ASSERT_TRUE(std::filesystem::exists(config));
    // Without a config.xml the game starts in full screen, and keeps it.
    std::ifstream saved(config);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<video.window value=\"false\"/>"), std::string::npos) << text;
    std::filesystem::remove_all(root);
}

} // namespace
