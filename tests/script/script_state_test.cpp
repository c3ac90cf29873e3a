/*
 * Runs small Lua texts in real script states and checks what reaches C++ and the log. The fixture
 * binds plain C++ functions to Lua names on the shared script server, and a state built afterwards
 * can call them. Control goes from a test through Call into Lua, then back into a bound function
 * such as Take, which leaves its findings in the global gSeen for the test to compare. Because
 * gSeen and the server outlive a single test, gSeen has to be cleared before a call and names
 * registered before the state is made. The later tests put script files in a temporary resource
 * container and run them through handles and the script function "using".
 */
#include "resource_man/source/resource_handle.h"
#include "script/source/script_args.h"
#include "script/source/script_resource.h"
#include "script/source/script_server.h"
#include "script/source/script_state.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// What the bound function "take" saw: each argument through every getter.
struct cSeen {
    // Stays -1 until "take" runs, so a call with no arguments (0) can be told from no call.
    int count = -1;
    std::vector<std::string> strings;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<float> floats;
};
// Shared by the tests in this process: Take replaces it whole, while Where adds to what is there.
cSeen gSeen;

// Script arguments count from 1 but the vectors from 0, so argument i lands at index i - 1:
// floats[3] is the fourth argument.
void Take(cScriptArgs* frame)
{
    gSeen = cSeen();
    gSeen.count = frame->GetCount();
    for (int i = 1; i <= gSeen.count; ++i) {
        gSeen.strings.push_back(frame->GetString(i));
        gSeen.ints.push_back(frame->GetInt(i));
        gSeen.bools.push_back(frame->GetBool(i));
        gSeen.floats.push_back(frame->GetFloat(i));
    }
}

// Where the script called from, as messages about its mistakes name it.
void Where(cScriptArgs*)
{
    // Appends without clearing, so one test can gather the places of several calls in order. The
    // test must clear gSeen itself first.
    gSeen.strings.push_back(cScriptServer::CallerPlace());
}

// Reads every argument as a number, as the game's functions read counts,
// ids and places.
void Count(cScriptArgs* frame)
{
    // The numbers read are dropped: what the test looks at is the log that the reading leaves
    // behind.
    for (int i = 1; i <= frame->GetCount(); ++i)
        frame->CheckNumber(i);
}

// Gives six results of mixed kinds. The script receives the two bools as the numbers 1 and 0, not
// as Lua booleans.
void Give(cScriptArgs* frame)
{
    frame->PushBool(true);
    frame->PushBool(false);
    frame->PushInt(7);
    frame->PushFloat(0.5f);
    frame->PushDouble(2.25);
    frame->PushString("s");
}

// Goes past the frame to the state beneath it, so the frame's count of results stays at zero
// although a value lies on the stack.
void Sneak(cScriptArgs* frame)
{
    frame->state->PushInt(5); // pushed, not counted: the script sees nothing
}

// The push counts one result and the assignment then overwrites that count. The script must get
// the one real value, not five.
void Liar(cScriptArgs* frame)
{
    frame->PushInt(1);
    frame->results = 5; // more than is on the stack
}

// Stands for a bound function that fails in C++. The exception has to end at the binding, as a log
// line and no results, so that the script can go on.
void Thrower(cScriptArgs*)
{
    throw std::runtime_error("bad");
}

// Calls back into the same state while the script's own call is still running, which puts a second
// call's arguments above the first's.
void Reenter(cScriptArgs* frame)
{
    frame->state->Call("inner");
}

// Tells which of the two functions below ran last: 0 for neither, 1 for the first, 2 for the
// second. A test sets it back to 0 before its call.
int gSwapped = 0;
void SwapFirst(cScriptArgs*)
{
    gSwapped = 1;
}
void SwapSecond(cScriptArgs*)
{
    gSwapped = 2;
}

// Gives a free function the functor type the server stores; F is deduced from the argument, so
// callers just pass an address.
template <class F>
cFunctorRef Bound(F* function)
{
    return MakePlainFunctor<cScriptServer::BoundFunction>(function);
}

