#pragma once
// One running copy per user: an exclusive lock on a file named after the
// application, held until this object goes away.
#include <string>

#include "platform/shell/environment.h"

namespace platform {

enum class InstanceLock {
    kAcquired,      // this process is the one copy
    kHeldElsewhere, // another copy (or another open of the file) holds it
    kUnavailable,   // no safe folder or the file cannot be made: run without
};

class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // `name` is the lock file's name, e.g. "CopManr_applicationId"; it may not
    // contain a separator. The file lives in FindPrivateRuntimeFolder.
    InstanceLock Acquire(const std::string& name, const EnvLookup& env = ProcessEnvironment());
    // The same in a given folder.
    InstanceLock AcquireIn(const std::string& folder, const std::string& name);
    void Release();

    bool IsHeld() const { return mFd >= 0; }
    const std::string& Path() const { return mPath; }
    // Why the last Acquire gave kUnavailable.
    const std::string& Error() const { return mError; }

private:
    int mFd = -1;
    std::string mPath;
    std::string mError;
};

} // namespace platform
