#pragma once

#include "basic/source/critical_section.h"
#include "resource_man/source/sub_data_stream.h"

#include <memory>
#include <string>

class cDataStream;
class cFileStream;
class cMemoryStream;

// Opens a resource file for reading (open existing, read access, others may
// read). A file that cannot be opened gives a stream that reads nothing.
std::unique_ptr<cFileStream> OpenFileForReading(const std::string& path);

// Where a resource's bytes are: a file, or a range of a pack file. Hands
// them out as a whole copy or as a stream to read from.
class cDataAccessor {
public:
    virtual ~cDataAccessor() = default;

    // The lock to hold while reading GetStream's parent; null when none.
    virtual cCriticalSection* GetLock() { return nullptr; }
    // A stream over the resource's bytes, owned by the accessor; the caller
    // positions it.
    virtual cDataStream* GetStream() = 0;
    // Replaces the memory stream's content with all the bytes (position 0);
    // true when at least one byte was copied.
    virtual bool CopyTo(cMemoryStream& out) = 0;
    // Releases what GetStream opened.
    virtual void CloseStream() {}
};

// A loose file. The file is opened only while a stream is asked for.
class cFileDataAccessor final : public cDataAccessor {
public:
    explicit cFileDataAccessor(std::string path);
    ~cFileDataAccessor() override;

    // Opened for reading on the first call; later calls return the same.
    cDataStream* GetStream() override;
    bool CopyTo(cMemoryStream& out) override;
    void CloseStream() override;

    const std::string& GetPath() const { return mPath; }

private:
    std::string mPath;
    std::unique_ptr<cFileStream> mStream;
};

// One entry of a pack: a window onto the pack file's shared stream.
class cPackDataAccessor final : public cDataAccessor {
public:
    cPackDataAccessor(cDataStream* pack, cCriticalSection* lock, uint64_t offset, uint64_t size);

    cCriticalSection* GetLock() override { return mStream.GetLock(); }
    cDataStream* GetStream() override { return &mStream; }
    bool CopyTo(cMemoryStream& out) override;

private:
    cSubDataStream mStream;
};
