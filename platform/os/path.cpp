/*
 * Maps engine paths, with their backslashes, drive letters and loose case, onto the real file
 * system and runs file and folder operations on the result. TranslatePath changes the text alone;
 * NativePath then walks it by component and reads folders to find names that differ only in case.
 * ListFolder resolves its folder the same way and filters the names through MatchMask. Case
 * folding covers ASCII only, and no lookup is cached, so each one reads the disk afresh.
 */
#include "platform/os/path.h"

#include "platform/os/file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& native)
{
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0;
}

// Names in one folder, sorted byte-wise so a case-insensitive pick among
// several candidates is deterministic. error, when given, gets the errno of
// a folder that could not be read to its end, else 0.
std::vector<std::string> ReadNames(const std::string& folder, int* error = nullptr)
{
    std::vector<std::string> names;
    // An empty folder stands for the current one, which is what NativePath passes for the first
    // component of a relative path.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (error)
        *error = dir ? 0 : errno;
    if (!dir)
        return names;
    for (;;) {
        // readdir returns null both at the end and on failure. Only errno tells the two apart, so
        // it is cleared before each call.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (error)
                *error = errno;
            break;
        }
        std::string_view n = e->d_name;
        if (n != "." && n != "..")
            names.emplace_back(n);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsFolderNative(const std::string& native)
{
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MatchFrom(std::string_view name, std::string_view mask)
{
    // Iterative wildcard match with a single backtrack point for '*'.
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // The star matches nothing at first. A later star replaces this point, and no earlier
            // one is needed again, since the later star can take in whatever the earlier would
            // have.
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            // The star takes in one more character and matching restarts behind it. With "abab"
            // against "*ab", the "ab" at 0 leaves characters over, 1 fails, and 2 reaches both
            // ends.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the mask must be able to match nothing.
    std::string_view rest = mask.substr(m);
    while (!rest.empty() && rest.front() == '*')
        rest.remove_prefix(1);
    // Windows lets a trailing ".*" match the end of a name without a dot.
    return rest.empty() || rest == ".*";
}

} // namespace

std::string TranslatePath(std::string_view enginePath)
{
    std::string out;
    out.reserve(enginePath.size());
    size_t start = 0;
    // The drive letter is dropped and the path starts at the root: "C:\data" and "C:data" both
    // give "/data", and "C:" alone gives "/".
    if (enginePath.size() >= 2 && enginePath[1] == ':' &&
        ((enginePath[0] >= 'A' && enginePath[0] <= 'Z') || (enginePath[0] >= 'a' && enginePath[0] <= 'z'))) {
        start = 2;
        if (enginePath.size() == 2 || (enginePath[2] != '\\' && enginePath[2] != '/'))
            out.push_back('/');
    }
    for (size_t i = start; i < enginePath.size(); ++i)
        out.push_back(enginePath[i] == '\\' ? '/' : enginePath[i]);
    return out;
}

std::string NativePath(std::string_view enginePath)
{
    std::string path = TranslatePath(enginePath);
    // A path that exists as spelled is returned without reading any folder, so the exact spelling
    // wins over one that differs in case.
    if (path.empty() || Exists(path))
        return path;

    std::string resolved;
    size_t pos = 0;
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    // With a trailing slash the last round starts at pos == size and finds an empty component,
    // which adds nothing.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        std::string_view comp(path.data() + pos, slash - pos);
        bool last = slash == path.size();
        if (!comp.empty()) {
            std::string candidate = resolved + std::string(comp);
            if (comp == "." || comp == ".." || Exists(candidate)) {
                resolved = std::move(candidate);
            } else {
                std::string found;
                // The names come in byte order, so when "readme" is asked for and both "README"
                // and "Readme" exist, "README" is taken.
                for (const std::string& n : ReadNames(resolved)) {
                    if (EqualNoCase(n, comp)) {
                        found = n;
                        break;
                    }
                }
                // The path is still returned, so a file can be created there: folders already
                // found keep their spelling on disk, the missing part keeps the caller's.
                if (found.empty()) {
                    // Nothing of that name: keep the rest as written.
                    resolved += path.substr(pos);
                    return resolved;
                }
                resolved += found;
            }
            if (!last)
                resolved.push_back('/');
        } else if (!last && !resolved.empty() && resolved.back() != '/') {
            resolved.push_back('/');
        }
        pos = slash + 1;
    }
    return resolved;
}

