#include "script/source/script_state.h"

#include "basic/source/replay_log.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "script/source/script_resource.h"
#include "script/source/script_server.h"

#include "basic/source/win32/text_helpers.h"

#include <algorithm>
#include <cstdio>

namespace {

// The registry key under which a Lua state keeps its cScriptState: its
// address is the key, the value is never read or written.
char gStateKey;

// Lua steps between two calls of the count hook.
constexpr int kStepsPerHook = 10000;

// Everything a protected call needs travels in plain records: a Lua error
// inside lua_cpcall longjmps back to the caller, past these frames.
struct cCallRecord {
    cScriptState* state;
    const char* function;
    int status; // of the inner lua_pcall
    bool called;
};

struct cBindRecord {
    cScriptState* state;
    const char* text;
    cScriptBinding* binding;
    cLuaFunction function;
};

const char* ErrorText(lua_State* lua)
{
    const char* text = lua_tostring(lua, -1);
    return text ? text : "(error object is not a string)";
}

// Scripts are always source. Lua reads a chunk that starts with the first
// byte of its bytecode signature (ESC "Lua") as bytecode, which it does not
// verify: such a chunk is refused with the message on the stack, as a
// compile error would leave it.
int LoadSourceChunk(lua_State* lua, const char* data, size_t size, const std::string& chunk)
{
    const std::string_view text = ScriptSourceText(std::string_view(data ? data : "", data ? size : 0));
    data = text.data();
    size = text.size();
    if (size > 0 && data[0] == LUA_SIGNATURE[0]) {
        lua_pushliteral(lua, "precompiled chunk refused");
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(lua, data, size, chunk.c_str());
}

// True when the first line of the message holds "SOURCE:LINE:", as Lua
// writes the place of an error it knows the line of.
bool HasPlace(const char* text)
{
    for (const char* at = text; *at && *at != '\n'; ++at) {
        if (*at != ':')
            continue;
        const char* digits = at + 1;
        while (*digits >= '0' && *digits <= '9')
            ++digits;
        if (digits > at + 1 && *digits == ':')
            return true;
    }
    return false;
}

// The message handler of a run or a Call. Some errors carry no place: Lua
// raises them inside a C function (a yield out of a handler that is no
// coroutine), or the value thrown is no text. They get the line of the
// script that was running, so the log still says where. No C++ object
// lives here: an error in this handler longjmps out.
int AddErrorPlace(lua_State* lua)
{
    const char* text = lua_tostring(lua, 1);
    if (text && HasPlace(text))
        return 1;
    lua_Debug where{};
    if (FindScriptLine(lua, &where))
        lua_pushfstring(lua, "%s:%d: %s", where.short_src, where.currentline,
                        text ? text
                             : lua_pushfstring(lua, "an error value of type %s, not a text", luaL_typename(lua, 1)));
    return 1;
}

cScriptState* StateOf(lua_State* lua)
{
    lua_pushlightuserdata(lua, &gStateKey);
    lua_rawget(lua, LUA_REGISTRYINDEX);
    auto* state = static_cast<cScriptState*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return state;
}

int Panic(lua_State* lua)
{
    CF_LOG_ERROR("Script panic: %s\n", ErrorText(lua));
    return 0;
}

} // namespace

void cScriptIntArg::Push(cScriptState& state) const
{
    state.PushInt(mValue);
}

void cScriptStringArg::Push(cScriptState& state) const
{
    state.PushString(mValue);
}

cScriptState::cScriptState(cNameId name, const cMemoryStream& text, const std::string& source) : mName(name)
{
    // "@file" and "=name" make Lua's messages start "file:line:".
    mChunk = source.empty() ? "=" + name.GetString() : "@" + source;
    mLua = luaL_newstate();
    if (!mLua) {
        CF_LOG_ERROR("Script['%s']: no memory for a Lua state\n", mName.GetString().c_str());
        return;
    }
    lua_atpanic(mLua, &Panic);
    lua_sethook(mLua, &CountSteps, LUA_MASKCOUNT, kStepsPerHook);
    if (lua_cpcall(mLua, &OpenLibraries, this) != 0) {
        LogScriptError(ErrorText(mLua));
        lua_settop(mLua, 0);
        return;
    }
    if (cScriptServer* server = cScriptServer::Acquire())
        server->InstallFunctions(*this);
    Run(text);
    lua_settop(mLua, 0);
}

cScriptState::~cScriptState()
{
    if (mLua)
        lua_close(mLua);
    mArgs.clear();
    mBindings.clear();
}

int cScriptState::OpenLibraries(lua_State* lua)
{
    // The state, for the count hook and `using`.
    lua_pushlightuserdata(lua, &gStateKey);
    lua_pushvalue(lua, 1);
    lua_rawset(lua, LUA_REGISTRYINDEX);
    static const luaL_Reg kLibraries[] = {
        {"", luaopen_base}, // also opens coroutine
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_OSLIBNAME, luaopen_os},
    };
    for (const luaL_Reg& library : kLibraries) {
        lua_pushcfunction(lua, library.func);
        lua_pushstring(lua, library.name);
        lua_call(lua, 1, 0);
    }
    lua_pushcclosure(lua, &cScriptState::UsingFunction, 0);
    lua_setfield(lua, LUA_GLOBALSINDEX, "using");
    return 0;
}

