#include "sources/game_main.h"

#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "sources/minimal_game.h"

namespace {

// The default close course (destroy the window, which then stops the loop),
// with the graphics device released first: its drawing context lives on
// the window and cannot be released once the window is gone.
void CloseWindow(bool)
{
    cMinimalGame::ShutdownGraphics();
    cWin32Data* app = cWin32Data::GetInstance();
    if (platform::Window* window = app->GetWindow(); window && !window->IsDestroyed()) {
        window->Destroy();
        if (app->GetEvents())
            app->GetEvents()->Post(platform::WindowEvent::Of(platform::EventKind::kDestroyed));
    }
}

} // namespace

int GameMain(const cStartupInfo& startup)
{
    cWin32Data* app = cWin32Data::GetInstance();
    if (!app->CreateMainWindow(startup, kWindowClassName, true))
        return 0;
    SetLogContext(kLogInfo, "sampleGame", 30);
    LogPrintf("cApp::initialize success \n");

    if (!cMinimalGame::InitializeGraphics()) {
        CF_LOG_INFO("cGraphics::Initialize return FALSE \n");
        return -1;
    }
    app->SetCloseHandler(MakePlainFunctor<void(bool)>(&CloseWindow));
    cTextManager::GetInstance();

    cMinimalGame game;
    app->Run(&game);
    return 0;
}
