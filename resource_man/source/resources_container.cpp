#include "resource_man/source/resources_container.h"

#include "basic/source/win32/file_stream.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "resource_man/source/data_accessor.h"
#include "basic/source/win32/text_helpers.h"
#include "resource_man/source/resource.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resource_pack.h"
#include "resource_man/source/xml_resource.h"

#include <algorithm>
#include <cstring>

namespace {

// Deeper trees than this are taken for a folder link that loops.
constexpr int kMaxFolderDepth = 64;

bool IsAbsolute(const std::string& path)
{
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

// Resource paths are absolute, so they stay valid whatever the current
// folder is later.
std::string AbsoluteFolder(const std::string& path)
{
    return IsAbsolute(path) ? path : platform::GetCurrentFolder() + "\\" + path;
}

// The engine writes its log (and the debug helpers theirs) into the
// current folder, which may well be a content folder.
bool IsEngineLogFile(const std::string& lowerName)
{
    return lowerName == "log.txt" || lowerName == "add_log.txt";
}

std::string LastComponent(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The pack file as its entries read it, mapped into memory: a read is a
// copy out of the page cache, with no system call, however small the
// entries. Where the file cannot be mapped it is read through a descriptor:
// every read seeks first, and entries are mostly read in file order, so a
// seek to where the file already is costs no system call. Used only under
// the pack lock.
class cPackFileStream final : public cDataStream {
public:
    explicit cPackFileStream(const std::string& path) : mView(platform::MapFileForReading(path))
    {
        if (!mView.data)
            mFile = OpenFileForReading(path);
    }
    ~cPackFileStream() override { platform::UnmapFileView(mView); }

    bool AtEnd() override { return false; }
    uint64_t Size() override { return mView.data ? mView.size : mFile->Size(); }
    void Resize(uint64_t) override {}
    uint32_t Read(void* buffer, uint32_t n) override
    {
        uint32_t got;
        if (mView.data) {
            got = uint32_t(std::min<uint64_t>(n, mView.size - std::min(mPosition, mView.size)));
            if (got)
                std::memcpy(buffer, mView.data + mPosition, got);
        } else {
            got = mFile->Read(buffer, n);
        }
        mPosition += got;
        return got;
    }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint64_t Seek(int64_t offset, int origin) override
    {
        if (origin == kSeekBegin && offset >= 0 && uint64_t(offset) == mPosition)
            return mPosition;
        if (!mView.data)
            return mPosition = mFile->Seek(offset, origin);
        // As a file seeks: from the start, the position or the end, never
        // before the start; past the end reads nothing.
        const int64_t base = origin == kSeekBegin     ? 0
                             : origin == kSeekCurrent ? int64_t(mPosition)
                                                      : int64_t(mView.size);
        int64_t target;
        if (__builtin_add_overflow(base, offset, &target))
            target = offset < 0 ? 0 : INT64_MAX;
        return mPosition = uint64_t(std::max<int64_t>(target, 0));
    }

private:
    platform::FileView mView;
    std::unique_ptr<cFileStream> mFile; // only where the file is not mapped
    uint64_t mPosition = 0;
};

} // namespace

cResourcesContainer::cResourcesContainer(const std::string& path)
{
    Open(path);
}

cResourcesContainer::~cResourcesContainer()
{
    UnloadAll();
    // In creation order; each resource leaves its registry.
    for (std::unique_ptr<cResource>& resource : mResources)
        resource.reset();
    mResources.clear();
    mPackStream.reset();
    mPackLock.reset();
}

void cResourcesContainer::UnloadAll()
{
    cScopedLock lock(cResourceManager::GetLockIfAlive());
    for (std::unique_ptr<cResource>& resource : mResources)
        resource->Unload();
}

void cResourcesContainer::Open(const std::string& path)
{
    // At exit, after the manager is gone, there is nothing to create with.
    if (!cResourceManager::Acquire())
        return;
    if (platform::FolderExists(path)) {
        if (LastComponent(path) != ".svn")
            ScanFolder(AbsoluteFolder(path), 0);
        return;
    }
    mPackLock = std::make_unique<cCriticalSection>();
    mPackStream = std::make_unique<cPackFileStream>(path);
    ReadPack(path);
}

void cResourcesContainer::ScanFolder(const std::string& folder, int depth)
{
    if (depth > kMaxFolderDepth) {
        CF_LOG_ERROR("Folder %s is nested too deeply; not scanned\n", folder.c_str());
        return;
    }
    int error = 0;
    const std::vector<platform::FolderEntry> entries = platform::ListFolder(folder + "\\*.*", &error);
    if (error) {
        // Not an empty folder: the author should know what the game lacks.
        char text[128];
        const std::string entry = platform::TranslatePath(folder) + ": the folder cannot be read (" +
                                  platform::ErrorText(error, text, sizeof text) + ")";
        CF_LOG_ERROR("%s; what it holds is left out\n", entry.c_str());
        mLeftOut.push_back(entry);
    }
    for (const platform::FolderEntry& entry : entries)
        if (entry.isFolder && entry.name != ".svn")
            ScanFolder(folder + "\\" + entry.name, depth + 1);
    for (const platform::FolderEntry& entry : entries)
        if (!entry.isFolder)
            AddFile(folder, entry.name);
}

void cResourcesContainer::AddFile(const std::string& folder, const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : LowerCase(fileName.substr(dot + 1));
    const std::string path = folder + "\\" + (extension.empty() ? base : base + "." + extension);
    if (IsEngineLogFile(LowerCase(fileName)))
        return;
    if (extension == "resource") {
        AddDescription(path);
        return;
    }
    std::unique_ptr<cResource> resource = cResourceManager::Acquire()->CreateByExtension(
        extension, cNameId(LowerCase(base)), std::make_unique<cFileDataAccessor>(path));
    if (!resource) {
        CF_LOG_ERROR("File %s have unrecognized resource type. Remove it from resources.\n", fileName.c_str());
        mLeftOut.push_back(platform::TranslatePath(folder + "\\" + fileName) + ": a file of unknown kind");
        return;
    }
    mResources.push_back(std::move(resource));
}

void cResourcesContainer::AddDescription(const std::string& path)
{
    cMemoryStream bytes;
    {
        std::unique_ptr<cFileStream> file = OpenFileForReading(path);
        if (!file->IsOpen()) {
            LeaveOut(path, "cannot be read");
            return;
        }
        bytes.LoadFrom(*file);
    }
    cXmlDocument document;
    std::string where;
    if (!ParseXmlNamingFile(bytes, document, platform::TranslatePath(path), &where)) {
        mLeftOut.push_back(platform::TranslatePath(path) + ": not well-formed XML (the reader stops at " + where + ")");
        return;
    }
    // The document's root is the top element; a "resource" element one
    // level below is accepted too.
    const cXmlNode* element =
        document.root.name == kNameResource ? &document.root : document.root.FindChild(kNameResource);
    if (!element) {
        LeaveOut(path, "no \"resource\" element");
        return;
    }
    const std::string name = LowerCase(GetXmlAttributeText(element, kNameName, ""));
    const std::string type = GetXmlAttributeText(element, kNameType, "default");
    std::unique_ptr<cResource> resource =
        cResourceManager::Acquire()->CreateByType(cNameId(type), cNameId(name), nullptr);
    if (!resource) {
        LeaveOut(path, "no resource kind '" + type + "'");
        return;
    }
    resource->LoadDescription(*element);
    mResources.push_back(std::move(resource));
}

void cResourcesContainer::LeaveOut(const std::string& path, const std::string& why)
{
    const std::string entry = platform::TranslatePath(path) + ": " + why;
    CF_LOG_ERROR("%s; the file is left out\n", entry.c_str());
    mLeftOut.push_back(entry);
}

void cResourcesContainer::ReadPack(const std::string& path)
{
    cPackDirectory directory;
    if (!ReadResourcePack(*mPackStream, path, directory))
        return;
    cResourceManager* manager = cResourceManager::Acquire();
    for (const cPackEntry& entry : directory.entries) {
        auto accessor =
            std::make_unique<cPackDataAccessor>(mPackStream.get(), mPackLock.get(), entry.offset, entry.size);
        std::unique_ptr<cResource> resource = manager->CreateByType(
            directory.names[size_t(entry.typeIndex)], directory.names[size_t(entry.nameIndex)], std::move(accessor));
        if (resource)
            mResources.push_back(std::move(resource));
    }
}

bool cResourcesContainer::WritePack(cDataStream& out) const
{
    return WriteResourcePack(out, mResources);
}
