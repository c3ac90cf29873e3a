#pragma once
// Per-user folders: where the program keeps its data and its lock file.
#include <string>

#include "platform/shell/environment.h"

namespace platform {

// $XDG_DATA_HOME, else ~/.local/share, else the current folder; an absent
// folder is created (owner only). No trailing separator.
std::string FindUserDataRoot(const EnvLookup& env = ProcessEnvironment());

// A folder only this user can write to, for lock files: $XDG_RUNTIME_DIR
// when it is one, else the per-user cache folder ($XDG_CACHE_HOME or
// ~/.cache, created owner-only). Empty when neither is safe to use.
std::string FindPrivateRuntimeFolder(const EnvLookup& env = ProcessEnvironment());

// Whether `path` is a folder owned by this user that neither group nor
// others can write to.
bool IsPrivateFolder(const std::string& path);

// Creates `path` and its missing parents with mode 0700; true when it is a
// folder afterwards.
bool MakeFolders(const std::string& path);

} // namespace platform
