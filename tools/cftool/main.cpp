#include "basic/source/win32/log.h"
#include "tools/cftool/command.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // The engine's log stays in log.txt unless asked for: standard output
    // belongs to what a command prints.
    bool verbose = false;
    if (argc >= 2 && (std::strcmp(argv[1], "-v") == 0 || std::strcmp(argv[1], "--verbose") == 0)) {
        verbose = true;
        --argc;
        ++argv;
    }
    SetLogMirror(verbose);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        cftool::PrintHelp(stdout);
        return argc < 2 ? 1 : 0;
    }
    const cftool::Command* command = cftool::FindCommand(argv[1]);
    if (!command) {
        std::fprintf(stderr, "cftool: unknown command '%s'\n", argv[1]);
        cftool::PrintHelp(stderr);
        return 2;
    }
    return command->run(argc - 2, argv + 2);
}
