/*
 * Checks what each script's globals and calls refer to and collects the problems as text with a
 * path and a line. A checker object first gathers the known names: bound functions, library
 * globals and events. For each script it then works out which globals are defined, counting those
 * of scripts joined to it by `using`, and tests the script's global reads and calls against them.
 * Arguments that are not literal text are passed over by the name checks, since their value is not
 * known here. Location checks read the resource registries, so the content must be registered
 * before the check runs.
 */
#include "tools/cftool/script_check.h"

#include "basic/source/name_table.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/resource_scene.h"
#include "script/source/script_resource.h"
#include "sources/minigames/mini_game_registry.h"
#include "tools/cftool/script_reference.h"
#include "tools/cftool/script_signature.h"
#include "tools/cftool/xml_elements.h"

#include <lua.hpp>

#include <algorithm>
#include <set>

namespace cftool {

namespace {

using cLiteral = cCallArgument::cKind;

// The globals of a fresh script state: the libraries the game opens for
// its scripts (base with coroutine, math, string, table, os) and `using`.
std::set<std::string> LibraryGlobals()
{
    std::set<std::string> names{"using"};
    lua_State* lua = luaL_newstate();
    // Without a state the library names are missing, and reads of them would be reported as nil;
    // `using` is still returned.
    if (!lua)
        return names;
    const luaL_Reg libraries[] = {{"", luaopen_base},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_OSLIBNAME, luaopen_os}};
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(lua, library.func);
        lua_pushstring(lua, library.name);
        // Each opener gets its library name as argument, as Lua's own opening of libraries does;
        // its results are dropped, because what counts is the globals it has set.
        lua_call(lua, 1, 0);
    }
    lua_pushnil(lua);
    while (lua_next(lua, LUA_GLOBALSINDEX)) {
        // The key's type is tested first because lua_tostring turns a number key into a string in
        // place, which would confuse the next lua_next.
        if (lua_type(lua, -2) == LUA_TSTRING)
            names.insert(lua_tostring(lua, -2));
        // Pops the value and leaves the key, from which lua_next goes on.
        lua_pop(lua, 1);
    }
    lua_close(lua);
    return names;
}

// The nearest of the names, when it is near enough to be the one meant.
std::string Nearest(const std::string& name, const std::set<std::string>& names, bool always = false)
{
    std::string best;
    int distance = 0;
    for (const std::string& known : names) {
        const int d = EditDistance(LowerCase(name), LowerCase(known));
        // The strict comparison keeps the first of equally close names, in the set's order.
        if ((always || NearlyEqual(name, known)) && (best.empty() || d < distance)) {
            best = known;
            distance = d;
        }
    }
    return best.empty() ? std::string() : " (did you mean '" + best + "'?)";
}

// Gives null both for an argument that is not there and for one that is not literal text, so
// callers need a single test. The index counts from 0.
const cCallArgument* TextArgument(const cGlobalCall& call, size_t index)
{
    return index < call.args.size() && call.args[index].kind == cLiteral::kText ? &call.args[index] : nullptr;
}

bool IsMinigame(const std::string& name)
{
    const auto& types = MiniGameTypes();
    return std::any_of(types.begin(), types.end(), [&](const cMiniGameType& type) { return name == type.name; });
}

class cUseChecker {
public:
    // Keeps a reference to the map, which must outlive the checker.
    explicit cUseChecker(const std::map<std::string, cScriptFile>& scripts) : mScripts(scripts)
    {
        for (const std::string& name : BoundScriptNames())
            mBound.insert(name);
        mLibrary = LibraryGlobals();
        // The two calls may be paired as one range because GameEventNames returns the same static
        // vector each time.
        mEvents.insert(GameEventNames().begin(), GameEventNames().end());
    }