void cScriptState::Run(const cMemoryStream& text)
{
    const char* bytes = text.GetData();
    if (LoadSourceChunk(mLua, bytes, text.GetSize(), mChunk) != 0) {
        LogScriptError(ErrorText(mLua));
        return;
    }
    lua_pushcfunction(mLua, &AddErrorPlace);
    lua_insert(mLua, -2);
    StartCounting();
    ++mDepth;
    if (lua_pcall(mLua, 0, 0, -2) != 0)
        LogScriptError(ErrorText(mLua));
    --mDepth;
}

void cScriptState::StartCounting()
{
    if (mDepth != 0)
        return;
    mSteps = 0;
    lua_sethook(mLua, &CountSteps, LUA_MASKCOUNT, kStepsPerHook);
}

void cScriptState::CountSteps(lua_State* lua, lua_Debug*)
{
    // No C++ object with a destructor lives here: the error longjmps out.
    cScriptState* state = StateOf(lua);
    if (!state)
        return;
    // The steps since this thread's last hook (a coroutine keeps its own).
    const int every = lua_gethookcount(lua);
    state->mSteps += uint64_t(every);
    if (state->mSteps <= state->mStepLimit) {
        if (every != kStepsPerHook)
            lua_sethook(lua, &CountSteps, LUA_MASKCOUNT, kStepsPerHook);
        return;
    }
    // From here on every step stops the script again, until the run or
    // Call that started the count is over: a pcall in the script that
    // catches the error does not keep the loop going, since the very next
    // step outside it fails too.
    if (every != 1)
        lua_sethook(lua, &CountSteps, LUA_MASKCOUNT, 1);
    char message[512];
    int length = 0;
    lua_Debug where{};
    if (lua_getstack(lua, 0, &where) && lua_getinfo(lua, "Sl", &where) && where.currentline > 0)
        length = std::max(0, std::snprintf(message, sizeof message, "%s:%d: ", where.short_src, where.currentline));
    std::snprintf(message + length, sizeof message - size_t(length),
                  "ran over %llu steps without returning (an endless loop?) and was stopped",
                  static_cast<unsigned long long>(state->mStepLimit));
    lua_pushstring(lua, message);
    lua_error(lua);
}

void cScriptState::LogScriptError(const char* message) const
{
    CF_LOG_ERROR("\nScript['%s'] error: %s\n", mName.GetString().c_str(), message);
}

void cScriptState::QueueInt(int value)
{
    mArgs.push_back(std::make_unique<cScriptIntArg>(value));
}

void cScriptState::QueueString(const std::string& text)
{
    mArgs.push_back(std::make_unique<cScriptStringArg>(text));
}

void cScriptState::ClearArgs()
{
    mArgs.clear();
}

bool cScriptState::HasFunction(const std::string& name) const
{
    // A raw read: no metamethod of a script runs, so nothing can raise.
    if (!mLua || !lua_checkstack(mLua, 1))
        return false;
    lua_pushlstring(mLua, name.data(), name.size());
    lua_rawget(mLua, LUA_GLOBALSINDEX);
    const bool found = lua_type(mLua, -1) == LUA_TFUNCTION;
    lua_pop(mLua, 1);
    return found;
}

int cScriptState::CallProtected(lua_State* lua)
{
    auto* record = static_cast<cCallRecord*>(lua_touserdata(lua, 1));
    lua_pop(lua, 1);
    lua_pushcfunction(lua, &AddErrorPlace);
    const int handler = lua_gettop(lua);
    lua_getfield(lua, LUA_GLOBALSINDEX, record->function);
    if (lua_type(lua, -1) != LUA_TFUNCTION)
        return 0;
    cScriptState& state = *record->state;
    const int count = static_cast<int>(state.mArgs.size());
    if (!lua_checkstack(lua, count + 1)) {
        record->status = LUA_ERRMEM;
        state.LogScriptError("too many arguments");
        return 0;
    }
    for (const std::unique_ptr<cScriptArg>& arg : state.mArgs)
        arg->Push(state);
    // Consumed before the call: a call made from inside must not see them.
    state.mArgs.clear();
    record->called = true;
    ReplayLog::Event(ReplayLog::Kind::kCall, state.mName.GetString() + "." + record->function);
    record->status = lua_pcall(lua, count, LUA_MULTRET, handler);
    if (record->status != 0)
        state.LogScriptError(ErrorText(lua));
    return 0;
}

