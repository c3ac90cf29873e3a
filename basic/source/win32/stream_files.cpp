/*
 * Moves whole files between disk and streams, holding the caller's lock during the file access
 * where one is passed.
 */
#include "basic/source/win32/stream_files.h"

#include "basic/source/win32/file_stream.h"
#include "platform/os/file.h"

bool ReadFileToStream(const char* path, cCriticalSection* lock, cDataStream& stream)
{
    cScopedLock guard(lock);
    cFileStream file(path, platform::kCreateOpenExisting, platform::kAccessRead, platform::kShareRead);
    if (!file.IsOpen())
        return false;
    // Copying starts at the stream's present position, so a cMemoryStream that already holds bytes
    // keeps those in front of it.
    stream.CopyFrom(file, cDataStream::kWhole);
    stream.Seek(0, cDataStream::kSeekBegin);
    return true;
}

bool WriteStreamToFile(const char* path, cCriticalSection* lock, cMemoryStream& stream)
{
    stream.Seek(0, cDataStream::kSeekBegin);
    if (!path)
        return false;
    cScopedLock guard(lock);
    return platform::WriteFileReplacing(path, stream.GetData(), stream.GetSize());
}

std::string KeepDamagedCopy(const std::string& path, cCriticalSection* lock)
{
    cMemoryStream bytes;
    if (!ReadFileToStream(path.c_str(), lock, bytes))
        return std::string();
    // The lock was held for the read only; the copy is written after its release, from the bytes
    // in memory.
    return KeepDamagedCopy(path, bytes.GetData(), bytes.GetSize());
}

std::string KeepDamagedCopy(const std::string& path, const void* bytes, size_t size)
{
    std::string kept = path + ".bad";
    if (!platform::WriteFileReplacing(kept, bytes, size))
        return std::string();
    return kept;
}
