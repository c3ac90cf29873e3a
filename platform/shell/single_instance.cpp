/*
 * Tells whether another copy is running by trying an exclusive flock on a named file. Acquire
 * picks the folder and passes it to AcquireIn, which drops a lock already held, opens the file and
 * tries the lock without waiting. The descriptor in mFd stands for the lock: it is stored only on
 * success, and Release closes it but leaves the file in place.
 */
#include "platform/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/shell/folders.h"

namespace platform {

SingleInstance::~SingleInstance()
{
    Release();
}

void SingleInstance::Release()
{
    if (mFd >= 0)
        close(mFd); // closing drops the lock
    mFd = -1;
}

InstanceLock SingleInstance::Acquire(const std::string& name, const EnvLookup& env)
{
    const std::string folder = FindPrivateRuntimeFolder(env);
    if (folder.empty()) {
        mError = "no private folder for the lock file";
        return InstanceLock::kUnavailable;
    }
    return AcquireIn(folder, name);
}

InstanceLock SingleInstance::AcquireIn(const std::string& folder, const std::string& name)
{
    Release();
    mError.clear();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        mError = "bad lock name";
        return InstanceLock::kUnavailable;
    }
    mPath = folder + "/" + name;
    // Close-on-exec, so programs we start (the browser) never inherit the lock.
    const int fd = open(mPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        mError = std::string("open ") + mPath + ": " + std::strerror(errno);
        return InstanceLock::kUnavailable;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close may change errno, so it is saved first.
        const int err = errno;
        close(fd);
        // Another open of the file has the lock; this is an expected answer, so mError stays
        // empty.
        if (err == EWOULDBLOCK)
            return InstanceLock::kHeldElsewhere;
        mError = std::string("flock ") + mPath + ": " + std::strerror(err);
        return InstanceLock::kUnavailable;
    }
    mFd = fd;
    return InstanceLock::kAcquired;
}

} // namespace platform
