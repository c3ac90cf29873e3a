#pragma once

#include "basic/source/functor.h"
#include "basic/source/name_table.h"
#include "basic/source/singleton.h"

#include <map>
#include <string>

struct cScriptArgs;
struct lua_State;
struct lua_Debug;
class cScriptState;

// Fills `where` (with "Sl") for the first level from 1 up that runs a script
// line, past C functions (pcall) between; false when none does. Creates no
// C++ object, so a message handler may call it.
bool FindScriptLine(lua_State* lua, lua_Debug* where);

// Keeps the functions the program offers to scripts, by name. Every script
// state gets one global closure per function registered before it was made;
// all of them run Dispatch, which finds the functor by name at call time.
// The functions are registered at start, before any loader thread runs,
// and only read after: scripts run on the main thread and, for a location
// being built (its onLoadLocation), on a loader thread at the same time.
// A script state belongs to one thread at a time.
class cScriptServer : public cSingleton<cScriptServer> {
public:
    // The signature of every bound function: it reads its arguments and
    // pushes its results through the frame; its own result is ignored.
    using BoundFunction = void(cScriptArgs*);

    cScriptServer();
    ~cScriptServer() override;
    const char* GetName() const override { return "cScriptServer"; }

    // The server, created on first use; null once destroyed at exit.
    static cScriptServer* Acquire();

    // Stores the functor under the name, replacing (and releasing) one
    // stored before. Functors must be made for BoundFunction.
    void RegisterFunction(cNameId name, const cFunctorRef& functor);
    void RegisterFunction(const char* name, const cFunctorRef& functor);
    // Binds every registered name in the state, in ascending id order.
    void InstallFunctions(cScriptState& state);
    // Invokes the functor registered under the name and returns the frame's
    // result count; 0 when there is none. An exception leaving the functor
    // is logged and gives 0 results.
    int InvokeFunction(cNameId name, cScriptArgs& frame);

    // The C function behind every bound closure.
    static int Dispatch(lua_State* lua);
    // While a bound function runs: the script line that called it, as
    // "file:line, function NAME"; else the place of the innermost
    // cScriptPlaceScope on this thread; empty otherwise. For messages that
    // name what the script got wrong.
    static std::string CallerPlace();
    // The script function `log`: every argument as text, as one raw entry
    // each, without a line break.
    void LogFunction(cScriptArgs* frame);

private:
    struct cEntry {
        cFunctorRef functor;
        cTypedFunctor<BoundFunction>* typed; // null for a functor of another signature
    };
    int Invoke(cNameId name, const cEntry& entry, cScriptArgs& frame);

    std::map<cNameId, cEntry> mFunctions; // entries are never erased
};

// Work a bound function left for later (the main thread's part of a call
// from a loader thread) names the script line that asked for it: while a
// scope lives, CallerPlace() on its thread answers the place given, where
// no bound function runs. Scopes nest.
class cScriptPlaceScope {
public:
    explicit cScriptPlaceScope(std::string place);
    ~cScriptPlaceScope();
    cScriptPlaceScope(const cScriptPlaceScope&) = delete;
    cScriptPlaceScope& operator=(const cScriptPlaceScope&) = delete;

private:
    std::string mOuter;
};
