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
#include "platform/shell/command_line.h"
#include "platform/shell/folders.h"
#include "platform/shell/message_box.h"
#include "sources/game_main.h"
#include "sources/start_mode.h"

namespace {

std::string UserDataRoot()
{
    return GetUserDataFolder();
}

int WinMain(void* instance, void* /*previous*/, const char* commandLine, int showCommand)
{
    // A second copy ends before it empties the running copy's log; a replay
    // that cannot run fails.
    if (cWin32Data::IsAnotherCopyRunning(kWindowClassName)) {
        std::vector<std::string> words;
        SplitCommandLine(words, commandLine ? commandLine : "");
        if (!ParseReplayOptions(words).requested)
            return 0;
        std::fprintf(stderr, "Copperfen_Manor -replay: another copy of the game is running\n");
        return 1;
    }

    // The per-user data folder, or the current folder when there is none.
    std::string root = platform::FindUserDataRoot();
    if (root.empty())
        root = GetCurrentFolder();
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

int main(int argc, char** argv)
{
    const std::string line = platform::JoinCommandLine(argc, argv);
    return WinMain(nullptr, nullptr, line.c_str(), 1);
}
