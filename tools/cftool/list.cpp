#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/resource.h"
#include "resource_man/source/resources_container.h"
#include "tools/cftool/command.h"
#include "tools/cftool/content_path.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// CRC-32 as zip and PNG compute it (reflected, polynomial 0xEDB88320).
uint32_t Crc32(const char* data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ uint8_t(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// One line per resource: name, type key, size and CRC-32 of its bytes as
// a pack would store them, tab-separated.
int RunList(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: cftool list PATH\n");
        return 2;
    }
    const cResourcesContainer* container = cftool::OpenContent("list", argv[0]);
    if (!container)
        return 1;
    for (const auto& resource : container->GetResources()) {
        cMemoryStream bytes;
        resource->Save(bytes);
        std::printf("%s\t%s\t%u\t%08x\n", resource->GetName().GetString().c_str(),
                    resource->GetTypeKey().GetString().c_str(), bytes.GetSize(),
                    unsigned(Crc32(bytes.GetData(), bytes.GetSize())));
    }
    // What the folder holds but the list cannot show.
    std::fflush(stdout);
    for (const std::string& leftOut : container->GetLeftOut())
        std::fprintf(stderr, "cftool list: left out %s\n", leftOut.c_str());
    return 0;
}

cftool::Registrar gList{{"list", "PATH", "lists the resources of a folder or pack", &RunList}};

} // namespace
