#pragma once
// Files written while the process is faulting: plain descriptors, no
// buffering, no allocation. Paths are native.

#include <cstddef>
#include <string>

#include "platform/crash/crash_text.h"

namespace platform {

class CrashFile {
public:
    CrashFile() = default;
    CrashFile(const CrashFile&) = delete;
    CrashFile& operator=(const CrashFile&) = delete;
    ~CrashFile() { Close(); }

    // Creates the file or empties an existing one.
    bool Create(const char* path);
    bool IsOpen() const { return mFd >= 0; }
    void Write(const char* data, size_t size);
    void Write(const char* text);
    void Write(const CrashText& text) { Write(text.Data(), text.Length()); }
    // Appends the whole of another file; false when it cannot be read.
    bool CopyFrom(const char* path);
    void Close();

private:
    int mFd = -1;
};

// A descriptor to read the file by, -1 when it cannot be opened; the caller
// closes it with CrashCloseFile.
int CrashOpenRead(const char* path);
void CrashCloseFile(int fd);

// The program file of this process, native; empty when it cannot be had.
// Not for use inside a signal handler.
std::string ProgramFilePath();

} // namespace platform