class ScriptTest : public ::testing::Test {
protected:
    // Runs once for each suite, and so again for the derived suite, where it registers the same
    // names anew. It comes before any test makes a state, which matters because a state does not
    // get names that are first registered after it.
    static void SetUpTestSuite()
    {
        cScriptServer* server = cScriptServer::GetInstance();
        server->RegisterFunction("take", Bound(&Take));
        server->RegisterFunction("give", Bound(&Give));
        server->RegisterFunction("sneak", Bound(&Sneak));
        server->RegisterFunction("liar", Bound(&Liar));
        server->RegisterFunction("thrower", Bound(&Thrower));
        server->RegisterFunction("reenter", Bound(&Reenter));
        server->RegisterFunction("where", Bound(&Where));
        server->RegisterFunction("count", Bound(&Count));
    }

    // The text is compiled and run inside the constructor, so a test that expects an error from it
    // must start its LogCapture first. With no path given, messages place errors by the name
    // alone, as in "looping:1:". A state comes back even when its text fails.
    static std::unique_ptr<cScriptState> Make(const char* name, const std::string& text)
    {
        return std::make_unique<cScriptState>(cNameId(name), StreamOf(text));
    }
    // Clears gSeen first, so a call that does not reach "take" returns an empty list and not the
    // last call's. The result code of Call is dropped; tests that need it use Call directly.
    static std::vector<std::string> Run(cScriptState& state, const char* function)
    {
        gSeen = cSeen();
        state.Call(function);
        return gSeen.strings;
    }
};

TEST_F(ScriptTest, ArgumentGettersReadEachKindOfValue)
{
    // Eight arguments, with nil first and a number last: a nil in the list must still be counted
    // and must not shift those after it.
    auto state = Make("getters", "function t() take(nil, false, 0, 1.75, '12', 'abc', {}, -3) end");
    state->Call("t");
    ASSERT_EQ(gSeen.count, 8);
    // What has no text form here (nil, false, a table) reads as empty text, and numbers read as
    // Lua writes them.
    EXPECT_EQ(gSeen.strings, (std::vector<std::string>{"", "", "0", "1.75", "12", "abc", "", "-3"}));
    // 1.75 loses its fraction and gives 1, the text '12' converts to 12, and 'abc' and the table
    // give 0.
    EXPECT_EQ(gSeen.ints, (std::vector<int>{0, 0, 0, 1, 12, 0, 0, -3}));
    // The number 0 is true in Lua.
    EXPECT_EQ(gSeen.bools, (std::vector<bool>{false, false, true, true, true, true, true, true}));
    // Index 3 is the argument 1.75, kept whole here, and index 5 is 'abc', which reads as 0.
    EXPECT_FLOAT_EQ(gSeen.floats[3], 1.75f);
    EXPECT_FLOAT_EQ(gSeen.floats[5], 0.0f);
}

