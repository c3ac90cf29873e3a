#include "platform/os/file.h"

#include "platform/os/path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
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

FileView MapFileForReading(std::string_view enginePath)
{
    FileView view;
    const int fd = OpenFile(enginePath, kCreateOpenExisting, kAccessRead, kShareRead);
    if (fd < 0)
        return view;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        // The mapping holds the file by itself: the descriptor closes at once.
        void* data = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            view.data = static_cast<const unsigned char*>(data);
            view.size = uint64_t(st.st_size);
        }
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return view;
}

void UnmapFileView(FileView& view)
{
    if (view.data)
        ::munmap(const_cast<unsigned char*>(view.data), size_t(view.size));
    view = FileView();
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
        if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(temp.c_str(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev && ::ftruncate(fd, 0) == 0)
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

namespace {

// "<name>.tmp", or "<name>.tmp<digits>_<digits>" as earlier versions named
// their temporaries; both with a name in front.
bool IsTemporaryName(std::string_view name, bool* legacy)
{
    const size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos || at == 0)
        return false;
    const std::string_view tail = name.substr(at + 4);
    *legacy = !tail.empty();
    if (tail.empty())
        return true;
    const size_t bar = tail.find('_');
    auto digits = [](std::string_view t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return bar != std::string_view::npos && digits(tail.substr(0, bar)) && digits(tail.substr(bar + 1));
}

// Unlinks the file unless a writer holds its lock; the name must still be
// the file locked, as a writer may have renamed it meanwhile.
bool RemoveUnheldFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat held, named;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                         ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                         held.st_dev == named.st_dev && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

std::vector<std::string> RemoveStaleTemporaries(std::string_view engineFolder)
{
    std::vector<std::string> removed;
    std::string folder = NativePath(engineFolder);
    if (folder.empty())
        return removed;
    if (folder.back() != '/')
        folder += '/';
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return removed;
    while (const dirent* entry = ::readdir(dir)) {
        bool legacy = false;
        if (!IsTemporaryName(entry->d_name, &legacy))
            continue;
        const std::string path = folder + entry->d_name;
        // Nothing writes the older names any more, so no lock guards them.
        struct stat st;
        const bool gone = legacy ? ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0
                                 : RemoveUnheldFile(path);
        if (gone)
            removed.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(removed.begin(), removed.end());
    return removed;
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
