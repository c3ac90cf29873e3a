#pragma once
// The game's main routine, called once by the program entry.

#include "basic/source/win32/startup_info.h"

// The window class name; a second copy of the program is told by it.
inline constexpr const char kWindowClassName[] = "CopManr";

// The per-user folders below the application-data root.
inline constexpr const char kStudioFolder[] = "quillbox";
inline constexpr const char kProductFolder[] = "Copperfen_Manor";

// The exit code of the process: 0 after a run, and when another copy runs
// or the window cannot be made; -1 when no graphics device can be made.
int GameMain(const cStartupInfo& startup);

// Everything after the main window exists: the services, the game object,
// the frame loop and the end of the run. Runs on whatever window the
// application service holds (a headless one in tests).
int RunGame();
