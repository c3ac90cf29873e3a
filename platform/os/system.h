#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Stands in for the debugger output: the text goes to standard error.
void DebugOutput(const char* text);

// The per-user application-data folder (XDG data home), native, without a
// trailing separator; empty when it cannot be had.
std::string GetUserAppDataFolder();

// This process's id: tells apart the scratch files of programs that run
// side by side.
int64_t CurrentProcessId();

} // namespace platform
