// cftool check's reading of a script's compiled code: the text compiled as
// the game compiles it, then the chunk Lua writes for it read back for the
// globals and calls it uses; and the bytes read as such a chunk themselves.
#include "tests/fuzz/fuzz_support.h"

// The readers are built into cftool alone; the target builds them itself.
#include "tools/cftool/script_uses.cpp"

#include <string>

void FuzzOne(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    cftool::cScriptUses uses;
    std::string error;
    cftool::ReadScriptUses(text, "@fuzz.lua", uses, error);
    cftool::cScriptUses raw;
    cftool::ReadCompiledUses(text, raw);
}
