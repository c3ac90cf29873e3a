// A bound function called 1,000,000 times from Lua, beside a bare
// lua_CFunction doing the same work.
#include "basic/source/win32/memory_stream.h"
#include "script/source/script_args.h"
#include "script/source/script_server.h"
#include "script/source/script_state.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <cstring>

namespace {

// Two Lua loops that differ only in the function they call are timed in turn in one script state.
// The engine's function is registered with the script server before that state is created, the
// bare one directly in its Lua state afterwards. The cost of the loop itself is in both times,
// which pulls the ratio towards 1.
constexpr int kCalls = 1000000;

void BoundAdd(cScriptArgs* frame)
{
    frame->PushInt(frame->GetInt(1) + frame->GetInt(2));
}

int BareAdd(lua_State* lua)
{
    lua_pushinteger(lua, int(lua_tointeger(lua, 1)) + int(lua_tointeger(lua, 2)));
    // Tells Lua that one value on the stack is the result.
    return 1;
}

// The functions are globals looked up when the loops run, so bare_add may be registered after the
// script is loaded. Storing the sum in total gives the calls a visible result.
const char kScript[] = "function bound_loop(n) local s = 0 for i = 1, n do s = s + bound_add(i, 2) end total = s end\n"
                       "function bare_loop(n) local s = 0 for i = 1, n do s = s + bare_add(i, 2) end total = s end\n";

double TimeCall(cScriptState& state, const char* function)
{
    const auto start = std::chrono::steady_clock::now();
    // The queued number becomes the loop's parameter n.
    state.QueueInt(kCalls);
    state.Call(function);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BoundFunctionCalls(benchmark::State& state)
{
    cScriptServer::GetInstance()->RegisterFunction("bound_add",
                                                   MakePlainFunctor<cScriptServer::BoundFunction>(&BoundAdd));
    cMemoryStream text;
    text.Write(kScript, uint32_t(std::strlen(kScript)));
    cScriptState script(cNameId("bench"), text);
    lua_register(script.GetLuaState(), "bare_add", &BareAdd);
    double boundTime = 0, bareTime = 0;
    for (auto _ : state) {
        boundTime += TimeCall(script, "bound_loop");
        bareTime += TimeCall(script, "bare_loop");
    }
    // Seconds to nanoseconds per call: 0.05 s for one iteration's 1,000,000 calls is 50 ns.
    state.counters["bound_ns_per_call"] = boundTime * 1e9 / (double(kCalls) * double(state.iterations()));
    state.counters["bare_ns_per_call"] = bareTime * 1e9 / (double(kCalls) * double(state.iterations()));
    // Time of the bound calls over the bare ones (aim: at most 1.5).
    state.counters["ratio"] = boundTime / bareTime;
}
BENCHMARK(BM_BoundFunctionCalls)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
