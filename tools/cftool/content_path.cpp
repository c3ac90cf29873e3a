#include "tools/cftool/content_path.h"

#include "basic/source/byte_reader.h"
#include "basic/source/win32/file_stream.h"
#include "resource_man/source/data_accessor.h"
#include "game_scene/source/resource_kinds.h"
#include "platform/os/path.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resource_pack.h"

#include <cstdio>

namespace cftool {

namespace {

void ReportNotContent(const char* command, const std::string& path, cPathKind kind)
{
    std::fprintf(stderr, "cftool %s: %s %s\n", command, path.c_str(),
                 kind == cPathKind::kMissing ? "does not exist" : "is neither a folder nor a resource pack");
}

} // namespace

cPathKind ClassifyContentPath(const std::string& path)
{
    if (platform::FolderExists(path))
        return cPathKind::kFolder;
    if (!platform::FileExists(path))
        return cPathKind::kMissing;
    const std::unique_ptr<cFileStream> file = OpenFileForReading(path);
    uint32_t magic = 0;
    if (file->IsOpen() && ReadU32(*file, magic) && magic == kResourcePackMagic)
        return cPathKind::kPack;
    return cPathKind::kOtherFile;
}

const cResourcesContainer* OpenContent(const char* command, const std::string& path)
{
    const cPathKind kind = ClassifyContentPath(path);
    if (kind != cPathKind::kFolder && kind != cPathKind::kPack) {
        ReportNotContent(command, path, kind);
        return nullptr;
    }
    RegisterResourceKinds();
    cResourceManager* manager = cResourceManager::Acquire();
    manager->AddContainer(path);
    return manager->FindContainer(path);
}

bool CheckFolder(const char* command, const std::string& path)
{
    if (platform::FolderExists(path))
        return true;
    if (platform::FileExists(path))
        std::fprintf(stderr, "cftool %s: %s is not a folder\n", command, path.c_str());
    else
        ReportNotContent(command, path, cPathKind::kMissing);
    return false;
}

} // namespace cftool
