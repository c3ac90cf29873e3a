#pragma once

#include "script/source/script_state.h"

#include <string>

// The call frame a bound script function receives: the calling script
// state, the Lua stack of the call and the number of results pushed so far.
// The getters read arguments by position (1 = first); the pushers push one
// result each and count it, so the script receives exactly what was pushed.
// Results pushed another way are counted by adding to `results`.
struct cScriptArgs {
    cScriptState* state = nullptr;
    int results = 0;
    int pushed = 0;           // by the pushers below; results beyond it are checked against the stack
    lua_State* lua = nullptr; // the stack of the call: the state's, or a coroutine's
    cNameId function;         // the bound function, named only in messages (its text takes a lock)

    // The bound function's name, for messages.
    const char* FunctionName() const { return function.IsValid() ? function.GetString().c_str() : ""; }

    int GetCount() const { return Stack().GetCount(); }
    std::string GetString(int index) const { return Stack().GetString(index); }
    int GetInt(int index) const { return Stack().GetInt(index); }
    float GetFloat(int index) const { return Stack().GetFloat(index); }
    double GetDouble(int index) const { return Stack().GetDouble(index); }
    bool GetBool(int index) const { return Stack().GetBool(index); }
    // A number, or a text Lua reads as one: for arguments that may be
    // either a number or a name.
    bool IsNumber(int index) const { return Stack().IsNumber(index); }
    // For a function that reads a number there: a text that is none ("one"
    // for 1), which the getters read as 0, is logged with the function, the
    // argument and the script line. An absent argument says nothing.
    void CheckNumber(int index) const
    {
        if (Stack().IsTextNotNumber(index))
            ReportNotNumber(index);
    }

    void PushBool(bool value) { Count(Stack().PushBool(value)); }
    void PushInt(int value) { Count(Stack().PushInt(value)); }
    void PushFloat(float value) { Count(Stack().PushFloat(value)); }
    void PushDouble(double value) { Count(Stack().PushDouble(value)); }
    void PushString(const std::string& text) { Count(Stack().PushString(text)); }
    void PushString(const char* text) { Count(Stack().PushString(text)); }

private:
    cLuaStack Stack() const { return cLuaStack(lua ? lua : state->GetLuaState()); }
    void ReportNotNumber(int index) const;
    void Count(bool done)
    {
        results += done;
        pushed += done;
    }
};