TEST_F(ScriptTest, PushedAndCountedResultsReachTheScript)
{
    // type(a) goes first to show how a pushed bool arrives. In the second function select('#',
    // ...) counts the results themselves, which tells no result from a nil one.
    auto state = Make("pushers", "function t() local a, b, c, d, e, f = give(); take(type(a), a, b, c, d, e, f) end\n"
                                 "function u() take(select('#', sneak()), select('#', liar())) end");
    EXPECT_EQ(Run(*state, "t"), (std::vector<std::string>{"number", "1", "0", "7", "0.5", "2.25", "s"}));
    // The uncounted push gives 0 results, and the claim of 5 is cut to the 1 value that was
    // pushed.
    EXPECT_EQ(Run(*state, "u"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(ScriptTest, LogWritesItsArgumentsAsOneRawText)
{
    // The two arguments are joined with no separator, prefix or line break, and a log call without
    // arguments adds nothing to the text.
    auto state = Make("logging", "function t() log('a', 1) end function none() log() end");
    LogCapture log;
    state->Call("t");
    state->Call("none");
    EXPECT_EQ(log.All(), "a1");
}

TEST_F(ScriptTest, OnlyTheChosenLibrariesAreOpen)
{
    // Comparing with nil turns each library into a true or false, so a missing one is an ordinary
    // argument and not an error.
    auto state =
        Make("libraries", "function t() take(io == nil, debug == nil, package == nil, require == nil, coroutine ~= nil,"
                          " math ~= nil, string ~= nil, table ~= nil, os ~= nil, using ~= nil) end");
    state->Call("t");
    // The length is compared too: ten comparisons must have arrived, each of them true.
    EXPECT_EQ(gSeen.bools, std::vector<bool>(10, true));
}

TEST_F(ScriptTest, ABoundFunctionKnowsTheScriptLineAndFunctionThatCalledIt)
{
    auto state = std::make_unique<cScriptState>(cNameId("hall"),
                                                StreamOf("-- a comment\nfunction onClick(name)\n  where()\nend\n"
                                                         "function outer() local f = function() where() end\n f() end\n"
                                                         "function guarded()\n  pcall(where)\nend"),
                                                "game_pack/scripts/hall.lua");
    // Cleared once for the three calls, since Where adds one place per call.
    gSeen = cSeen();
    state->Call("onClick");
    state->Call("outer");
    // Called through a C function, the line is the script's that called that.
    state->Call("guarded");
    EXPECT_EQ(gSeen.strings, (std::vector<std::string>{"game_pack/scripts/hall.lua:3, function onClick",
                                                       "game_pack/scripts/hall.lua:5, function f",
                                                       "game_pack/scripts/hall.lua:8, function guarded"}));
    // Finding the caller must leave nothing behind on the Lua stack.
    EXPECT_EQ(lua_gettop(state->GetLuaState()), 0);
    // Outside a call there is no place.
    EXPECT_EQ(cScriptServer::CallerPlace(), "");
}

// Work queued by a call names the line of that call when it runs later;
// a script calling meanwhile names its own.
TEST_F(ScriptTest, APlaceScopeAnswersForQueuedWorkAndGivesWayToACallingScript)
{
    auto state = std::make_unique<cScriptState>(cNameId("hall"), StreamOf("function onClick()\n  where()\nend\n"),
                                                "game_pack/scripts/hall.lua");
    gSeen = cSeen();
    {
        // Scopes nest: the innermost answers, and its end brings back the one around it. The inner
        // braces are there to end that scope early.
        const cScriptPlaceScope outer("hall.lua:7, function onLoadLocation");
        EXPECT_EQ(cScriptServer::CallerPlace(), "hall.lua:7, function onLoadLocation");
        {
            const cScriptPlaceScope inner("hall.lua:9, function onRunLocation");
            EXPECT_EQ(cScriptServer::CallerPlace(), "hall.lua:9, function onRunLocation");
        }
        EXPECT_EQ(cScriptServer::CallerPlace(), "hall.lua:7, function onLoadLocation");
        state->Call("onClick");
        EXPECT_EQ(cScriptServer::CallerPlace(), "hall.lua:7, function onLoadLocation");
    }
    EXPECT_EQ(gSeen.strings, std::vector<std::string>{"game_pack/scripts/hall.lua:2, function onClick"});
    EXPECT_EQ(cScriptServer::CallerPlace(), "");
}

// "one" for 1 reads as 0: the log says so, with the function, the argument
// and the line; what Lua reads as a number, and what is absent, say nothing.
TEST_F(ScriptTest, ATextWhereANumberIsReadIsLoggedWithTheFunctionArgumentAndLine)
{
    // The first count call mixes one bad text with '5', 2.5 and nil, so just argument 2 is at
    // fault. In "right", '0x10' and ' 7 ' are texts that Lua itself converts to numbers (16 and
    // 7).
    auto state =
        std::make_unique<cScriptState>(cNameId("hall"),
                                       StreamOf("function slips()\n  count(1, 'eight', '5', 2.5, nil)\n"
                                                "  count('one')\nend\n"
                                                "function right()\n  count(1, '0x10', ' 7 ')\n  count()\nend\n"),
                                       "game_pack/scripts/hall.lua");
    LogCapture log;
    state->Call("slips");
    EXPECT_EQ(log.Count("count: argument 2 is the text \"eight\", not a number: it reads as 0 "
                        "(game_pack/scripts/hall.lua:2, function slips)"),
              1u)
        << log.All();
    EXPECT_EQ(log.Count("count: argument 1 is the text \"one\", not a number: it reads as 0 "
                        "(game_pack/scripts/hall.lua:3, function slips)"),
              1u)
        << log.All();
    // Two in total, one from each count call, shows that '5', 2.5 and nil were passed over in
    // silence.
    EXPECT_EQ(log.Count("not a number"), 2u) << log.All();
    // Without this the two earlier messages would still be in the capture, and the empty text
    // expected below could not hold.
    log.Clear();
    state->Call("right");
    EXPECT_EQ(log.All(), "");
}

TEST_F(ScriptTest, HasFunctionFindsOnlyFunctionsAndLeavesTheStackAsItWas)
{
    // The metatable makes a normal read of an unset global raise an error, so the lookup must
    // bypass metamethods. It is set last, after the two globals exist.
    auto state = Make("handlers", "function onClick() end\nonExit = 5\nsetmetatable(_G, {__index = function() "
                                  "error('read') end})");
    EXPECT_TRUE(state->HasFunction("onClick"));
    // The global exists but holds a number, so being set is not enough.
    EXPECT_FALSE(state->HasFunction("onExit"));
    // A global the text never set: a metamethod of the script stays unrun.
    EXPECT_FALSE(state->HasFunction("onClik"));
    EXPECT_EQ(lua_gettop(state->GetLuaState()), 0);
}

TEST_F(ScriptTest, ASyntaxErrorNamesTheScriptFileAndLine)
{
    // Must be there before the state, whose constructor compiles the text and logs the error.
    LogCapture log;
    auto state = std::make_unique<cScriptState>(cNameId("hall"), StreamOf("x = 1\nfunction broken(\n"),
                                                "game_pack/scripts/hall.lua");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].find("Script['hall'] error: game_pack/scripts/hall.lua:3: "), std::string::npos)
        << log.Entries()[0];
}

TEST_F(ScriptTest, ARunTimeErrorNamesTheScriptLineEvenWhereLuaGivesNone)
{
    // One function for each way an error can lack a place: raised inside a C function, thrown as a
    // table, or thrown with level 0, which tells Lua to add no position. The last function is the
    // contrast, where Lua gives the place itself.
    auto state = std::make_unique<cScriptState>(cNameId("hall"),
                                                StreamOf("function yields()\n  coroutine.yield(1)\nend\n"
                                                         "function throws()\n  error({})\nend\n"
                                                         "function bare()\n  error('no place', 0)\nend\n"
                                                         "function indexes()\n  local t = nil\n  return t.x\nend\n"),
                                                "game_pack/scripts/hall.lua");
    // The last message starts at "error: " on purpose: were a second place put in front of Lua's
    // own, the text between "error: " and "attempt" would differ and the search would fail.
    const struct {
        const char* function;
        const char* message;
    } cases[] = {
        // Lua raises it inside coroutine.yield, a C function.
        {"yields", "game_pack/scripts/hall.lua:2: attempt to yield across metamethod/C-call boundary"},
        {"throws", "game_pack/scripts/hall.lua:5: an error value of type table, not a text"},
        {"bare", "game_pack/scripts/hall.lua:8: no place"},
        // A place Lua gives stays the only one.
        {"indexes", "error: game_pack/scripts/hall.lua:12: attempt to index local 't'"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a count of 1 belongs to that function alone.
        LogCapture log;
        EXPECT_NE(state->Call(c.function), 0) << c.function;
        EXPECT_EQ(log.Count(c.message), 1u) << c.function << ": " << log.All();
        EXPECT_EQ(lua_gettop(state->GetLuaState()), 0) << c.function;
    }
    // The text's own run too.
    LogCapture log;
    auto yielding = std::make_unique<cScriptState>(cNameId("cellar"), StreamOf("x = 1\ncoroutine.yield()\n"),
                                                   "game_pack/scripts/cellar.lua");
    EXPECT_EQ(log.Count("Script['cellar'] error: game_pack/scripts/cellar.lua:2: attempt to yield"), 1u) << log.All();
}

TEST_F(ScriptTest, AByteOrderMarkBeforeTheTextIsNoSymbol)
{
    // Editors may save a script with one; its lines stay where they are.
    LogCapture log;
    auto state = std::make_unique<cScriptState>(cNameId("hall"),
                                                StreamOf("\xEF\xBB\xBF-- hall\nfunction f() take(1) end\nerror('x')\n"),
                                                "game_pack/scripts/hall.lua");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].find("Script['hall'] error: game_pack/scripts/hall.lua:3: x"), std::string::npos)
        << log.Entries()[0];
    // The text failed on its last line, after f was defined, so f can still be called.
    EXPECT_EQ(Run(*state, "f"), std::vector<std::string>{"1"});
}

