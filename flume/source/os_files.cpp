/*
 * Turns caller paths into native ones and lists folders, reads files and writes files through
 * them. NativePath is the shared step: it swaps backslashes, accepts a path that exists as it
 * stands, and otherwise rebuilds it component by component through MatchInFolder. ListFolder and
 * ReadWholeFile resolve the whole path, while WriteWholeFile resolves only the parent folder, so a
 * written file keeps the caller's spelling. CompareNoCase serves both as the matching rule and as
 * the sort order. Failures are reported only as false.
 */
#include "flume/source/os_files.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

namespace flume {
namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Exists(const std::string& path)
{
    struct stat st;
    // lstat looks at the link itself, so a dangling link counts as existing and its spelling is
    // kept.
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name matches name case-insensitively, or name.
std::string MatchInFolder(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str()); // a trailing slash is fine
    if (!dir)
        return name;
    std::string found = name;
    std::vector<std::string> candidates;
    while (dirent* e = readdir(dir)) {
        if (CompareNoCase(e->d_name, name) == 0)
            candidates.push_back(e->d_name);
    }
    closedir(dir);
    if (!candidates.empty()) {
        // readdir promises no order, so case variants are sorted by bytes to make the choice
        // repeatable: for "FIRE.PNG", "Fire.png" wins over "fire.png".
        std::sort(candidates.begin(), candidates.end());
        found = candidates.front();
    }
    return found;
}

} // namespace

bool SameName(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (Lower(*a) != Lower(*b))
            return false;
        if (*a == 0)
            return true;
    }
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes above 127 sort after ASCII whether or not plain char is signed.
        const unsigned char ca = static_cast<unsigned char>(Lower(a[i]));
        const unsigned char cb = static_cast<unsigned char>(Lower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

std::string NativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    if (native.empty() || Exists(native))
        return native;
    // Rebuild component by component, matching each missing one.
    std::string built;
    size_t pos = 0;
    if (native[0] == '/') {
        built = "/";
        pos = 1;
    }
    // With only "fx/smoke.dds" on disk, "FX\Smoke.dds" grows as "fx/" and then "fx/smoke.dds".
    // Empty parts are dropped, so "a//b" becomes "a/b", and a part without a match stays as given.
    while (pos <= native.size()) {
        size_t next = native.find('/', pos);
        if (next == std::string::npos)
            next = native.size();
        const std::string part = native.substr(pos, next - pos);
        if (!part.empty()) {
            std::string candidate = built + part;
            if (!Exists(candidate) && part != "." && part != "..") {
                candidate = built + MatchInFolder(built, part);
            }
            built = candidate;
            if (next < native.size())
                built += '/';
        }
        pos = next + 1;
    }
    return built;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries)
{
    entries->clear();
    const std::string native = NativePath(path);
    DIR* dir = opendir(native.c_str());
    if (!dir)
        return false;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string full = native + "/" + name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0)
            continue;
        bool isFolder = S_ISDIR(st.st_mode);
        if (S_ISLNK(st.st_mode)) {
            struct stat target;
            if (stat(full.c_str(), &target) != 0 || S_ISDIR(target.st_mode))
                continue; // dangling links and links to folders are not followed
            isFolder = false;
        }
        entries->push_back({name, isFolder});
    }
    closedir(dir);
    std::sort(entries->begin(), entries->end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int c = CompareNoCase(a.name, b.name);
        // The byte comparison separates names that differ only in case, which std::sort could
        // otherwise leave in either order.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    const std::string native = NativePath(path);
    struct stat st;
    // stat follows links, so a link to a regular file can be read, while folders and devices are
    // refused before the open.
    if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::FILE* f = std::fopen(native.c_str(), "rb");
    if (!f)
        return false;
    uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, f);
        bytes->insert(bytes->end(), chunk, chunk + n);
        // A short count means end of file or an error, and ferror tells them apart. After an
        // error, bytes still holds what was read so far.
        if (n < sizeof chunk) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    return ok;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    const size_t slash = native.rfind('/');
    if (slash != std::string::npos && slash > 0)
        native = NativePath(native.substr(0, slash)) + native.substr(slash);
    std::FILE* f = std::fopen(native.c_str(), "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The calls stand before "&& ok" so that both run even after a failed write. Buffered data may
    // reach the disk only here, so their results count too.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace flume
