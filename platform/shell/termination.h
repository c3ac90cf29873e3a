#pragma once
// SIGTERM, SIGINT and SIGHUP (a closed terminal, a logout) ask the program
// to close, as the title bar's close does: the handlers only count the
// signal, and the window's event queue and an open message box look at the
// count. The program entry installs them first thing, so a signal at any
// moment of the start waits for the first event queue that looks.
#include <cstdint>

namespace platform {

// Installs the handlers once (later calls do nothing).
void WatchTerminationSignals();
// How many termination signals came so far.
uint32_t TerminationCount();
// Whether signals came that no event queue has turned into a close request
// yet; they count as turned from now on, in whichever queue asked.
bool TakeTerminations();

} // namespace platform
