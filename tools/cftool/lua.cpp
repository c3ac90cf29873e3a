// cftool lua FOLDER_OR_PACK SCRIPT [FUNCTION ARGS...]: runs a script of the
// content the way the game loads it, with the game's script functions bound
// as recorders: no game runs here, so each call is printed as name(args) and
// gives the script nothing back. What the script logs is printed too; the
// engine's own log stays in log.txt.
#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "resource_man/source/resource_handle.h"
#include "script/source/script_args.h"
#include "script/source/script_resource.h"
#include "script/source/script_server.h"
#include "script/source/script_state.h"
#include "sources/script/script_bindings.h"
#include "tools/cftool/command.h"
#include "tools/cftool/log_echo.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/script_reference.h"

#include <lua.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A Lua value as the script would write it.
std::string FormatValue(lua_State* lua, int index)
{
    switch (lua_type(lua, index)) {
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(lua, index) ? "true" : "false";
    case LUA_TNUMBER: {
        const double value = lua_tonumber(lua, index);
        char text[64];
        if (value == std::floor(value) && std::fabs(value) < 1e15)
            std::snprintf(text, sizeof text, "%.0f", value);
        else
            std::snprintf(text, sizeof text, "%.14g", value);
        return text;
    }
    case LUA_TSTRING: {
        size_t size = 0;
        const char* bytes = lua_tolstring(lua, index, &size);
        std::string quoted = "\"";
        for (size_t i = 0; i < size; ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == '"' || c == '\\') {
                quoted += '\\';
                quoted += char(c);
            } else if (c == '\n') {
                quoted += "\\n";
            } else if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%u", unsigned(c));
                quoted += escape;
            } else {
                quoted += char(c);
            }
        }
        return quoted + "\"";
    }
    default: return lua_typename(lua, lua_type(lua, index));
    }
}