    std::vector<cScriptProblem> Run()
    {
        // A script taken in by others also sees what they set.
        std::map<std::string, std::set<std::string>> takers;
        // Maps each script to those that take it in. If main calls using("Util"), takers["util"]
        // holds main, and a global that main sets is then not reported as nil in util.
        for (const auto& [name, script] : mScripts)
            for (const cGlobalCall& call : script.uses.calls)
                if (call.function == "using")
                    if (const cCallArgument* taken = TextArgument(call, 0))
                        takers[LowerCase(taken->text)].insert(name);
        for (const auto& [name, script] : mScripts) {
            std::set<std::string> defined;
            std::set<std::string> seen;
            Define(name, defined, seen);
            // seen is shared with the call above, so a script reached both ways is gone through
            // once. Only direct takers are added here, not the takers of takers.
            for (const std::string& taker : takers[name])
                Define(taker, defined, seen);
            // First: a script that is not there explains the names it
            // would have set.
            for (const cGlobalCall& call : script.uses.calls)
                if (call.function == "using" && !defined.count(call.function))
                    CheckUsing(script, call);
            CheckGlobals(script, defined);
            // A bound function whose name the script sets itself is left out, since the call may
            // then reach the script's own version.
            for (const cGlobalCall& call : script.uses.calls)
                if (!defined.count(call.function) && mBound.count(call.function))
                    CheckCall(script, call);
        }
        // A member is not moved by a plain return, so the move is written out. It leaves the list
        // empty, and Run is meant for one use.
        return std::move(mProblems);
    }

private:
    void Report(const cScriptFile& script, int line, const std::string& what)
    {
        mProblems.push_back({script.path, line, what});
    }

    // What the script sets, and what the scripts it takes in with
    // `using` set.
    void Define(const std::string& name, std::set<std::string>& defined, std::set<std::string>& seen)
    {
        const auto script = mScripts.find(name);
        // The seen test ends the recursion when scripts take in each other, as when a uses b and b
        // uses a. A name with no script adds nothing.
        if (script == mScripts.end() || !seen.insert(name).second)
            return;
        for (const cGlobalUse& use : script->second.uses.globals)
            if (use.set)
                defined.insert(use.name);
        for (const cGlobalCall& call : script->second.uses.calls)
            if (call.function == "using")
                if (const cCallArgument* taken = TextArgument(call, 0))
                    Define(LowerCase(taken->text), defined, seen);
    }

    void CheckGlobals(const cScriptFile& script, const std::set<std::string>& defined)
    {
        // Keyed by line and name, so a name read twice on one line gives one problem, and on two
        // lines two.
        std::set<std::pair<int, std::string>> reported;
        for (const cGlobalUse& use : script.uses.globals) {
            if (use.set || defined.count(use.name) || mBound.count(use.name) || mLibrary.count(use.name) ||
                !reported.insert({use.line, use.name}).second)
                continue;
            // The full set of suggestions is copied only once a problem is certain, after the
            // cheaper lookups above.
            std::set<std::string> known = defined;
            known.insert(mBound.begin(), mBound.end());
            known.insert(mLibrary.begin(), mLibrary.end());
            Report(script, use.line,
                   "'" + use.name + "' is nil: no script function of the game, nothing the script sets" +
                       (use.name == "io" || use.name == "debug" || use.name == "package" || use.name == "require"
                            ? std::string(" (the game opens no such library for its scripts)")
                            : Nearest(use.name, known)));
        }
    }

    void CheckCall(const cScriptFile& script, const cGlobalCall& call)
    {
        cScriptSignature signature;
        if (SignatureOf(call.function, signature))
            for (const std::string& problem : CheckCallArguments(signature, call))
                Report(script, call.line, call.function + ": " + problem);
        // The positions passed on count from 0: the event is the first argument of game_set_event
        // but the second of loc_close, which has the location's id before it.
        if (call.function == "game_set_event")
            CheckEvent(script, call, 0);
        else if (call.function == "loc_close")
            CheckEvent(script, call, 1);
        else if (call.function == "game_location_run")
            CheckLocation(script, call, 0, "location");
        else if (call.function == "loc_sub_loc")
            CheckLocation(script, call, 1, "close-up");
        else if (call.function == "loc_game")
            if (const cCallArgument* name = TextArgument(call, 1); name && !IsMinigame(name->text))
                CheckLocation(script, call, 1, "close-up played as a minigame");
    }

