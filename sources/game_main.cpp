#include "sources/game_main.h"

#include "basic/source/config.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "script/source/script_server.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_cursor.h"
#include "sources/game_progress.h"
#include "sources/objects/game_object_types.h"
#include "video/source/movie_module.h"

namespace {

cConfigVideoMode ToConfigMode(const cDisplayMode& m)
{
    return {m.width, m.height, m.bitsPerPixel, m.fullScreen, m.wide};
}

cDisplayMode ToDisplayMode(const cConfigVideoMode& m)
{
    cDisplayMode mode;
    mode.width = m.width;
    mode.height = m.height;
    mode.bitsPerPixel = m.bitsPerPixel;
    mode.fullScreen = m.fullScreen;
    mode.wide = m.wide;
    return mode;
}

// The live values the settings read and write.
cConfigHooks MakeConfigHooks()
{
    cConfigHooks hooks;
    hooks.designMode = [] { return ToConfigMode(cDirectGraphics::GetInstance()->GetDesignMode()); };
    hooks.currentMode = [] { return ToConfigMode(cDirectGraphics::GetInstance()->GetCurrentMode()); };
    hooks.getSoundVolume = [] { return cSnd::GetInstance()->GetEffects().GetVolume(); };
    hooks.setSoundVolume = [](float v) { cSnd::GetInstance()->GetEffects().SetVolume(v); };
    hooks.getMusicVolume = [] { return cSnd::GetInstance()->GetMusic().GetVolume(); };
    hooks.setMusicVolume = [](float v) { cSnd::GetInstance()->GetMusic().SetVolume(v); };
    hooks.getLowQuality = [] { return IsLowQuality(); };
    hooks.setLowQuality = [](bool on) { SetLowQuality(on); };
    return hooks;
}

// The profile whose progress is never written.
const std::u16string kUnsavedProfile = u"*qofbandix*";

// What is still open in the in-game interface, then the progress.
void EndRun(cGame& game)
{
    game.FinishInterface();
    cGameProgress* progress = cGameProgress::Current;
    if (progress && game.GetProfileName(*progress) != kUnsavedProfile)
        game.SaveProgress(*progress);
}

} // namespace

int GameMain(const cStartupInfo& startup)
{
    if (!cWin32Data::GetInstance()->CreateMainWindow(startup, kWindowClassName, true))
        return 0;
    return RunGame();
}

int RunGame()
{
    cWin32Data* app = cWin32Data::GetInstance();
    SetLogContext(kLogInfo, "sampleGame", 30);
    LogPrintf("cApp::initialize success \n");
    UseDrawnCursor();

    // Windowed unless config.xml asks for full screen.
    cConfig config(kStudioFolder, kProductFolder, false, MakeConfigHooks());
    const cDisplayMode design = ToDisplayMode(config.GetRequestedMode());
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (!graphics->Initialize(design, {0, 0, 1024, 768}, 0, 0)) {
        SetLogContext(kLogInfo, "sampleGame", 37);
        LogPrintf("cGraphics::Initialize return FALSE \n");
        return -1;
    }
    graphics->SetDepthTest(false);
    cWin32Input::GetInstance()->Initialize();
    cTextManager::GetInstance();
    cGameScene::GetInstance();
    cScriptServer::GetInstance();
    InitMovieModule();
    ShowDrawnCursor();
    // After the engine's own types: a later registration under a key
    // replaces the earlier one.
    RegisterGameObjectTypes();

    cGame game;
    SetGameCursorName("menu");
    SelectCursor("menu");
    if (game.Initialize())
        app->Run(&game);

    EndRun(game);
    game.Shutdown();
    return 0;
}
