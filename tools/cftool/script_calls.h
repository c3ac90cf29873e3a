#pragma once
// What cftool check reads in a script's text: the literal arguments of the
// game's functions it calls, and the functions it defines. Only what is
// written as a literal is checked; names built at run time are not.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace cftool {

// What a literal argument of a game or location script function names.
enum class cArgKind {
    kObject,
    kResource,
    kParticle,
    kTooltip,
    kTask,
    kItem,
    kText,
    kPanelText,
    kDialogue,
    kHandler,
    kFunction
};

struct cArgRule {
    const char* function;
    int first; // the first argument (from 1) the rule covers
    bool rest; // and every one after it
    cArgKind kind;
};

// A literal argument a rule covers, in a call written on one line: the
// call's arguments (a literal's text, "" for anything else) and which one.
struct cScriptCall {
    const cArgRule* rule;
    std::vector<std::string> args;
    size_t index; // from 0
};

std::vector<cScriptCall> FindLiteralArguments(const std::string& line);

// The arguments of a call from just after its "(": each a quoted literal's
// text, or "" for anything else; `closed` tells whether its ")" was found.
std::vector<std::string> LiteralArguments(const std::string& text, size_t at, bool& closed);

// The functions a script defines: "function NAME(" and "NAME = function".
std::set<std::string> DefinedFunctions(const std::string& text);

} // namespace cftool