bool LessNoCase(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes above 0x7F, as in UTF-8 names, sort after ASCII even
        // where char is signed.
        unsigned char x = LowerAscii(a[i]), y = LowerAscii(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool MatchMask(std::string_view name, std::string_view mask)
{
    // A trailing lone dot asks for names without an extension.
    if (mask.size() > 1 && mask.back() == '.' && mask[mask.size() - 2] != '.') {
        // With the mask "*.", "readme.txt" is refused for its dot, while "readme" goes on to match
        // "*".
        if (name.find('.') != std::string_view::npos)
            return false;
        mask.remove_suffix(1);
    }
    return MatchFrom(name, mask);
}

std::vector<FolderEntry> ListFolder(std::string_view engineMask, int* error)
{
    std::string mask = TranslatePath(engineMask);
    std::string folder, pattern;
    size_t slash = mask.rfind('/');
    if (slash == std::string::npos) {
        pattern = mask;
    } else {
        folder = mask.substr(0, slash == 0 ? 1 : slash);
        pattern = mask.substr(slash + 1);
    }
    std::string nativeFolder = folder.empty() ? std::string(".") : NativePath(folder);

    std::vector<FolderEntry> out;
    for (const std::string& n : ReadNames(nativeFolder, error)) {
        if (!MatchMask(n, pattern))
            continue;
        out.push_back({n, IsFolderNative(nativeFolder + "/" + n)});
    }
    // Names that differ only in case compare equal here, and the stable sort keeps them in the
    // byte order ReadNames gave.
    std::stable_sort(out.begin(), out.end(),
                     [](const FolderEntry& a, const FolderEntry& b) { return LessNoCase(a.name, b.name); });
    return out;
}

bool FileExists(std::string_view enginePath)
{
    struct stat st;
    return ::stat(NativePath(enginePath).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view enginePath)
{
    return IsFolderNative(NativePath(enginePath));
}

// Makes one level only: the parent must exist, and a folder already there gives false.
bool CreateFolder(std::string_view enginePath)
{
    std::string native = NativePath(enginePath);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return ::mkdir(native.c_str(), 0777) == 0;
}

bool RemoveFile(std::string_view enginePath)
{
    return ::unlink(NativePath(enginePath).c_str()) == 0;
}

bool CopyFileTo(std::string_view from, std::string_view to)
{
    int in = OpenFile(from, kCreateOpenExisting, kAccessRead, kShareRead);
    if (in < 0)
        return false;
    int out = OpenFile(to, kCreateAlways, kAccessWrite, kShareRead);
    if (out < 0) {
        CloseFile(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        uint32_t got = 0;
        if (!ReadFile(in, buffer, sizeof buffer, &got)) {
            ok = false;
            break;
        }
        // ReadFile comes back short only at the end of the file, so a count of 0 means all was
        // copied.
        if (got == 0)
            break;
        if (!WriteFile(out, buffer, got, nullptr)) {
            ok = false;
            break;
        }
    }
    CloseFile(in);
    // CloseFile stands first so that it runs even after a failed copy, and an error reported only
    // at close still fails the copy.
    ok = CloseFile(out) && ok;
    return ok;
}

std::string GetCurrentFolder()
{
    std::string buf(PATH_MAX, '\0');
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) {
            buf.resize(std::char_traits<char>::length(buf.c_str()));
            return buf;
        }
        // ERANGE means that the buffer was too small, and it is doubled for another try. Any other
        // error gives an empty string.
        if (errno != ERANGE)
            return std::string();
        buf.resize(buf.size() * 2);
    }
}

// The current folder belongs to the whole process, so this changes what relative paths mean on
// every thread.
bool SetCurrentFolder(std::string_view enginePath)
{
    return ::chdir(NativePath(enginePath).c_str()) == 0;
}

} // namespace platform
