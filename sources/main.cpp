// The program entry: the user-data root, the log and the random seed, then
// the game main.

#include <cstdio>
#include <string>
#include <vector>

#include "basic/source/random.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/startup_info.h"
#include "basic/source/win32/system_helpers.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/game_base.h"
#include "platform/gpu/renderer_threads.h"
#include "platform/shell/command_line.h"
#include "platform/shell/folders.h"
#include "platform/shell/message_box.h"
#include "platform/shell/termination.h"
#include "sources/game_main.h"
#include "sources/start_mode.h"

namespace {

std::string UserDataRoot()
{
    return GetUserDataFolder();
}

int WinMain(void* instance, void* /*previous*/, const char* commandLine, int showCommand)
{
    std::vector<std::string> words;
    SplitCommandLine(words, commandLine ? commandLine : "");

    // The per-user data folder, or the current folder when there is none.
    std::string root = platform::FindUserDataRoot();
    if (root.empty())
        root = GetCurrentFolder();
    const std::string user = ProductFolder(root, kCompanyFolder, kProductFolder);

    // Taken once and held to the end: a second copy ends here, before it
    // opens (and so empties) the running copy's log or reads its files; a
    // replay that cannot run fails.
    if (!cWin32Data::TakeSingleCopyLocks(kWindowClassName, user)) {
        if (!ParseReplayOptions(words).requested)
            return 0;
        std::fprintf(stderr, "Copperfen_Manor -replay: another copy of the game is running\n");
        return 1;
    }

    // Before the log starts: a window-less start ends with this one line.
    if (!RunsHeadless(words) && !platform::DisplayAvailable()) {
        std::fprintf(stderr, "Copperfen_Manor: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "a replay or -pack runs without one with -headless\n");
        return 1;
    }

    SetUserDataFolder(root);
    SetUserDataRootSource(&UserDataRoot);
    InitLog();
    if (root.empty() || root.back() != '\\')
        SetUserDataFolder(root + "\\");

    // Boxes that cannot be shown (no display) go to the log instead.
    platform::SetMessageBoxHook([](platform::MessageBoxIcon, const std::string& caption, const std::string& text) {
        CF_LOG_INFO("%s: %s\n", caption.c_str(), text.c_str());
    });

    cStartupInfo startup;
    startup.instance = instance;
    startup.showCommand = showCommand;
    startup.commandLine = commandLine ? commandLine : "";
    startup.parentWindow = nullptr;

    GameSrand(static_cast<uint32_t>(GetCalendarTime()));
    return GameMain(startup);
}

} // namespace

// What the program can be started with; printed by --help and -h.
const char kStartOptions[] =
    "usage: Copperfen_Manor [OPTIONS]\n"
    "Started in the game's content folder (the one holding game_pack) with no option, it plays the\n"
    "intro and opens the main menu.\n\n"
    "options:\n"
    "  -location NAME       opens the location NAME (-debug VALUE passes VALUE to its script)\n"
    "  -minigame NAME       opens the minigame NAME\n"
    "  -form NAME           shows the window NAME (-play VALUE: what it plays)\n"
    "  -load                goes on with the current player's saved game\n"
    "  -pack                writes every resource list into the folder \"packed\" and ends\n"
    "  -replay FILE         plays FILE's steps instead of the mouse and the keyboard\n"
    "  -headless            with -replay or -pack: no window, GPU or sound card\n"
    "  -seed N              with -replay: seeds the random generator with N (1 unless given)\n"
    "  -frame-log FILE      writes one line per drawn frame to FILE\n"
    "  -fps                 draws the frame rate in the top left corner\n"
    "  -h, --help           this text\n";

int main(int argc, char** argv)
{
    // First of all: a termination signal at any later moment asks the game
    // to close and save, instead of killing it unsaved.
    platform::WatchTerminationSignals();
    // Before any thread reads the environment.
    platform::AskSoftwareRendererForSpareThread();
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(kStartOptions, stdout);
            return 0;
        }
    const std::string line = platform::JoinCommandLine(argc, argv);
    return WinMain(nullptr, nullptr, line.c_str(), 1);
}