int cScriptState::Call(const char* name)
{
    if (!mLua || !name) {
        ClearArgs();
        return 0;
    }
    const int top = lua_gettop(mLua);
    cCallRecord record{this, name, 0, false};
    StartCounting();
    ++mDepth;
    const int outer = lua_cpcall(mLua, &CallProtected, &record);
    --mDepth;
    if (outer != 0)
        LogScriptError(ErrorText(mLua));
    lua_settop(mLua, top);
    ClearArgs();
    return outer != 0 ? outer : record.status;
}

void cScriptState::ClearStack()
{
    if (mLua)
        lua_settop(mLua, 0);
}

int cScriptState::BindProtected(lua_State* lua)
{
    auto* record = static_cast<cBindRecord*>(lua_touserdata(lua, 1));
    lua_pop(lua, 1);
    lua_pushstring(lua, record->text);
    lua_pushlightuserdata(lua, record->binding);
    auto* holder = static_cast<cScriptState**>(lua_newuserdata(lua, sizeof(cScriptState*)));
    *holder = record->state;
    lua_pushcclosure(lua, record->function, 2);
    lua_settable(lua, LUA_GLOBALSINDEX);
    return 0;
}

void cScriptState::BindFunction(const char* text, cNameId id, cLuaFunction function, void* target)
{
    if (!mLua || !text || !function)
        return;
    mBindings.push_back(cScriptBinding{this, id, target});
    cBindRecord record{this, text, &mBindings.back(), function};
    if (lua_cpcall(mLua, &BindProtected, &record) != 0) {
        LogScriptError(ErrorText(mLua));
        lua_pop(mLua, 1);
    }
}

namespace {

enum class cUsedScript { kLoaded, kMissing, kEmpty, kCompileError };

// Loads the chunk of the script resource `name` (as written, or in lower
// case as names from files are) onto the stack; after a compile error the
// message is there instead. Only protected Lua calls happen while the C++
// locals here are alive.
cUsedScript LoadUsedScript(lua_State* lua, const char* text, size_t length)
{
    const std::string name(text, length);
    cResource* found = cScriptResource::GetRegistry().Find(cNameId(name));
    if (!found)
        found = cScriptResource::GetRegistry().Find(cNameId(LowerCase(name)));
    if (!found || !found->GetAccessor())
        return cUsedScript::kMissing;
    cMemoryStream bytes;
    if (!found->GetAccessor()->CopyTo(bytes))
        return cUsedScript::kEmpty;
    // Its messages name its file, as those of the script using it do.
    const std::string chunk = "@" + found->GetFileOr(name + ".lua");
    const char* data = bytes.GetData();
    if (LoadSourceChunk(lua, data, bytes.GetSize(), chunk) != 0)
        return cUsedScript::kCompileError;
    return cUsedScript::kLoaded;
}

// Logs "WHERE: using: WHAT" for the script line calling `using`.
void LogUsingError(lua_State* lua, cScriptState* state, const char* what)
{
    luaL_where(lua, 1);
    lua_pushstring(lua, "using: ");
    lua_pushstring(lua, what);
    lua_concat(lua, 3);
    if (state)
        state->LogScriptError(ErrorText(lua));
    lua_pop(lua, 1);
}

} // namespace

int cScriptState::UsingFunction(lua_State* lua)
{
    cScriptState* state = StateOf(lua);
    // A missing or non-string name is no script: no results.
    if (lua_type(lua, 1) != LUA_TSTRING) {
        LogUsingError(lua, state, "the name of a script, as text, is missing");
        return 0;
    }
    size_t length = 0;
    const char* text = lua_tolstring(lua, 1, &length);
    const int top = lua_gettop(lua);
    switch (LoadUsedScript(lua, text, length)) {
    case cUsedScript::kMissing:
        lua_pushfstring(lua, "no script '%s'", text);
        LogUsingError(lua, state, lua_tostring(lua, -1));
        lua_pop(lua, 1);
        return 0;
    case cUsedScript::kEmpty: return 0;
    case cUsedScript::kCompileError:
        if (state)
            state->LogScriptError(ErrorText(lua));
        lua_pop(lua, 1);
        return 0;
    case cUsedScript::kLoaded: break;
    }
    // A run-time error is logged, and its message is the one result.
    if (lua_pcall(lua, 0, LUA_MULTRET, 0) != 0 && state)
        state->LogScriptError(ErrorText(lua));
    return lua_gettop(lua) - top;
}
