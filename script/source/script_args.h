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

    int GetCount() const { return state->GetCount(); }
    std::string GetString(int index) const { return state->GetString(index); }
    int GetInt(int index) const { return state->GetInt(index); }
    float GetFloat(int index) const { return state->GetFloat(index); }
    double GetDouble(int index) const { return state->GetDouble(index); }
    bool GetBool(int index) const { return state->GetBool(index); }

    void PushBool(bool value) { results += state->PushBool(value); }
    void PushInt(int value) { results += state->PushInt(value); }
    void PushFloat(float value) { results += state->PushFloat(value); }
    void PushDouble(double value) { results += state->PushDouble(value); }
    void PushString(const std::string& text) { results += state->PushString(text); }
    void PushString(const char* text) { results += state->PushString(text); }
};
