#pragma once

#include <cstdint>

// Thin owner of one OS file handle (-1 when closed). Paths are engine paths;
// creation, access and share take the numbers of platform/os/file.h.
class cWin32File {
public:
    cWin32File() = default;
    cWin32File(const cWin32File&) = delete;
    cWin32File& operator=(const cWin32File&) = delete;
    ~cWin32File() { Close(); }

    bool Open(const char* path, int creation, int access, int share);
    void Close();
    bool IsOpen() const { return mHandle >= 0; }

    uint64_t GetSize() const; // 0 when closed
    // origin 0 begin, 1 current, anything else end; the new position.
    uint64_t Seek(int64_t offset, int origin);
    bool SetSize(uint64_t size);
    bool Read(void* buffer, uint32_t n, uint32_t* got = nullptr);
    bool Write(const void* buffer, uint32_t n, uint32_t* written = nullptr);

private:
    int mHandle = -1;
};
