#pragma once

#include <string>
#include <string_view>
#include <vector>

// The engine speaks Windows paths: backslash separators, an optional "X:"
// drive prefix and case-insensitive names. Everything in this header takes
// such engine paths (forward slashes work too) and translates them here.
namespace platform {

// Backslashes to slashes and a drive prefix "X:" to the root, without
// touching the file system.
std::string TranslatePath(std::string_view enginePath);

// The native path for an engine path: the translated path when it exists;
// otherwise each component is looked up case-insensitively (one folder read
// per component that does not exist as spelled). Components that match
// nothing are kept as written, so the result also serves to create files.
std::string NativePath(std::string_view enginePath);

// Byte-wise ASCII case-insensitive ordering and equality.
bool LessNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);

// Windows wildcard match, case-insensitive: '*' any run, '?' one character;
// a trailing ".*" also matches names without a dot, a trailing "." names
// without an extension.
bool MatchMask(std::string_view name, std::string_view mask);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// Entries of the mask's folder whose names match the mask's last component
// ("." and ".." left out), sorted case-insensitively so listings are the same
// on every machine. A mask without a folder part lists the current folder.
// An unreadable or missing folder lists as empty; error, when given, tells
// them from an empty one: the errno of the failed read (see ErrorText in
// file.h), or 0 when the folder was read.
std::vector<FolderEntry> ListFolder(std::string_view engineMask, int* error = nullptr);

bool FileExists(std::string_view enginePath); // a file, not a folder
bool FolderExists(std::string_view enginePath);
bool CreateFolder(std::string_view enginePath); // one level
bool RemoveFile(std::string_view enginePath);
bool CopyFileTo(std::string_view from, std::string_view to); // overwrites

// The process's current folder in native form, no trailing separator.
std::string GetCurrentFolder();
bool SetCurrentFolder(std::string_view enginePath);

} // namespace platform
