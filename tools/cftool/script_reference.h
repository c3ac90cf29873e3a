#pragma once
// The content author's reference of the script functions: one entry per
// function the game binds, keyed by its name. "cftool lua --reference"
// prints it in binding order and refuses to when a bound function has no
// entry or an entry names no bound function, so the page cannot drift from
// the binding tables.

#include <string>
#include <vector>

namespace cftool {

struct cScriptReferenceEntry {
    const char* name;
    const char* arguments; // in order; "loc" is the location id a location script is called with
    const char* result;    // what the function gives back, or "none"
    const char* effect;
};

const std::vector<cScriptReferenceEntry>& ScriptReference();

// The names the game binds, in binding order; `log` is the script server's.
std::vector<std::string> BoundScriptNames();

} // namespace cftool
