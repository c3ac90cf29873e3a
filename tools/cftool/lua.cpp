#include "basic/source/win32/log.h"
#include "game_scene/source/resource_kinds.h"
#include "resource_man/source/resource_handle.h"
#include "basic/source/win32/text_helpers.h"
#include "resource_man/source/resource_manager.h"
#include "script/source/script_resource.h"
#include "script/source/script_server.h"
#include "script/source/script_state.h"
#include "tools/cftool/command.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void PrintEntry(const std::string& entry)
{
    std::fwrite(entry.data(), 1, entry.size(), stdout);
    std::fflush(stdout);
}

// A whole decimal 32-bit integer, or nothing.
bool ParseInt(const char* text, int& value)
{
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

// Opens FOLDER (or a pack), makes the state of SCRIPT (which runs it) and optionally
// calls FUNCTION with the arguments queued as integers or texts. The log
// goes to stdout.
int RunLua(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: cftool lua FOLDER SCRIPT [FUNCTION ARGS...]\n");
        return 2;
    }
    SetLogSink(MakePlainFunctor<void(const std::string&)>(&PrintEntry));
    RegisterResourceKinds();
    cResourceManager::Acquire()->AddContainer(argv[0]);

    // Resource names from files are lower case.
    std::string name = argv[1];
    cResourceHandle<cScriptResource> script(name.c_str());
    if (!script) {
        script.Assign(LowerCase(name));
    }
    int result = 0;
    if (!script || !script->GetState()) {
        std::fprintf(stderr, "cftool lua: no script %s in %s\n", argv[1], argv[0]);
        result = 1;
    } else if (argc > 2) {
        cScriptState& state = *script->GetState();
        for (int i = 3; i < argc; ++i) {
            int value = 0;
            if (ParseInt(argv[i], value))
                state.QueueInt(value);
            else
                state.QueueString(argv[i]);
        }
        result = state.Call(argv[2]) == 0 ? 0 : 1;
    }
    script.Reset();
    std::fflush(stdout);
    SetLogSink(cFunctorRef());
    return result;
}

cftool::Registrar reg{{"lua", "FOLDER SCRIPT [FUNCTION ARGS...]", "runs a script of FOLDER, optionally calls FUNCTION",
                       &RunLua}};

} // namespace
