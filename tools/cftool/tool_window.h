#pragma once
// The desktop window the showing commands draw into.

namespace cftool {

// Installs the desktop backends and makes the application window, hidden
// until placed; false (with "cftool COMMAND: no window" on the standard
// error) when there is no display.
bool OpenToolWindow(const char* command);

} // namespace cftool