void RecordCall(const cScriptFunction* row, cScriptArgs* args)
{
    lua_State* lua = args->lua ? args->lua : args->state->GetLuaState();
    std::string line = std::string(row->name) + "(";
    for (int i = 1; i <= args->GetCount(); ++i)
        line += (i > 1 ? ", " : "") + FormatValue(lua, i);
    line += ")\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// The script function `log`: the texts as they are, on standard output.
void PrintLog(cScriptArgs* args)
{
    for (int i = 1; i <= args->GetCount(); ++i)
        std::fputs(args->GetString(i).c_str(), stdout);
}

void BindRecorders(const std::vector<cScriptFunction>& rows)
{
    for (const cScriptFunction& row : rows)
        cScriptServer::GetInstance()->RegisterFunction(
            row.name, MakeContextFunctor<cScriptServer::BoundFunction>(&RecordCall, &row));
}

// Script errors, from loading the text or from a call, counted and shown
// without the engine's decoration.
void ReportScriptError(int* errors, const std::string& entry)
{
    const size_t at = entry.find("Script['");
    if (at == std::string::npos)
        return;
    ++*errors;
    std::string message = entry.substr(at);
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    std::fflush(stdout);
    std::fprintf(stderr, "cftool lua: %s\n", message.c_str());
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

bool HasFunction(cScriptState& state, const char* name)
{
    lua_State* lua = state.GetLuaState();
    if (!lua)
        return false;
    lua_getfield(lua, LUA_GLOBALSINDEX, name);
    const bool found = lua_type(lua, -1) == LUA_TFUNCTION;
    lua_pop(lua, 1);
    return found;
}

int RunScript(const char* folder, const std::string& name, int argc, char** argv, const int& errors)
{
    // Resource names from files are lower case.
    cResourceHandle<cScriptResource> script(name.c_str());
    if (!script)
        script.Assign(LowerCase(name));
    if (!script || !script->GetState()) {
        std::fprintf(stderr, "cftool lua: no script %s in %s\n", name.c_str(), folder);
        return 1;
    }
    // A script that did not compile has no functions: its error says it all.
    if (argc == 0 || errors)
        return 0;
    cScriptState& state = *script->GetState();
    if (!HasFunction(state, argv[0])) {
        std::fprintf(stderr, "cftool lua: script %s has no function %s\n", name.c_str(), argv[0]);
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        int value = 0;
        if (ParseInt(argv[i], value))
            state.QueueInt(value);
        else
            state.QueueString(argv[i]);
    }
    return state.Call(argv[0]) == 0 ? 0 : 1;
}

// The reference page, from the binding tables and the entries written for
// them; nothing but the mismatches when the two differ.
int PrintReference()
{
    std::map<std::string, const cftool::cScriptReferenceEntry*> entries;
    int problems = 0;
    for (const cftool::cScriptReferenceEntry& entry : cftool::ScriptReference())
        if (!entries.emplace(entry.name, &entry).second) {
            std::fprintf(stderr, "cftool lua: the reference holds '%s' twice\n", entry.name);
            ++problems;
        }
    const std::vector<std::string> bound = cftool::BoundScriptNames();
    for (const std::string& name : bound)
        if (!entries.count(name)) {
            std::fprintf(stderr,
                         "cftool lua: the script function '%s' has no entry in the reference "
                         "(tools/cftool/script_reference.cpp)\n",
                         name.c_str());
            ++problems;
        }
    for (const auto& [name, entry] : entries)
        if (std::find(bound.begin(), bound.end(), name) == bound.end()) {
            std::fprintf(stderr, "cftool lua: the reference names '%s', which the game does not bind\n", name.c_str());
            ++problems;
        }
    if (problems)
        return 1;
    std::printf("# Script functions\n\n"
                "Written by `cftool lua --reference` from the game's binding tables and the\n"
                "descriptions in `tools/cftool/script_reference.cpp`; do not edit.\n\n"
                "Arguments are read by position. text: anything else reads as \"\"; integer and\n"
                "number: anything else reads as 0; bool: nil, false and a missing argument are\n"
                "false. `loc` is the location id a location's script functions are called with\n"
                "(`onLoadLocation(loc)`). A missing argument reads as the empty value of its\n"
                "kind, and a function whose object is missing does nothing. Answers \"1 or 0\"\n"
                "are numbers, and 0 is true in Lua: compare them with 1. Text keys are written\n"
                "`CHAPTER\\SECTION\\KEY` as in the text tables.\n\n"
                "| function | arguments | result | what it does |\n|---|---|---|---|\n");
    for (const std::string& name : bound) {
        const cftool::cScriptReferenceEntry& entry = *entries[name];
        std::printf("| `%s` | %s | %s | %s |\n", entry.name, *entry.arguments ? entry.arguments : "none", entry.result,
                    entry.effect);
    }
    return 0;
}

// Numbers among the arguments are passed as integers, the rest as texts.
int RunLua(int argc, char** argv)
{
    if (argc == 1 && std::string(argv[0]) == "--reference")
        return PrintReference();
    if (argc == 1 && std::string(argv[0]) == "--list") {
        // The binding tables themselves: what this list shows is what the
        // game binds.
        for (const auto* rows : {&GameScriptFunctions(), &LocationScriptFunctions()})
            for (const cScriptFunction& row : *rows)
                std::printf("%s\n", row.name);
        std::printf("log\n");
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: cftool lua FOLDER_OR_PACK SCRIPT [FUNCTION ARGS...]\n");
        return 2;
    }
    if (!cftool::OpenContent("lua", argv[0]))
        return 1;
    // Before the script's state is made: it binds what is registered then.
    BindRecorders(GameScriptFunctions());
    BindRecorders(LocationScriptFunctions());
    cScriptServer::GetInstance()->RegisterFunction("log", MakePlainFunctor<cScriptServer::BoundFunction>(&PrintLog));

    int errors = 0;
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&ReportScriptError, &errors));
    int result = RunScript(argv[0], argv[1], argc - 2, argv + 2, errors);
    cftool::RestoreLogSink();
    std::fflush(stdout);
    return errors ? 1 : result;
}

cftool::Registrar gLua{{"lua", "FOLDER_OR_PACK SCRIPT [FUNCTION ARGS...]",
                        "runs a script, optionally calls FUNCTION; prints each game function it calls "
                        "(lua --list: the names of the script functions the game binds; lua --reference: each with its "
                        "arguments and result)",
                        &RunLua}};

} // namespace
