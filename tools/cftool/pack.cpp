#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"
#include "tools/cftool/command.h"
#include "tools/cftool/output_file.h"
#include "tools/cftool/content_path.h"
#include "game_scene/source/resource_kinds.h"

#include <cstdio>
#include <string>

namespace {

// Names the files a scan had to leave out, without the log's decoration.
void ReportSkipped(int* skipped, const std::string& entry)
{
    if (entry.find("unrecognized resource type") == std::string::npos &&
        entry.find("unable create") == std::string::npos)
        return;
    ++*skipped;
    const size_t mark = entry.find("Error!");
    std::string message = entry.substr(mark == std::string::npos ? 0 : mark + 6);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    std::fprintf(stderr, "cftool pack: %s\n", message.c_str());
}

int RunPack(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cftool pack FOLDER OUT\n");
        return 2;
    }
    const std::string folder = argv[0];
    if (!cftool::CheckFolder("pack", folder))
        return 1;
    int skipped = 0;
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&ReportSkipped, &skipped));
    RegisterResourceKinds();
    cResourceManager* manager = cResourceManager::Acquire();
    manager->AddContainer(folder);
    cMemoryStream pack;
    const bool saved = manager->SavePack(folder, pack);
    SetLogSink(cFunctorRef());
    const size_t count = manager->FindContainer(folder)->GetResources().size();
    // Written beside the target and renamed over it: never a torn pack.
    if (!saved || !cftool::WriteOutputFile(argv[1], pack)) {
        std::fprintf(stderr, "cftool pack: writing %s failed\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu resources, %u bytes\n", argv[1], count, pack.GetSize());
    if (skipped) {
        std::fprintf(stderr, "cftool pack: %d files of unknown kinds were left out\n", skipped);
        return 1;
    }
    return 0;
}

cftool::Registrar reg{{"pack", "FOLDER OUT", "writes FOLDER as a resource pack OUT", &RunPack}};

} // namespace
