#pragma once
// The arguments a bound script function reads, as the reference page
// (cftool lua --reference) writes them, and what cftool check makes of the
// literals a script passes: a text where a number is read becomes 0, the
// text "false" is true, an argument past the last one read is lost.

#include <string>
#include <vector>

#include "tools/cftool/script_uses.h"

namespace cftool {

struct cScriptParameter {
    enum class cKind { kAny, kLoc, kLocOrText, kText, kInteger, kNumber, kBool };
    std::string name;
    cKind kind = cKind::kAny;
    bool optional = false;
    bool repeats = false; // "any number": this one again and again
};

struct cScriptSignature {
    std::vector<cScriptParameter> parameters;
    bool open = false; // more follow that the page does not name one by one
};

// The signature of a bound function from its reference entry; false when
// the reference has no entry of that name.
bool SignatureOf(const std::string& function, cScriptSignature& signature);

// What is wrong with the literals and the count of a call: one line each.
std::vector<std::string> CheckCallArguments(const cScriptSignature& signature, const cGlobalCall& call);

} // namespace cftool
