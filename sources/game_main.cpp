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

    if (!cMinimalGame::InitializeGraphics()) {
        CF_LOG_INFO("cGraphics::Initialize return FALSE \n");
        return -1;
    }
    cTextManager::GetInstance();

    cMinimalGame game;
    app->Run(&game);
    return 0;
}