TEST_F(ScriptTest, ASyntaxErrorLogsOneEntryAndTheStateStaysUsable)
{
    LogCapture log;
    auto state = Make("broken", "function broken(");
    ASSERT_EQ(log.Entries().size(), 1u);
    // The entry starts on a new line, which keeps it apart from raw script output that ends
    // without a line break.
    EXPECT_NE(log.Entries()[0].find("\nScript['broken'] error: "), std::string::npos);
    lua_State* lua = state->GetLuaState();
    // "using", "log" and the bound "take" must be there even though the text did not compile, so
    // they cannot depend on its success.
    for (const char* global : {"using", "log", "take"}) {
        lua_getglobal(lua, global);
        EXPECT_EQ(lua_type(lua, -1), LUA_TFUNCTION) << global;
        lua_pop(lua, 1);
    }
    EXPECT_EQ(state->GetCount(), 0);
}

TEST_F(ScriptTest, AnEndlessLoopIsStoppedWithAnErrorNamingItsLine)
{
    // An author's loop that waits for the game would hold the game for
    // ever: it is stopped, even when the script catches the error, and
    // the next call runs again.
    auto state = std::make_unique<cScriptState>(cNameId("hall"),
                                                StreamOf("function spin()\n  while true do end\nend\n"
                                                         "function caught() while true do pcall(spin) end end\n"
                                                         "function fine() local n = 0\n"
                                                         "  for i = 1, 1000 do n = n + i end take(n) end\n"),
                                                "game_pack/scripts/hall.lua");
    // Set after the constructor, so it governs the calls below but not the text's own run.
    state->SetStepLimit(1000000);
    for (const char* function : {"spin", "caught"}) {
        LogCapture log;
        EXPECT_NE(state->Call(function), 0) << function;
        ASSERT_EQ(log.Entries().size(), 1u) << function;
        EXPECT_NE(log.Entries()[0].find("Script['hall'] error: game_pack/scripts/hall.lua:"), std::string::npos)
            << log.Entries()[0];
        EXPECT_NE(
            log.Entries()[0].find(": ran over 1000000 steps without returning (an endless loop?) and was stopped"),
            std::string::npos)
            << log.Entries()[0];
        EXPECT_EQ(lua_gettop(state->GetLuaState()), 0);
    }
    // 500500 is 1000 * 1001 / 2, the full sum. Steps used up by the two stopped calls must not
    // count against this one.
    EXPECT_EQ(Run(*state, "fine"), std::vector<std::string>{"500500"});
    // The text's own run is bounded too.
    LogCapture log;
    // No limit is set for this state, so the one it starts with applies, and the check below
    // leaves the number out.
    auto looping = Make("looping", "while true do end");
    EXPECT_EQ(log.Count("Script['looping'] error: looping:1: ran over "), 1u) << log.All();
}

