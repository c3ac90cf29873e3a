#pragma once
// The game's main routine, called once by the program entry.

#include "basic/source/win32/startup_info.h"

// The window class name; a second copy of the program is told by it.
inline constexpr const char kWindowClassName[] = "CopManr";

class cReplaySession;

#include <string>
#include <vector>

// Whether the words ask for a run without display, GPU or sound card: a
// replay or pack mode with "-headless".
bool RunsHeadless(const std::vector<std::string>& words);

// The exit code of the process: 0 after a run and when another copy runs;
// 1 when the window cannot be made or the game configuration is missing;
// -1 when no graphics device can be made.
// With "-replay FILE" the replay's code: 0 at its end, 1 when it cannot be
// read or played.
int GameMain(const cStartupInfo& startup);

// Everything after the main window exists: the services, the game object,
// the frame loop and the end of the run. Runs on whatever window the
// application service holds (a headless one in tests). A replay gives the
// input and stands between the loop and the game.
int RunGame(cReplaySession* replay = nullptr);
