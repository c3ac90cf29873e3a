/*
 * Holds at most one open OS file handle and forwards size, seek, read and write requests to the
 * platform layer, answering 0 or false itself while no handle is held.
 */
#include "basic/source/win32/win32_file.h"

#include "platform/os/file.h"

bool cWin32File::Open(const char* path, int creation, int access, int share)
{
    // Releases any earlier handle and leaves -1, so a null path gives false.
    Close();
    if (path)
        mHandle = platform::OpenFile(path, creation, access, share);
    return mHandle >= 0;
}

void cWin32File::Close()
{
    if (mHandle >= 0)
        platform::CloseFile(mHandle);
    mHandle = -1;
}

uint64_t cWin32File::GetSize() const
{
    return mHandle >= 0 ? platform::GetFileSize(mHandle) : 0;
}

uint64_t cWin32File::Seek(int64_t offset, int origin)
{
    int64_t pos = mHandle >= 0 ? platform::SeekFile(mHandle, offset, origin) : -1;
    // A failed seek gives 0, the same as a successful seek to the start.
    return pos < 0 ? 0 : uint64_t(pos);
}

bool cWin32File::SetSize(uint64_t size)
{
    return mHandle >= 0 && platform::SetFileSize(mHandle, size);
}

bool cWin32File::Read(void* buffer, uint32_t n, uint32_t* got)
{
    if (got)
        *got = 0;
    return mHandle >= 0 && platform::ReadFile(mHandle, buffer, n, got);
}

bool cWin32File::Write(const void* buffer, uint32_t n, uint32_t* written)
{
    if (written)
        *written = 0;
    return mHandle >= 0 && platform::WriteFile(mHandle, buffer, n, written);
}
