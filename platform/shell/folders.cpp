/*
 * Picks the per-user data folder and a private folder for lock files by trying candidates in
 * order. Environment values have trailing slashes trimmed and count only when absolute; the folder
 * they lead to is then created or checked on disk before it is returned. The data search ends at
 * the current folder, while the private one may give an empty string, since its result must pass
 * the ownership and mode check.
 */
#include "platform/shell/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

namespace {

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string TrimTrailingSlashes(std::string path)
{
    // Stops at one character so that "/" stays the root.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string HomeFolder(const EnvLookup& env)
{
    std::string home = EnvValue(env, "HOME");
    if (IsAbsolute(home))
        return TrimTrailingSlashes(home);
    return {};
}

std::string CurrentFolder()
{
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        // ERANGE means the buffer was too small, so it doubles, from 4096 bytes up to 2 MiB,
        // before giving up with ".".
        if (errno != ERANGE || buf.size() > (1u << 20))
            return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

} // namespace

bool MakeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    if (IsFolder(path))
        return true;
    const size_t slash = path.find_last_of('/');
    // Parents come first: for "/a/b" this makes "/a", whose slash at index 0 ends the recursion.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    if (mkdir(path.c_str(), 0700) == 0)
        return true;
    // Another process may have made the folder since the check above; that still counts as
    // success.
    return errno == EEXIST && IsFolder(path);
}

bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string FindUserDataRoot(const EnvLookup& env)
{
    // Relative values are to be ignored, as the base-directory rules say.
    const std::string dataHome = TrimTrailingSlashes(EnvValue(env, "XDG_DATA_HOME"));
    if (IsAbsolute(dataHome) && MakeFolders(dataHome))
        return dataHome;
    const std::string home = HomeFolder(env);
    if (!home.empty()) {
        const std::string share = home + "/.local/share";
        if (MakeFolders(share))
            return share;
    }
    return CurrentFolder();
}

std::string FindPrivateRuntimeFolder(const EnvLookup& env)
{
    const std::string runtime = TrimTrailingSlashes(EnvValue(env, "XDG_RUNTIME_DIR"));
    if (IsAbsolute(runtime) && IsPrivateFolder(runtime))
        return runtime;

    std::string cache = TrimTrailingSlashes(EnvValue(env, "XDG_CACHE_HOME"));
    if (!IsAbsolute(cache)) {
        std::string home = HomeFolder(env);
        if (home.empty()) {
            if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && IsAbsolute(pw->pw_dir))
                home = TrimTrailingSlashes(pw->pw_dir);
        }
        if (home.empty())
            return {};
        cache = home + "/.cache";
    }
    if (MakeFolders(cache) && IsPrivateFolder(cache))
        return cache;
    return {};
}

} // namespace platform
