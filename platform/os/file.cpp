#include "platform/os/file.h"

#include "platform/os/path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int OpenFile(std::string_view enginePath, int creation, int access, int /*share*/)
{
    int flags = O_CLOEXEC;
    bool read = (access & kAccessRead) != 0, write = (access & kAccessWrite) != 0;
    flags |= (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    switch (creation) {
    case kCreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case kCreateNew: flags |= O_CREAT | O_EXCL; break;
    case kCreateOpenAlways: flags |= O_CREAT; break;
    default: break;
    }
    std::string native = NativePath(enginePath);
    if (native.empty()) {
        errno = ENOENT;
        return -1;
    }
    int fd;
    do {
        fd = ::open(native.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

bool CloseFile(int fd)
{
    return fd >= 0 && ::close(fd) == 0;
}

bool ReadFile(int fd, void* buffer, uint32_t n, uint32_t* got)
{
    uint32_t done = 0;
    bool ok = true;
    while (done < n) {
        ssize_t r = ::read(fd, static_cast<char*>(buffer) + done, n - done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            ok = false;
            break;
        }
        if (r == 0)
            break;
        done += uint32_t(r);
    }
    if (got)
        *got = done;
    return ok;
}

bool WriteFile(int fd, const void* buffer, uint32_t n, uint32_t* written)
{
    uint32_t done = 0;
    bool ok = true;
    while (done < n) {
        ssize_t r = ::write(fd, static_cast<const char*>(buffer) + done, n - done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            ok = false;
            break;
        }
        done += uint32_t(r);
    }
    if (written)
        *written = done;
    return ok;
}

int64_t SeekFile(int fd, int64_t offset, int origin)
{
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    return ::lseek(fd, off_t(offset), whence);
}

uint64_t GetFileSize(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return 0;
    return uint64_t(st.st_size);
}

bool SetFileSize(int fd, uint64_t size)
{
    if (fd < 0 || ::lseek(fd, off_t(size), SEEK_SET) < 0)
        return false;
    return ::ftruncate(fd, off_t(size)) == 0;
}

bool IsFileReadOnly(std::string_view enginePath)
{
    struct stat st;
    const std::string native = NativePath(enginePath);
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

namespace {

// Opens and locks "<target>.tmp". The name is the target's alone, so a
// temporary left by a killed process is reused by the next save instead of
// piling up; the lock keeps two writers of one target apart. A writer that
// waited may hold a file another one renamed meanwhile: then it opens again.
int OpenLockedTemporary(const std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return -1;
        struct stat held, named;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(temp.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev && ::ftruncate(fd, 0) == 0)
            return fd;
        ::close(fd);
        if (locked != 0)
            return -1;
    }
    return -1;
}

} // namespace

bool WriteFileReplacing(std::string_view enginePath, const void* data, size_t size)
{
    std::string target = NativePath(enginePath);
    if (target.empty() || target.back() == '/')
        return false;
    // A file made read-only is not replaced, as the rename would do.
    if (IsFileReadOnly(enginePath)) {
        errno = EACCES;
        return false;
    }
    const std::string temp = target + ".tmp";
    const int fd = OpenLockedTemporary(temp);
    if (fd < 0)
        return false;
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        (void)::fchmod(fd, st.st_mode & 07777);

    bool ok = true;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (ok && left > 0) {
        ssize_t r = ::write(fd, p, left);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            ok = false;
        else {
            p += r;
            left -= size_t(r);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    // Renamed or removed while still locked, so no other writer truncates
    // the file in between.
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    const int saved = errno;
    if (!ok)
        ::unlink(temp.c_str());
    ok = (::close(fd) == 0) && ok;
    errno = ok ? errno : saved;
    return ok;
}

int LastErrorCode()
{
    return errno;
}

const char* ErrorText(int code, char* buffer, size_t size)
{
    if (size == 0)
        return "";
    buffer[0] = '\0';
    // GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = ::strerror_r(code, buffer, size);
    return text ? text : buffer;
}

} // namespace platform
