#include "tools/cftool/command.h"
#include "tools/cftool/flume_command.h"

#include "basic/source/win32/log.h"
#include "flume/include/flume.h"

#include <cstdio>
#include <cstring>
#include <string>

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

bool InitFlume()
{
    // The library says "inited" on the standard output, which the tool
    // keeps for what was asked: the line goes to the log instead. (glibc's
    // stdout is a plain variable.)
    std::fflush(stdout);
    std::FILE* aside = std::tmpfile();
    std::FILE* out = stdout;
    if (aside)
        stdout = aside;
    const bool ok = Flume_Init();
    if (!aside)
        return ok;
    std::fflush(aside);
    stdout = out;
    std::rewind(aside);
    std::string said;
    for (int c; (c = std::fgetc(aside)) != EOF;)
        said += char(c);
    std::fclose(aside);
    if (!said.empty())
        CF_LOG_INFO("flume: %s", said.c_str());
    return ok;
}

} // namespace cftool