TEST_F(ScriptTest, TheStackIsRestoredAfterEveryCall)
{
    auto state = Make("stack", "function many() return 1, 2, 'three' end function fails() error('x') end");
    LogCapture log;
    for (int i = 0; i < 1000; ++i) {
        // The function takes no parameters, so this argument is surplus, and its three results go
        // unread. Neither may stay on the stack: one leftover slot per call would make 1000.
        state->QueueInt(i);
        EXPECT_EQ(state->Call("many"), 0);
    }
    EXPECT_EQ(lua_gettop(state->GetLuaState()), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(state->Call("fails"), 0);
    EXPECT_EQ(lua_gettop(state->GetLuaState()), 0);
    // Exactly ten entries, one per failing call, so the 1000 good calls added no error.
    EXPECT_EQ(log.Count("\nScript['stack'] error: "), 10u);
}

TEST_F(ScriptTest, QueuedArgumentsArriveInOrderAndMissingFunctionsDropThem)
{
    auto state = Make("events", "function ev(...) take(...) end");
    LogCapture log;
    state->QueueInt(42);
    state->QueueString("door");
    EXPECT_EQ(Run(*state, "ev"), (std::vector<std::string>{"42", "door"}));
    EXPECT_EQ(gSeen.ints[0], 42);

    // This argument belongs to a call whose function does not exist. That call returns 0 and logs
    // nothing, but it must still use the argument up, or the next "ev" would get the 1.
    state->QueueInt(1);
    EXPECT_EQ(state->Call("not_defined"), 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Run(*state, "ev"), std::vector<std::string>{});
    // 0 and not -1: "take" did run, with no arguments.
    EXPECT_EQ(gSeen.count, 0);
}

TEST_F(ScriptTest, BoundFunctionsCalledFromACoroutineUseItsStack)
{
    // A coroutine has a Lua stack of its own, so bound functions must read and push there and not
    // on the main one. As the last argument, give() passes on its six results after the 9.
    auto state = Make("coroutines", "function t() local f = coroutine.wrap(function(a) take(a, give()) end); f(9) end");
    EXPECT_EQ(Run(*state, "t"), (std::vector<std::string>{"9", "1", "0", "7", "0.5", "2.25", "s"}));
    EXPECT_EQ(state->GetCount(), 0);
}

TEST_F(ScriptTest, ACallFromInsideACallGetsOnlyItsOwnArguments)
{
    // inner counts what it was given and outer reports that count after its own argument, so both
    // calls are checked in one list.
    auto state = Make("nested", "function outer(a) reenter() take(a, inner_count) end\n"
                                "function inner(...) inner_count = select('#', ...) end");
    state->QueueInt(1);
    state->QueueString("x");
    // outer keeps its 1 across the inner call, and inner counted 0: neither the 1 nor the "x"
    // leaked into it.
    EXPECT_EQ(Run(*state, "outer"), (std::vector<std::string>{"1", "0"}));
}

TEST_F(ScriptTest, ExceptionsFromBoundFunctionsAreLoggedAndGiveNoResults)
{
    // 'after' shows that the script went on past the failed call, with 0 results from it.
    auto state = Make("throwing", "function t() local n = select('#', thrower()); take(n, 'after') end");
    LogCapture log;
    EXPECT_EQ(Run(*state, "t"), (std::vector<std::string>{"0", "after"}));
    EXPECT_EQ(log.Count("Script function thrower failed: bad"), 1u);
}

TEST_F(ScriptTest, FunctionsAreFoundByNameAtCallTime)
{
    cScriptServer* server = cScriptServer::GetInstance();
    // The name is registered before the state and its function replaced afterwards. The state must
    // run the replacement, so it holds the name and not the function.
    server->RegisterFunction("swap", Bound(&SwapFirst));
    auto state = Make("rebinding", "function t() swap() end function l() late_function() end");
    server->RegisterFunction("swap", Bound(&SwapSecond));
    server->RegisterFunction("late_function", Bound(&SwapFirst));
    gSwapped = 0;
    state->Call("t");
    EXPECT_EQ(gSwapped, 2);

    // Registered after the state was made: not bound there.
    LogCapture log;
    gSwapped = 0;
    // In this state the late name is an unset global, so calling it is a Lua error and not a
    // silent miss as with an undefined function passed to Call.
    EXPECT_NE(state->Call("l"), 0);
    EXPECT_EQ(gSwapped, 0);
    EXPECT_EQ(log.Count("late_function"), 1u);
}

// The bytecode Lua would make of the text.
std::string Precompiled(const char* text)
{
    // A plain Lua state of its own, because the script state under test would refuse the result.
    lua_State* lua = luaL_newstate();
    EXPECT_EQ(luaL_loadstring(lua, text), 0);
    std::string bytes;
    // Dumps the function that luaL_loadstring left on top of the stack. Lua may hand over the
    // bytes in several pieces, hence the append, and a writer that returns 0 asks it to go on.
    lua_dump(
        lua,
        [](lua_State*, const void* p, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
            return 0;
        },
        &bytes);
    lua_close(lua);
    return bytes;
}

TEST_F(ScriptTest, PrecompiledChunksAreRefused)
{
    // Bytecode is not verified by Lua: a crafted one reaches any memory.
    LogCapture log;
    // One capture spans the loop, so the expected number of entries grows by one with each refused
    // text.
    size_t entries = 0;
    // Real bytecode, then garbage behind the escape byte and "Lua" that begin Lua bytecode, then
    // bytecode behind a byte order mark. The last would slip through if the test for bytecode came
    // before the mark is skipped.
    for (const std::string& text : {Precompiled("function f() take(1) end"), std::string("\033Lua garbage"),
                                    "\xEF\xBB\xBF" + Precompiled("function f() take(1) end")}) {
        auto state = Make("bytes", text);
        ASSERT_EQ(log.Entries().size(), ++entries);
        EXPECT_NE(log.Entries().back().find("precompiled chunk refused"), std::string::npos);
        // A refused text defines nothing, so f is missing. Calling a missing function logs
        // nothing, which keeps the count of entries right for the next round.
        EXPECT_EQ(Run(*state, "f"), std::vector<std::string>{});
    }
}

class ScriptResourceTest : public ScriptTest {
protected:
    // Writes the scripts before the folder becomes a container, so no test depends on files being
    // noticed later.
    void SetUp() override
    {
        const fs::path root = mFolder.Path() / "scripts";
        WriteFileAt(root / "lib_two.lua", "return 1, 'two'");
        WriteFileAt(root / "lib_bad.lua", "return (");
        WriteFileAt(root / "lib_defs.lua", "shared_value = 5");
        WriteFileAt(root / "lib_err.lua", "error('boom')");
        WriteFileAt(root / "lib_bin.lua", Precompiled("return 9"));
        WriteFileAt(root / "Main.lua", "loaded = 1\n"
                                       "function two() take(using('lib_two')) end\n"
                                       "function missing() take(select('#', using('nobody')), select('#', using()),"
                                       " select('#', using({})), select('#', using(7))) end\n"
                                       "function bad() take(select('#', using('lib_bad'))) end\n"
                                       "function defs() using('lib_defs'); take(shared_value) end\n"
                                       "function err() take(using('lib_err')) end\n"
                                       "function bin() take(select('#', using('lib_bin'))) end\n"
                                       "function upper() take(using('LIB_TWO')) end\n");
        mPath = root.string();
        ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(mPath));
    }
    // Must name the same path that was added. It runs before mFolder is destroyed, so the manager
    // drops the container while the folder still exists.
    void TearDown() override { cResourceManager::Acquire()->RemoveContainer(mPath); }

    TempFolder mFolder;
    std::string mPath;
};

