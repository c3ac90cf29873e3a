#pragma once

#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/win32_file.h"

// A stream over a file. A file that failed to open behaves as an empty,
// unwritable file. AtEnd is always false: readers go by sizes and counts.
class cFileStream : public cDataStream {
public:
    cFileStream(const char* path, int creation, int access, int share) { mFile.Open(path, creation, access, share); }

    bool IsOpen() const { return mFile.IsOpen(); }

    bool AtEnd() override { return false; }
    uint64_t Size() override { return mFile.GetSize(); }
    void Resize(uint64_t size) override { mFile.SetSize(size); }
    uint32_t Read(void* buffer, uint32_t n) override;
    uint32_t Write(const void* buffer, uint32_t n) override;
    uint64_t Seek(int64_t offset, int origin) override { return mFile.Seek(offset, origin); }

private:
    cWin32File mFile;
};
