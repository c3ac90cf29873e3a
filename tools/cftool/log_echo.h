#pragma once

// cftool -v: the engine's log copied to standard error, an entry said
// again later only counted, the counts printed when the command ends.
namespace cftool {

void StartLogEcho(bool verbose);
// Commands that catch the log for a while hand it back with this.
void RestoreLogSink();
void FinishLogEcho();
// Whether -v was given: commands name more of what they do.
bool IsVerbose();

} // namespace cftool