TEST_F(ScriptResourceTest, TheFirstReferenceRunsTheScriptAndTheLastClosesIt)
{
    // The file is called Main.lua, so the lookup must not depend on case.
    cResourceHandle<cScriptResource> script("main");
    ASSERT_TRUE(script);
    ASSERT_NE(script->GetState(), nullptr);
    lua_getglobal(script->GetState()->GetLuaState(), "loaded");
    EXPECT_EQ(lua_tointeger(script->GetState()->GetLuaState(), -1), 1);
    lua_pop(script->GetState()->GetLuaState(), 1);
    // Taken while the handle still holds the resource. The resource object outlives the handle;
    // what the last release ends is its state.
    cScriptResource* resource = script.Get();
    script.Reset();
    EXPECT_EQ(resource->GetState(), nullptr);
}

TEST_F(ScriptResourceTest, UsingRunsAnotherScriptInTheCallingState)
{
    cResourceHandle<cScriptResource> script("main");
    cScriptState& state = *script->GetState();
    LogCapture log;
    EXPECT_EQ(Run(state, "two"), (std::vector<std::string>{"1", "two"}));
    // lib_defs returns nothing but sets a global, and the caller can read it because both run in
    // one state.
    EXPECT_EQ(Run(state, "defs"), std::vector<std::string>{"5"});
    EXPECT_TRUE(log.Entries().empty());
    // Names as files give them, in any case.
    EXPECT_EQ(Run(state, "upper"), (std::vector<std::string>{"1", "two"}));
    // "using" runs the text without keeping a reference to that script's resource.
    EXPECT_EQ(cScriptResource::GetRegistry().Find(cNameId("lib_two"))->GetRefCount(), 0);
}

