#pragma once
// cftool check's look at what each script's compiled code uses: globals
// that nothing defines (a misspelt function or variable), literal
// arguments the bound functions read as something else, too many or too
// few of them, event names the game never raises, and locations and
// close-ups without their script.

#include <map>
#include <string>
#include <vector>

#include "tools/cftool/script_uses.h"

namespace cftool {

struct cScriptFile {
    std::string path;
    cScriptUses uses;
};

struct cScriptProblem {
    std::string path;
    int line;
    std::string what;
};

// The events the game raises, by the names its code raises them with.
const std::vector<std::string>& GameEventNames();

// The scripts by the lower-case name the game loads them by.
std::vector<cScriptProblem> CheckScriptUses(const std::map<std::string, cScriptFile>& scripts);

} // namespace cftool
