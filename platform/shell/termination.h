#pragma once
// SIGTERM and SIGINT ask the program to close, as the title bar's close
// does: the handlers only count the signal, and the window's event queue
// and an open message box look at the count.
#include <cstdint>

namespace platform {

// Installs the handlers once (later calls do nothing).
void WatchTerminationSignals();
// How many termination signals came so far.
uint32_t TerminationCount();

}  // namespace platform
