/*
 * Strips an optional leading -v or --verbose, starts the log echo and hands the words after the
 * command name to the command found under it. The command's return value becomes the exit code; 2
 * marks a usage error.
 */
#include "tools/cftool/command.h"
#include "tools/cftool/log_echo.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool verbose = false;
    if (argc >= 2 && (std::strcmp(argv[1], "-v") == 0 || std::strcmp(argv[1], "--verbose") == 0)) {
        verbose = true;
        // Dropping the flag puts the command name at argv[1], where the code below looks for it
        // either way.
        --argc;
        ++argv;
    }
    cftool::StartLogEcho(verbose);
    // Asked for, the help is the output; without a command it is a usage
    // error.
    if (argc < 2) {
        cftool::PrintHelp(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        cftool::PrintHelp(stdout);
        return 0;
    }
    const cftool::Command* command = cftool::FindCommand(argv[1]);
    if (!command) {
        std::fprintf(stderr, "cftool: unknown command '%s'\n", argv[1]);
        cftool::PrintHelp(stderr);
        return 2;
    }
    const int code = command->run(argc - 2, argv + 2);
    cftool::FinishLogEcho();
    return code;
}
