#pragma once
// The command line as one text, the way the game's option splitter reads it.
#include <string>

namespace platform {

// argv[1..] joined by single blanks; empty without arguments.
std::string JoinCommandLine(int argc, const char* const* argv);

} // namespace platform
