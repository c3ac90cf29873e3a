/*
 * Starts another program with posix_spawn from strings and spawn settings built beforehand.
 * Prepare fills an Impl and hands it to mImpl as its last step, so a failed Prepare leaves nothing
 * that Start could use. Start checks the file and its folder anew at each call, because they may
 * have changed since Prepare.
 */
#include "platform/crash/crash_program.h"

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace platform {

struct CrashProgram::Impl {
    std::string program;
    std::string programFolder;
    std::string startFolder;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    // True once both spawn objects are initialised; the destructor destroys them just then, since
    // destroying an uninitialised one is undefined.
    bool ready = false;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl()
    {
        if (ready) {
            ::posix_spawn_file_actions_destroy(&actions);
            ::posix_spawnattr_destroy(&attributes);
        }
    }
};

namespace {

// Owned by this user or by the system, and writable by nobody else: a file
// planted by someone else in a shared folder is not run.
bool OnlyOursToChange(const char* path, bool folder)
{
    struct stat st;
    if (::stat(path, &st) != 0)
        return false;
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return false;
    if (st.st_uid != ::getuid() && st.st_uid != 0)
        return false;
    // Mode 0755 passes, as neither the group nor the others may write; 0775 fails on the group's
    // write bit.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string FolderOf(const std::string& path)
{
    // "/opt/a" gives "/opt", "/a" gives "/", and a bare "a" gives the current folder.
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

CrashProgram::CrashProgram() = default;
CrashProgram::~CrashProgram() = default;

bool CrashProgram::Prepare(const std::string& program, const std::string& folder)
{
    mImpl.reset();
    if (program.empty())
        return false;
    auto impl = std::make_unique<Impl>();
    impl->program = program;
    impl->programFolder = FolderOf(program);
    impl->startFolder = folder;
    if (::posix_spawn_file_actions_init(&impl->actions) != 0)
        return false;
    if (::posix_spawnattr_init(&impl->attributes) != 0) {
        ::posix_spawn_file_actions_destroy(&impl->actions);
        return false;
    }
    // From here on an early return leaves the cleanup to the destructor of Impl.
    impl->ready = true;
    if (!folder.empty() && ::posix_spawn_file_actions_addchdir_np(&impl->actions, folder.c_str()) != 0)
        return false;
    // The program starts with no signal blocked and the fault signals at
    // their default, whatever the crashing process had.
    sigset_t none, defaults;
    ::sigemptyset(&none);
    ::sigemptyset(&defaults);
    // Starting a new program resets caught signals to their default but keeps ignored ones
    // ignored, so they are listed here explicitly.
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE})
        ::sigaddset(&defaults, signal);
    ::posix_spawnattr_setsigmask(&impl->attributes, &none);
    ::posix_spawnattr_setsigdefault(&impl->attributes, &defaults);
    ::posix_spawnattr_setflags(&impl->attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    mImpl = std::move(impl);
    return true;
}

bool CrashProgram::Start() const
{
    if (!mImpl || !mImpl->ready)
        return false;
    const char* program = mImpl->program.c_str();
    if (::access(program, X_OK) != 0)
        return false;
    // The folder is checked as well, because whoever can write to it can replace the file whatever
    // the file's own mode is.
    if (!OnlyOursToChange(program, false) || !OnlyOursToChange(mImpl->programFolder.c_str(), true))
        return false;
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    // posix_spawn returns an error number, 0 for success, rather than -1 with errno.
    return ::posix_spawn(&child, program, &mImpl->actions, &mImpl->attributes, arguments, environ) == 0;
}

} // namespace platform
