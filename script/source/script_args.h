#pragma once

#include "script/source/script_state.h"

#include <string>

// The call frame a bound script function receives: the calling script state
// and the number of results pushed so far. The getters read arguments by
// position (1 = first); the pushers push one result each and count it, so
// the script receives exactly what was pushed. Pushing through the state
// directly does not count.
struct cScriptArgs {
    cScriptState* state = nullptr;
    int results = 0;
    int pushed = 0; // by the pushers below; results beyond it are checked against the stack

    int GetCount() const { return state->GetCount(); }
    std::string GetString(int index) const { return state->GetString(index); }
    int GetInt(int index) const { return state->GetInt(index); }
    float GetFloat(int index) const { return state->GetFloat(index); }
    double GetDouble(int index) const { return state->GetDouble(index); }
    bool GetBool(int index) const { return state->GetBool(index); }

    void PushBool(bool value) { Count(state->PushBool(value)); }
    void PushInt(int value) { Count(state->PushInt(value)); }
    void PushFloat(float value) { Count(state->PushFloat(value)); }
    void PushDouble(double value) { Count(state->PushDouble(value)); }
    void PushString(const std::string& text) { Count(state->PushString(text)); }
    void PushString(const char* text) { Count(state->PushString(text)); }

private:
    void Count(bool done)
    {
        results += done;
        pushed += done;
    }
};
