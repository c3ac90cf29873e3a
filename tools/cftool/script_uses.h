#pragma once
// What cftool check reads in a script's compiled code: every global it
// reads or sets, and every call of a global function with what its
// arguments are where the code loads them as literals. The compiled code
// knows what the text only hints at (a name inside a string or a comment
// is no use of it, a call spread over lines is one call).

#include <string>
#include <vector>

namespace cftool {

// One argument of a call, as far as the compiled code shows it: kOther for
// anything not written as a literal.
struct cCallArgument {
    enum class cKind { kOther, kNil, kBool, kNumber, kText };
    cKind kind = cKind::kOther;
    std::string text; // kText: the text; kNumber: the number; kBool: true or false
};

struct cGlobalCall {
    std::string function;
    int line = 0;
    // The last argument is a call or "...": more may follow the ones listed.
    bool open = false;
    std::vector<cCallArgument> args;
};

struct cGlobalUse {
    std::string name;
    int line = 0;
    bool set = false;
};

struct cScriptUses {
    std::vector<cGlobalUse> globals;
    std::vector<cGlobalCall> calls;
};

// Compiles the script's text as the game does and reads its code; false
// with Lua's message ("NAME:LINE: what") when it does not compile.
bool ReadScriptUses(const std::string& text, const std::string& chunkName, cScriptUses& uses, std::string& error);

// Reads a compiled Lua 5.1 chunk as lua_dump writes it on this machine;
// false when the bytes are no such chunk.
bool ReadCompiledUses(const std::string& bytes, cScriptUses& uses);

} // namespace cftool
