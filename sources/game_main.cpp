#include "sources/game_main.h"

#include "basic/source/config.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/bundle/platform_bundle.h"
#include "resource_man/source/xml_resource.h"
#include "script/source/script_server.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_cursor.h"
#include "sources/objects/game_object_types.h"
#include "sources/replay/replay_session.h"
#include "sources/start_mode.h"
#include "video/source/movie_module.h"

#include <algorithm>
#include <cstdio>

namespace {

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

// What is still open in the in-game interface, then the progress.
void EndRun(cGame& game)
{
    game.FinishInterface();
    cGame::SaveProgress();
}

// The replay's window, input and clock around one run of the game: 0 at
// its end, 1 for a file that cannot be read or played (the reason goes to
// the standard error and the log).
int RunReplay(const cStartupInfo& startup, const cReplayOptions& options)
{
    cReplaySession session(options);
    std::string error;
    if (!session.Prepare(startup, kWindowClassName, error)) {
        std::fprintf(stderr, "Copperfen_Manor -replay: %s\n", error.c_str());
        CF_LOG_INFO("replay: %s\n", error.c_str());
        return 1;
    }
    const int game = RunGame(&session);
    const int code = session.Finish();
    return game != 0 ? 1 : code;
}

} // namespace

bool RunsHeadless(const std::vector<std::string>& words)
{
    const cReplayOptions replay = ParseReplayOptions(words);
    const bool packing = std::find(words.begin(), words.end(), "-pack") != words.end();
    return (replay.requested || packing) && replay.headless;
}

int GameMain(const cStartupInfo& startup)
{
    std::vector<std::string> words;
    SplitCommandLine(words, startup.commandLine);
    const cReplayOptions replay = ParseReplayOptions(words);
    // The one place the backends are chosen: a headless replay or pack run
    // needs no display, GPU or sound card.
    const bool headless = RunsHeadless(words);
    cWin32Data::GetInstance()->SetPlatform(headless ? platform::CreateHeadlessPlatform()
                                                    : platform::CreateDesktopPlatform());
    if (replay.requested)
        return RunReplay(startup, replay);
    if (!cWin32Data::GetInstance()->CreateMainWindow(startup, kWindowClassName, true)) {
        std::fprintf(stderr, "Copperfen_Manor: the game window could not be created (log.txt says why)\n");
        return 1;
    }
    return RunGame();
}

int RunGame(cReplaySession* replay)
{
    cWin32Data* app = cWin32Data::GetInstance();
    // The start's two entries carry a fixed source and line, the same in
    // every build, so logs compare line for line across versions.
    SetLogContext(kLogInfo, "sampleGame", 30);
    LogPrintf("cApp::initialize success \n");
    UseDrawnCursor();

    // Full screen unless config.xml asks for a window.
    std::unique_ptr<cConfig> settings = cGameBase::CreateSettings();
    const cDisplayMode design = ToDisplayMode(settings->GetRequestedMode());
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (!graphics->Initialize(design, {0, 0, 1024, 768}, 0, 0)) {
        SetLogContext(kLogInfo, "sampleGame", 37);
        LogPrintf("cGraphics::Initialize return FALSE \n");
        return -1;
    }
    graphics->SetDepthTest(false);
    if (replay)
        cWin32Input::GetInstance()->Initialize(replay->TakeInput());
    else
        cWin32Input::GetInstance()->Initialize();
    cTextManager::GetInstance();
    cGameScene::GetInstance();
    cScriptServer::GetInstance();
    // Before the game opens its packs: the sound files in them are
    // recognised by the kind the sound service registers.
    cSnd::GetInstance();
    InitMovieModule();
    ShowDrawnCursor();
    // After the engine's own types: a later registration under a key
    // replaces the earlier one.
    RegisterGameObjectTypes();

    cGame game(std::move(settings));
    // Without it there are no fonts, cursors or texts: nothing to play.
    if (!cXmlResource::GetRegistry().Find(cNameId("config"))) {
        std::fprintf(stderr, "Copperfen_Manor: the game configuration \"config\" is missing; start the game in "
                             "its content folder (the one holding game_pack)\n");
        game.Shutdown();
        return 1;
    }
    SetGameCursorName("menu");
    SelectCursor("menu");
    if (game.Initialize()) {
        app->Run(replay ? replay->Wrap(game) : &game);
    } else if (game.IsStartRefused()) {
        // Nothing was played, so nothing is saved.
        game.Shutdown();
        return 1;
    }

    EndRun(game);
    game.Shutdown();
    return 0;
}
