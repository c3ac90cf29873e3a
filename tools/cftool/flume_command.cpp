#include "tools/cftool/command.h"
#include "tools/cftool/flume_command.h"

#include <cstring>

namespace cftool {
namespace {

int RunFlume(int argc, char** argv)
{
    if (argc >= 1 && std::strcmp(argv[0], "list") == 0)
        return RunFlumeList(argc - 1, argv + 1);
    if (argc >= 1 && std::strcmp(argv[0], "probe") == 0)
        return RunFlumeProbe(argc - 1, argv + 1);
    if (argc >= 1 && std::strcmp(argv[0], "write") == 0)
        return RunFlumeWrite(argc - 1, argv + 1);
    std::fprintf(stderr, "usage: cftool flume list FOLDER\n"
                         "       cftool flume probe FOLDER TEMPLATE FRAMES [--ms 16]\n"
                         "       cftool flume write DESC.xml OUTDIR (--help for the format)\n");
    return 2;
}

const Registrar g_flume{{"flume", "list|probe|write ...", "lists, steps or writes particle effects", &RunFlume}};

} // namespace
} // namespace cftool