    // What the others set is missing too when the script taken in is.
    void CheckUsing(const cScriptFile& script, const cGlobalCall& call)
    {
        // The game takes in only a name given as text: a number is no name.
        const bool noName = call.args.empty()
                                ? !call.open
                                : call.args[0].kind != cLiteral::kText && call.args[0].kind != cLiteral::kOther;
        if (noName) {
            Report(script, call.line, "using: the name of a script, as text, is missing: nothing is taken in");
            return;
        }
        const cCallArgument* taken = TextArgument(call, 0);
        // A kOther argument ends here as well, because TextArgument gives null for it.
        if (!taken || mScripts.count(LowerCase(taken->text)))
            return;
        std::set<std::string> names;
        for (const auto& [name, other] : mScripts)
            names.insert(name);
        Report(script, call.line,
               "using: no script '" + taken->text + "' (no script file " + LowerCase(taken->text) + ".lua)" +
                   Nearest(taken->text, names, true));
    }

    void CheckEvent(const cScriptFile& script, const cGlobalCall& call, size_t index)
    {
        const cCallArgument* event = TextArgument(call, index);
        // An empty event name is accepted, so loc_close(loc, "", 2) is not reported.
        if (event && !event->text.empty() && !mEvents.count(event->text))
            Report(script, call.line,
                   call.function + ": the game raises no event '" + event->text + "'" +
                       Nearest(event->text, mEvents, true));
    }

    // A location is the scene description and the script of its name; the
    // game builds one without its script, which then takes no clicks.
    void CheckLocation(const cScriptFile& script, const cGlobalCall& call, size_t index, const char* kind)
    {
        const cCallArgument* name = TextArgument(call, index);
        if (!name || name->text.empty())
            return;
        // Neither is named by the check of the names a script passes.
        const std::string lower = LowerCase(name->text);
        // The scene is looked up by the name as written, the script by its lower-case form. A
        // problem is reported when exactly one of the two is found: with both there is nothing
        // wrong, and with neither this check stays silent.
        const bool scene = cResourceScene::GetRegistry().Find(cNameId(name->text)) != nullptr;
        const bool code = cScriptResource::GetRegistry().Find(cNameId(lower)) != nullptr;
        if (scene && !code)
            Report(script, call.line,
                   call.function + ": the " + kind + " '" + name->text + "' has no script (no script file " + lower +
                       ".lua): it takes no clicks");
        else if (!scene && code)
            Report(script, call.line,
                   call.function + ": the " + kind + " '" + name->text + "' has a script but no scene description");
    }

    const std::map<std::string, cScriptFile>& mScripts;
    std::set<std::string> mBound;
    std::set<std::string> mLibrary;
    // Compared exactly, so an event written in another case is reported, with the right spelling
    // as the nearest name.
    std::set<std::string> mEvents;
    std::vector<cScriptProblem> mProblems;
};

} // namespace

// The spelling of each entry matters, including onIspyComplete, which does not follow the on_
// pattern of the others. The description of game_set_event in the script reference repeats these
// eight names and has to be changed along with them.
const std::vector<std::string>& GameEventNames()
{
    static const std::vector<std::string> names = {"on_movie_played", "on_location_loaded", "on_dialog_end",
                                                   "on_minigame_won", "on_items_acquired",  "on_end_comics",
                                                   "on_timeout",      "onIspyComplete"};
    return names;
}

std::vector<cScriptProblem> CheckScriptUses(const std::map<std::string, cScriptFile>& scripts)
{
    // The checker is a temporary that lives until the end of this statement, so its reference to
    // the caller's map stays good throughout.
    return cUseChecker(scripts).Run();
}

} // namespace cftool
