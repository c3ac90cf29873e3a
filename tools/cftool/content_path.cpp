/*
 * Stands between a command's path argument and the resource manager. A path is first classified by
 * what is on disk, and only a folder or a pack goes on to be added as a container; the message for
 * anything else is printed here. LeftOutFileOf finds the container again by the same path string,
 * so it has an answer only once that path has been added. The texture warning works without the
 * resource manager: it scans folders on disk and compares lower-case base names.
 */
#include "tools/cftool/content_path.h"

#include "basic/source/byte_reader.h"
#include "basic/source/win32/file_stream.h"
#include "resource_man/source/data_accessor.h"
#include "game_scene/source/resource_kinds.h"
#include "platform/os/path.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resource_pack.h"
#include "resource_man/source/resources_container.h"

#include "basic/source/win32/text_helpers.h"

#include <cstdio>
#include <set>

namespace cftool {

namespace {

void ReportNotContent(const char* command, const std::string& path, cPathKind kind)
{
    std::fprintf(stderr, "cftool %s: %s %s\n", command, path.c_str(),
                 kind == cPathKind::kMissing ? "does not exist" : "is neither a folder nor a resource pack");
}

// The base names of the pictures below the folder, lower case.
void CollectPictureNames(const std::string& folder, int depth, std::set<std::string>& names)
{
    // The starting folder is depth 0, so folders are listed down to depth 8 and deeper ones are
    // ignored, which bounds the recursion.
    if (depth > 8)
        return;
    for (const platform::FolderEntry& entry : platform::ListFolder(folder + "\\*")) {
        if (entry.isFolder) {
            if (entry.name != "packed")
                CollectPictureNames(folder + "\\" + entry.name, depth + 1, names);
            continue;
        }
        const std::string name = LowerCase(entry.name);
        // The last dot splits the name: "a.b.png" is recorded as "a.b", and a name without a dot
        // cannot be a picture.
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos)
            continue;
        const std::string extension = name.substr(dot + 1);
        for (const char* picture : {"png", "jpg", "jpeg", "tga", "bmp", "dds", "pvr", "ctex"})
            if (extension == picture)
                names.insert(name.substr(0, dot));
    }
}

} // namespace

cPathKind ClassifyContentPath(const std::string& path)
{
    if (platform::FolderExists(path))
        return cPathKind::kFolder;
    if (!platform::FileExists(path))
        return cPathKind::kMissing;
    // A file that does not open, or whose first read fails, ends up as kOtherFile, just like one
    // with another magic number.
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

std::string LeftOutFileOf(const std::string& path, const std::string& name)
{
    const cResourcesContainer* container = cResourceManager::Acquire()->FindContainer(path);
    if (!container)
        return std::string();
    const std::string wanted = LowerCase(name);
    for (const std::string& entry : container->GetLeftOut()) {
        // "FOLDER/BASE.EXTENSION: REASON"
        const size_t colon = entry.find(": ");
        // Searching backwards from the colon keeps slashes in the reason out of the match. For
        // "art/Tree.png: reason" the colon is at 12 and the slash at 3, so the file is "Tree.png"
        // and the compared name "tree".
        const size_t slash = entry.find_last_of("/\\", colon);
        const size_t start = slash == std::string::npos ? 0 : slash + 1;
        const std::string file = entry.substr(start, colon - start);
        if (LowerCase(file.substr(0, file.rfind('.'))) == wanted)
            return entry;
    }
    return std::string();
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

void WarnMissingTextures(const char* command, const std::string& output, const std::vector<std::string>& names)
{
    std::string root = output;
    bool found = false;
    // The first step strips the file name and later ones climb a folder, four at most. "out/fx/x"
    // tries "out/fx", then "out", then "." and stops there, as no slash is left.
    for (int up = 0; up < 4 && !found; ++up) {
        const size_t slash = root.find_last_of("/\\");
        root = slash == std::string::npos ? std::string(".") : root.substr(0, slash);
        found = platform::FolderExists(root + "\\game_pack");
        if (slash == std::string::npos)
            break;
    }
    if (!found)
        return;
    std::set<std::string> pictures;
    CollectPictureNames(root, 0, pictures);
    std::set<std::string> said;
    // The insert comes last in the condition, so only names really missing are remembered, and
    // each spelling is warned about once.
    for (const std::string& name : names)
        if (!name.empty() && !pictures.count(LowerCase(name)) && said.insert(name).second)
            std::fprintf(stderr,
                         "cftool %s: warning: no texture '%s' in the content %s: what uses it is drawn without it\n",
                         command, name.c_str(), platform::TranslatePath(root).c_str());
}

} // namespace cftool
