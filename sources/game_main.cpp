#include "sources/game_main.h"

#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "sources/minimal_game.h"

int GameMain(const cStartupInfo& startup)
{
    cWin32Data* app = cWin32Data::GetInstance();
    if (!app->CreateMainWindow(startup, kWindowClassName, true))
        return 0;
    SetLogContext(kLogInfo, "sampleGame", 30);
    LogPrintf("cApp::initialize success \n");

    // Until the graphics device places it: the design mode in a window.
    app->SetMode(0, 0, 1024, 768, false);
    cTextManager::GetInstance();

    cMinimalGame game;
    app->Run(&game);
    return 0;
}
