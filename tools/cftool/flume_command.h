#pragma once

// The sub-verbs of "cftool flume".
namespace cftool {

int RunFlumeList(int argc, char** argv);
int RunFlumeProbe(int argc, char** argv);
int RunFlumeWrite(int argc, char** argv);
// Flume_Init, with the library's own line kept off the standard output.
bool InitFlume();

} // namespace cftool
