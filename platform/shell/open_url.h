#pragma once
// Starting other programs without a shell in between.
#include <string>
#include <vector>

namespace platform {

// Starts `program` (looked up in PATH) with exactly these arguments and does
// not wait for it; the child is reaped in the background. On failure the
// errno value goes to `error`.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args, int* error);

// Hands an address (web address or file) to the desktop's opener as one
// argument. Empty addresses and ones starting with '-' (which the opener
// would read as options) are refused with EINVAL.
bool OpenUrl(const std::string& address, int* error, const std::string& opener = "xdg-open");

} // namespace platform
