#pragma once

#include "basic/source/critical_section.h"

#include <memory>
#include <string>
#include <vector>

class cDataStream;
class cResource;

// One place resources come from: a folder tree of loose files or one pack
// file. Filled completely when constructed; owns every resource it created
// and deletes them with itself.
class cResourcesContainer {
public:
    explicit cResourcesContainer(const std::string& path);
    ~cResourcesContainer();
    cResourcesContainer(const cResourcesContainer&) = delete;
    cResourcesContainer& operator=(const cResourcesContainer&) = delete;

    // A folder is scanned; anything else is opened as a pack file. A path
    // that is neither leaves the container empty, silently.
    void Open(const std::string& path);
    // Writes the resources, in creation order, as a pack.
    bool WritePack(cDataStream& out) const;
    // Unloads every resource whatever its count.
    void UnloadAll();

    const std::vector<std::unique_ptr<cResource>>& GetResources() const { return mResources; }
    // The files a folder scan left out, each "path: why" (the engine's own
    // log files are passed over without a word).
    const std::vector<std::string>& GetLeftOut() const { return mLeftOut; }
    bool IsPack() const { return mPackStream != nullptr; }

private:
    // Sub-folders first (each in full), then the folder's own files, both in
    // the sorted order of the listing. Folders named exactly ".svn" are
    // skipped. Names are flat: the folder plays no part in a resource name.
    void ScanFolder(const std::string& folder, int depth);
    void AddFile(const std::string& folder, const std::string& fileName);
    void AddDescription(const std::string& path);
    // Notes the file in the left-out list and logs it as an error.
    void LeaveOut(const std::string& path, const std::string& why);
    void ReadPack(const std::string& path);

    std::unique_ptr<cCriticalSection> mPackLock;        // serialises reads of the pack stream
    std::unique_ptr<cDataStream> mPackStream;           // the open pack file; null for a folder
    std::vector<std::unique_ptr<cResource>> mResources; // in creation order
    std::vector<std::string> mLeftOut;
};
