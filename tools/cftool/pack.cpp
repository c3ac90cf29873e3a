/*
 * Turns a content folder into one resource pack. RunPack adds the folder to the resource manager
 * as a container, has the pack built in memory and only then saves it to the target path. While it
 * is built, the log goes to KeepPackError, which gathers the pack errors for printing. Files the
 * container left out do not stop the pack from being written, but they turn the exit code to 1.
 */
#include "basic/source/functor.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"
#include "tools/cftool/command.h"
#include "tools/cftool/output_file.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/log_echo.h"
#include "game_scene/source/resource_kinds.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void KeepPackError(std::vector<std::string>* errors, const std::string& entry)
{
    const size_t at = entry.find("Pack: ");
    if (at == std::string::npos)
        return;
    // Skips the six characters of the mark and whatever precedes them.
    std::string message = entry.substr(at + 6);
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    errors->push_back(message);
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
    RegisterResourceKinds();
    cResourceManager* manager = cResourceManager::Acquire();
    manager->AddContainer(folder);
    cMemoryStream pack;
    // The writer's errors (a file that cannot be read) say why it failed.
    std::vector<std::string> errors;
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&KeepPackError, &errors));
    const bool saved = manager->SavePack(folder, pack);
    // The sink holds a pointer to the local errors, so it has to be handed back before this
    // function returns.
    cftool::RestoreLogSink();
    const cResourcesContainer* container = manager->FindContainer(folder);
    const size_t count = container->GetResources().size();
    for (const std::string& leftOut : container->GetLeftOut())
        std::fprintf(stderr, "cftool pack: left out %s\n", leftOut.c_str());
    const size_t skipped = container->GetLeftOut().size();
    // Written beside the target and renamed over it: never a torn pack.
    for (const std::string& error : errors)
        std::fprintf(stderr, "cftool pack: %s\n", error.c_str());
    // When SavePack has failed the write is not tried, and an existing file at OUT stays as it
    // was.
    if (!saved || !cftool::WriteOutputFile(argv[1], pack)) {
        std::fprintf(stderr, "cftool pack: writing %s failed\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu resources, %u bytes\n", argv[1], count, pack.GetSize());
    if (skipped) {
        std::fprintf(stderr, "cftool pack: %zu file%s left out\n", skipped, skipped == 1 ? " was" : "s were");
        return 1;
    }
    return 0;
}

cftool::Registrar gPack{{"pack", "FOLDER OUT", "writes FOLDER as a resource pack OUT", &RunPack}};

} // namespace
