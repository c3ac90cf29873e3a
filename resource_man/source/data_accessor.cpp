/*
 * Gives out a resource's bytes from a loose file or from a range of a pack. The file accessor
 * opens its stream on request and keeps it until it is closed; the pack accessor uses one stream
 * for its whole life.
 */
#include "resource_man/source/data_accessor.h"

#include "basic/source/win32/file_stream.h"
#include "basic/source/win32/memory_stream.h"
#include "platform/os/file.h"

std::unique_ptr<cFileStream> OpenFileForReading(const std::string& path)
{
    return std::make_unique<cFileStream>(path.c_str(), platform::kCreateOpenExisting, platform::kAccessRead,
                                         platform::kShareRead);
}

cFileDataAccessor::cFileDataAccessor(std::string path) : mPath(std::move(path)) {}

cFileDataAccessor::~cFileDataAccessor() = default;

cDataStream* cFileDataAccessor::GetStream()
{
    if (!mStream)
        mStream = OpenFileForReading(mPath);
    return mStream.get();
}

bool cFileDataAccessor::CopyTo(cMemoryStream& out)
{
    // A separate stream, so copying leaves the position of the one from GetStream alone.
    std::unique_ptr<cFileStream> file = OpenFileForReading(mPath);
    out.LoadFrom(*file);
    return out.GetSize() != 0;
}

void cFileDataAccessor::CloseStream()
{
    mStream.reset();
}

cPackDataAccessor::cPackDataAccessor(cDataStream* pack, cCriticalSection* lock, uint64_t offset, uint64_t size)
    : mStream(pack, lock, offset, size)
{}

bool cPackDataAccessor::CopyTo(cMemoryStream& out)
{
    // This is the stream GetStream hands out, so a copy moves its position for those callers too.
    mStream.Seek(0, cDataStream::kSeekBegin);
    out.LoadFrom(mStream);
    return out.GetSize() != 0;
}
