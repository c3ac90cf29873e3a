#pragma once

// The library's own small file-system layer: backslash paths become native
// ones, a missing path is looked up case-insensitively, and folders are
// listed in a deterministic order.

#include <cstdint>
#include <string>
#include <vector>

namespace flume {

struct FolderEntry {
    std::string name;
    bool isFolder;
};

// Backslashes become slashes; when the path does not exist as given, each
// missing component is matched case-insensitively against its folder.
std::string NativePath(const std::string& path);

// The entries of a folder ("." and ".." left out) sorted case-insensitively
// (ties by bytes). Links to folders are left out, so a walk never follows
// them. False when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries);

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// ASCII case-insensitive comparison of whole strings.
bool SameName(const char* a, const char* b);
int CompareNoCase(const std::string& a, const std::string& b);

} // namespace flume
