#pragma once
// The game's main routine, called once by the program entry.

#include "basic/source/win32/startup_info.h"

// The window class name; a second copy of the program is told by it.
inline constexpr const char kWindowClassName[] = "CopManr";

// The exit code of the process: 0 after a run, and when another copy runs
// or the window cannot be made.
int GameMain(const cStartupInfo& startup);
