#pragma once
// Current and per-user folders, the folder stack, folder creation, and
// listing, copying and deleting files by mask. Paths are engine paths
// (backslashes; forward slashes work too); relative paths are relative to
// the process's current folder, which is shared by all threads: the folder
// stack and everything using relative paths belong to one thread at a time.

#include <string>
#include <vector>

#include "basic/source/win32/path_info.h"

// The user-data root, with a trailing separator; set by the program entry.
const std::string& GetUserDataFolder();
void SetUserDataFolder(const std::string& folder);
// "<root><company>\<product>\": a product's own folder under a user-data
// root. A root without a trailing separator (the current folder, when there
// is no per-user one) gets one; an empty root leaves the path relative.
std::string ProductFolder(const std::string& root, const std::string& company, const std::string& product);

// The current folder as the system gives it, without a trailing separator.
std::string GetCurrentFolder();
std::string QueryCurrentFolder();
bool SetCurrentFolder(const std::string& path);

// Pushes the current folder and makes path current; false (and nothing
// pushed) when path cannot be made current.
bool PushFolder(const std::string& path);
// Makes the last pushed folder current again; nothing when none is pushed.
void PopFolder();

bool CreateFolder(const std::string& path);
// Creates the path with every missing parent, outermost first.
bool CreateFolderTree(const std::string& path);
bool FolderExists(const std::string& path);
bool AnyFileMatches(const std::string& mask);
bool CopyFileTo(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
// Deletes the files the mask matches in its folder (not in sub-folders).
void DeleteFiles(const std::string& mask);
// One matching file is copied to target; several go into target's folder
// under their own names.
void CopyMatchingFiles(const std::string& mask, const std::string& target);

// Lists the mask's matches, "." and ".." left out, case-insensitively
// ordered. Folders go to the folder list when one is given, else (like
// files) to the path list. With fullPath the entries carry an absolute path.
void EnumerateFolder(std::vector<std::string>* folders, cPathInfoList* paths, const std::string& mask, bool fullPath);
