#pragma once

#include "basic/source/name_table.h"

#include "script/source/lua_stack.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

class cMemoryStream;
class cScriptState;

using cLuaFunction = lua_CFunction;

// One bound function of one script state. Its address is the first upvalue
// of the function's closure, so the state keeps it at a fixed address.
struct cScriptBinding {
    cScriptState* state;
    cNameId name;
    void* target; // what the binder keeps for the name (the server's table slot)
};

// An argument queued for the next cScriptState::Call.
class cScriptArg {
public:
    virtual ~cScriptArg() = default;
    virtual void Push(cScriptState& state) const = 0;
};

class cScriptIntArg final : public cScriptArg {
public:
    explicit cScriptIntArg(int value) : mValue(value) {}
    void Push(cScriptState& state) const override;

private:
    int mValue;
};

class cScriptStringArg final : public cScriptArg {
public:
    explicit cScriptStringArg(std::string value) : mValue(std::move(value)) {}
    void Push(cScriptState& state) const override;

private:
    std::string mValue;
};

// A script's text as Lua reads it: without the UTF-8 byte-order mark an
// editor may put before it, which Lua would take for a stray symbol.
inline std::string_view ScriptSourceText(std::string_view text)
{
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

// One Lua 5.1 state per script resource: base (with coroutine), math, string,
// table and os opened; `using`, and every function of the script server bound
// as a global closure. The script's text runs once when the state is made.
//
// A run of the text or a Call, with all that it calls, may take a bounded
// number of Lua steps (VM instructions): a script that loops for ever is
// stopped with a script error where it is, and the game goes on.
//
// Lua errors unwind with longjmp. Every Lua call that can raise one runs
// protected (lua_pcall / lua_cpcall), and no C++ object with a destructor
// lives in a frame that an unprotected error could cross.
class cScriptState {
public:
    // The source names the text in Lua's messages (the script's file); the
    // script's name when empty.
    cScriptState(cNameId name, const cMemoryStream& text, const std::string& source = std::string());
    ~cScriptState();
    cScriptState(const cScriptState&) = delete;
    cScriptState& operator=(const cScriptState&) = delete;

    cNameId GetName() const { return mName; }
    lua_State* GetLuaState() const { return mLua; }
    // A global function of that name is defined (the text has run by then).
    bool HasFunction(const std::string& name) const;

    // Arguments for the next Call, in queue order.
    void QueueInt(int value);
    void QueueString(const std::string& text);
    void ClearArgs();

    // Calls the global function `name` with the queued arguments (which are
    // consumed either way). 0 on success and when no such function exists;
    // the Lua error code after a logged script error. The stack top is
    // restored afterwards, results and error messages included.
    int Call(const char* name);
    int Call(const std::string& name) { return Call(name.c_str()); }

    // Argument getters and result pushers on the state's own stack; index 1
    // is the first argument. PushBool pushes the number 1 or 0. Bound
    // functions use those of their cScriptArgs, which work on the stack of
    // the call (a coroutine's, when called from one).
    int GetCount() const { return Stack().GetCount(); }
    bool GetBool(int index) const { return Stack().GetBool(index); }
    int GetInt(int index) const { return Stack().GetInt(index); }
    float GetFloat(int index) const { return Stack().GetFloat(index); }
    double GetDouble(int index) const { return Stack().GetDouble(index); }
    std::string GetString(int index) const { return Stack().GetString(index); }
    bool PushBool(bool value) { return Stack().PushBool(value); }
    bool PushInt(int value) { return Stack().PushInt(value); }
    bool PushFloat(float value) { return Stack().PushFloat(value); }
    bool PushDouble(double value) { return Stack().PushDouble(value); }
    bool PushString(const std::string& text) { return Stack().PushString(text); }
    bool PushString(const char* text) { return Stack().PushString(text); }

    void ClearStack();

    // Logs "Script['NAME'] error: MESSAGE" as an error entry.
    void LogScriptError(const char* message) const;

    // The steps one run of the text or one Call from the program may take
    // (what it calls included) before it is stopped as an endless loop:
    // hundreds of times what a game's script does in one.
    static constexpr uint64_t kDefaultStepLimit = 100'000'000;
    void SetStepLimit(uint64_t steps) { mStepLimit = steps; }

    // Creates the global closure `text` over `function`, with this state's
    // binding record and a userdata holding the state as its upvalues.
    void BindFunction(const char* text, cNameId id, cLuaFunction function, void* target = nullptr);

    // The script function `using`: runs another script resource's text in
    // the calling state and returns what that chunk returns. A name that is
    // no script, a text that does not compile and one that raises an error
    // are logged as the calling state's script errors; the error's message
    // is then the one result.
    static int UsingFunction(lua_State* lua);

private:
    cLuaStack Stack() const { return cLuaStack(mLua); }
    static int OpenLibraries(lua_State* lua);
    static int CallProtected(lua_State* lua);
    static int BindProtected(lua_State* lua);
    // The count hook: stops the running script once it is over its steps.
    static void CountSteps(lua_State* lua, lua_Debug* where);
    // Counting starts afresh for a run or Call that is not inside another.
    void StartCounting();
    void Run(const cMemoryStream& text);

    cNameId mName;
    std::string mChunk; // Lua's name of the text
    lua_State* mLua = nullptr;
    std::deque<cScriptBinding> mBindings; // deque: push_back keeps addresses
    std::deque<std::unique_ptr<cScriptArg>> mArgs;
    uint64_t mStepLimit = kDefaultStepLimit;
    uint64_t mSteps = 0; // counted since the outermost run or Call started
    int mDepth = 0;      // runs and Calls under way
};
