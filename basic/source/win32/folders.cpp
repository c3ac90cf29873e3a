/*
 * Wraps the platform's path calls and adds a folder stack, the user-data root and work on files by
 * mask. Relative paths depend on the process's current folder, which PushFolder and PopFolder
 * change in pairs while the stack holds the folders to return to. Listings give bare names, so the
 * mask functions put the mask's folder part back in front before they act on a file.
 */
#include "basic/source/win32/folders.h"

#include "platform/os/path.h"

namespace {

std::string& UserDataRoot()
{
    // Built on first use, like the stack below, so static initializers in other files can call in
    // whatever their order.
    static std::string gRoot;
    return gRoot;
}

std::vector<std::string>& FolderStack()
{
    static std::vector<std::string> gStack;
    return gStack;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The folder part of a path: everything before its last separator of either
// kind, since paths from the system use slashes and engine paths backslashes.
std::string FolderPart(const std::string& path)
{
    // i stands one above the character looked at, so the unsigned index can stop at 0.
    // "C:\a\b.txt" gives "C:\a", while "\b.txt" gives an empty text, just as "b.txt" does.
    for (size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return path.substr(0, i - 1);
    }
    return {};
}

bool IsRooted(const std::string& path)
{
    // Any second character of ':' counts as a drive, so "C:x" is taken as rooted too.
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && IsSeparator(path[0]));
}

std::string WithSeparator(std::string folder)
{
    // An empty folder stays empty, because a lone separator would turn a relative path into one
    // from the root.
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder.push_back('\\');
    return folder;
}

// The folder that full paths of a listing start with, with a separator: the
// mask's own folder when it is rooted, else below the current folder.
std::string FullPathBase(const std::string& mask)
{
    const std::string part = FolderPart(mask);
    if (IsRooted(part))
        return WithSeparator(part);
    // For "\*.txt" the folder part is empty although the mask is rooted, so the separator itself
    // becomes the base.
    if (part.empty() && !mask.empty() && IsSeparator(mask[0]))
        return std::string(1, mask[0]);
    if (part.empty())
        return WithSeparator(GetCurrentFolder());
    return WithSeparator(GetCurrentFolder() + "\\" + part);
}

} // namespace

const std::string& GetUserDataFolder()
{
    return UserDataRoot();
}

void SetUserDataFolder(const std::string& folder)
{
    UserDataRoot() = folder;
}

std::string ProductFolder(const std::string& root, const std::string& company, const std::string& product)
{
    std::string folder = root;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + company + '\\' + product + '\\';
}

std::string GetCurrentFolder()
{
    return platform::GetCurrentFolder();
}

std::string QueryCurrentFolder()
{
    return platform::GetCurrentFolder();
}

bool SetCurrentFolder(const std::string& path)
{
    return platform::SetCurrentFolder(path);
}

bool PushFolder(const std::string& path)
{
    // Read before the change, and pushed once the change has worked, so a failed push needs no
    // pop.
    const std::string previous = GetCurrentFolder();
    if (!SetCurrentFolder(path))
        return false;
    FolderStack().push_back(previous);
    return true;
}

void PopFolder()
{
    std::vector<std::string>& stack = FolderStack();
    if (stack.empty())
        return;
    // The entry is dropped even when its folder can no longer be made current.
    SetCurrentFolder(stack.back());
    stack.pop_back();
}

bool CreateFolder(const std::string& path)
{
    return platform::CreateFolder(path);
}

// Recurses towards the root until a parent exists or none is left: for "a\b\c" with just "a"
// present it creates "a\b" and then "a\b\c". The result is that of the last folder alone; a parent
// that failed shows up through it.
bool CreateFolderTree(const std::string& path)
{
    const std::string parent = FolderPart(path);
    if (!parent.empty() && !FolderExists(parent))
        CreateFolderTree(parent);
    return CreateFolder(path);
}

bool FolderExists(const std::string& path)
{
    return platform::FolderExists(path);
}

bool AnyFileMatches(const std::string& mask)
{
    return !platform::ListFolder(mask).empty();
}

bool CopyFileTo(const std::string& from, const std::string& to)
{
    return platform::CopyFileTo(from, to);
}

bool RemoveFile(const std::string& path)
{
    return platform::RemoveFile(path);
}

void DeleteFiles(const std::string& mask)
{
    const std::string folder = WithSeparator(FolderPart(mask));
    for (const platform::FolderEntry& entry : platform::ListFolder(mask)) {
        if (!entry.isFolder)
            RemoveFile(folder + entry.name);
    }
}

void CopyMatchingFiles(const std::string& mask, const std::string& target)
{
    const std::string folder = WithSeparator(FolderPart(mask));
    std::vector<std::string> files;
    for (const platform::FolderEntry& entry : platform::ListFolder(mask)) {
        if (!entry.isFolder)
            files.push_back(entry.name);
    }
    // The names are collected first because their number decides what target means. For one file
    // it is the new path; for several, "out\x.txt" gives just the folder "out\".
    if (files.size() == 1) {
        CopyFileTo(folder + files[0], target);
        return;
    }
    const std::string targetFolder = WithSeparator(FolderPart(target));
    for (const std::string& name : files)
        CopyFileTo(folder + name, targetFolder + name);
}

void EnumerateFolder(std::vector<std::string>* folders, cPathInfoList* paths, const std::string& mask, bool fullPath)
{
    if (!folders && !paths)
        return;
    const std::string base = fullPath ? FullPathBase(mask) : std::string();
    for (const platform::FolderEntry& entry : platform::ListFolder(mask)) {
        const std::string name = base + entry.name;
        // With a folder list and no path list, files match neither branch and are left out.
        if (entry.isFolder && folders)
            folders->push_back(name);
        else if (paths)
            paths->push_back(cPathInfo(name));
    }
}
