/*
 * Wraps raw descriptors in retry loops, so that output reaches the disk by direct system calls. A
 * CrashFile owns one descriptor, -1 while closed; Write does nothing without one, and CopyFrom
 * sends another file's bytes through that same Write. Both opens set O_CLOEXEC, which keeps the
 * descriptors out of a program started later.
 */
#include "platform/crash/crash_file.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool CrashFile::Create(const char* path)
{
    Close();
    if (!path || !*path)
        return false;
    do {
        mFd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (mFd < 0 && errno == EINTR);
    return mFd >= 0;
}

void CrashFile::Write(const char* data, size_t size)
{
    // A write may take just part of the data: of 10 bytes with 4 taken, the next round starts 4
    // further on with 6 left. An interrupted call is repeated; after another failure the rest is
    // dropped.
    while (mFd >= 0 && size > 0) {
        const ssize_t done = ::write(mFd, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        data += done;
        size -= static_cast<size_t>(done);
    }
}

void CrashFile::Write(const char* text)
{
    Write(text, CrashTextLength(text));
}

bool CrashFile::CopyFrom(const char* path)
{
    if (mFd < 0)
        return false;
    const int in = CrashOpenRead(path);
    if (in < 0)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        Write(buffer, static_cast<size_t>(got));
    }
    CrashCloseFile(in);
    return true;
}

void CrashFile::Close()
{
    if (mFd >= 0)
        ::close(mFd);
    // Reset so that a second Close, such as the destructor's, cannot close a number the system has
    // since given to another file.
    mFd = -1;
}

int CrashOpenRead(const char* path)
{
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void CrashCloseFile(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

std::string ProgramFilePath()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string is built from the count it returns.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(n));
}

} // namespace platform
