#include "basic/source/win32/win32_file.h"

#include "platform/os/file.h"

bool cWin32File::Open(const char* path, int creation, int access, int share)
{
    Close();
    if (path)
        handle_ = platform::OpenFile(path, creation, access, share);
    return handle_ >= 0;
}

void cWin32File::Close()
{
    if (handle_ >= 0)
        platform::CloseFile(handle_);
    handle_ = -1;
}

uint64_t cWin32File::GetSize() const
{
    return handle_ >= 0 ? platform::GetFileSize(handle_) : 0;
}

uint64_t cWin32File::Seek(int64_t offset, int origin)
{
    int64_t pos = handle_ >= 0 ? platform::SeekFile(handle_, offset, origin) : -1;
    return pos < 0 ? 0 : uint64_t(pos);
}

bool cWin32File::SetSize(uint64_t size)
{
    return handle_ >= 0 && platform::SetFileSize(handle_, size);
}

bool cWin32File::Read(void* buffer, uint32_t n, uint32_t* got)
{
    if (got)
        *got = 0;
    return handle_ >= 0 && platform::ReadFile(handle_, buffer, n, got);
}

bool cWin32File::Write(const void* buffer, uint32_t n, uint32_t* written)
{
    if (written)
        *written = 0;
    return handle_ >= 0 && platform::WriteFile(handle_, buffer, n, written);
}