TEST_F(ScriptResourceTest, UsingNamesWhatWentWrongWithTheScriptAndItsLine)
{
    // Each is what an author gets wrong: a misspelt name, a name without
    // its quotes, a script that does not compile or that fails as it runs.
    cResourceHandle<cScriptResource> script("main");
    cScriptState& state = *script->GetState();
    // Errors are logged under the state that runs the code, hence 'main' throughout, while the
    // path and line point to the file at fault.
    const std::string main = "Script['main'] error: " + mPath + "/Main.lua:";
    const std::string bad = mPath + "/lib_bad.lua:1: ";
    const std::string err = mPath + "/lib_err.lua:1: boom";
    // A script that is missing or refused, or that does not compile, gives "using" no result, so
    // select counts 0. One that fails as it runs gives its error text as a result, which "take"
    // then sees.
    const struct {
        const char* function;
        std::vector<std::string> results;
        std::vector<std::string> messages;
    } cases[] = {
        {"missing",
         {"0", "0", "0", "0"},
         {main + "3: using: no script 'nobody'", main + "3: using: the name of a script, as text, is missing",
          main + "3: using: the name of a script, as text, is missing",
          main + "3: using: the name of a script, as text, is missing"}},
        {"bad", {"0"}, {"Script['main'] error: " + bad}},
        {"bin", {"0"}, {"Script['main'] error: precompiled chunk refused"}},
        {"err", {err}, {"Script['main'] error: " + err}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Run(state, c.function), c.results) << c.function;
        // Stops the test on a wrong count, so the loop below cannot index past the entries.
        ASSERT_EQ(log.Entries().size(), c.messages.size()) << c.function << ": " << log.All();
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_NE(log.Entries()[i].find(c.messages[i]), std::string::npos) << log.Entries()[i];
    }
    // The used scripts' own resources stay unloaded.
    EXPECT_EQ(cScriptResource::GetRegistry().Find(cNameId("lib_two"))->GetRefCount(), 0);
}

} // namespace
