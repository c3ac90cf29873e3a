#pragma once

#include "basic/source/name_table.h"

#include <lua.hpp>

#include <deque>
#include <memory>
#include <string>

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

// One Lua 5.1 state per script resource: base (with coroutine), math, string,
// table and os opened; `using`, and every function of the script server bound
// as a global closure. The script's text runs once when the state is made.
//
// Lua errors unwind with longjmp. Every Lua call that can raise one runs
// protected (lua_pcall / lua_cpcall), and no C++ object with a destructor
// lives in a frame that an unprotected error could cross.
class cScriptState {
public:
    cScriptState(cNameId name, const cMemoryStream& text);
    ~cScriptState();
    cScriptState(const cScriptState&) = delete;
    cScriptState& operator=(const cScriptState&) = delete;

    cNameId GetName() const { return mName; }
    lua_State* GetLuaState() const { return mLua; }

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

    // Argument getters of bound functions; index 1 is the first argument.
    // Inline: bound functions call them on every call from a script.
    int GetCount() const { return mLua ? lua_gettop(mLua) : 0; }
    // False for nil and false only; the number 0 is true.
    bool GetBool(int index) const { return mLua && lua_toboolean(mLua, index) != 0; }
    // 0 for a non-number; scripts see 32 bits.
    int GetInt(int index) const { return mLua ? static_cast<int>(lua_tointeger(mLua, index)) : 0; }
    float GetFloat(int index) const { return static_cast<float>(GetDouble(index)); }
    double GetDouble(int index) const { return mLua ? lua_tonumber(mLua, index) : 0.0; }
    // Numbers as text, any other value "".
    std::string GetString(int index) const;

    // Result pushers. PushBool pushes the number 1 or 0. False when the
    // stack could not grow (nothing pushed).
    bool PushBool(bool value) { return PushInt(value ? 1 : 0); }
    bool PushInt(int value)
    {
        if (!HasRoom())
            return false;
        lua_pushinteger(mLua, value);
        return true;
    }
    bool PushFloat(float value) { return PushDouble(value); }
    bool PushDouble(double value)
    {
        if (!HasRoom())
            return false;
        lua_pushnumber(mLua, value);
        return true;
    }
    bool PushString(const std::string& text);
    bool PushString(const char* text);

    void ClearStack();

    // Creates the global closure `text` over `function`, with this state's
    // binding record and a userdata holding the state as its upvalues.
    void BindFunction(const char* text, cNameId id, cLuaFunction function, void* target = nullptr);

    // The script function `using`: runs another script resource's text in
    // the calling state and returns what that chunk returns.
    static int UsingFunction(lua_State* lua);

private:
    bool HasRoom() const { return mLua && lua_checkstack(mLua, 1) != 0; }
    static int OpenLibraries(lua_State* lua);
    static int CallProtected(lua_State* lua);
    static int BindProtected(lua_State* lua);
    void Run(const cMemoryStream& text);
    void LogScriptError(const char* message) const;

    cNameId mName;
    lua_State* mLua = nullptr;
    std::deque<cScriptBinding> mBindings; // deque: push_back keeps addresses
    std::deque<std::unique_ptr<cScriptArg>> mArgs;
};
