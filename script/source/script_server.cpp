#include "script/source/script_server.h"

#include "basic/source/win32/log.h"
#include "resource_man/source/resource_manager.h"
#include "script/source/script_args.h"
#include "script/source/script_resource.h"
#include "script/source/script_state.h"

#include <lua.hpp>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// The stack of the script whose call to a bound function is running.
thread_local lua_State* gCallingLua = nullptr;
// The innermost cScriptPlaceScope's place on this thread.
thread_local std::string gScopePlace;

} // namespace

cScriptServer::cScriptServer()
{
    if (cResourceManager* manager = cResourceManager::Acquire()) {
        manager->RegisterCreator(GetScriptsTypeKey(), &CreateResource<cScriptResource>);
        manager->RegisterExtension("lua", GetScriptsTypeKey());
    }
    RegisterFunction("log", MakeMethodFunctor<BoundFunction>(this, &cScriptServer::LogFunction));
}

cScriptServer::~cScriptServer() = default;

cScriptServer* cScriptServer::Acquire()
{
    // The singleton's pointer stays set after its destruction at exit.
    if (!IsCreated() && GetInstancePointer())
        return nullptr;
    return GetInstance();
}

void cScriptServer::RegisterFunction(cNameId name, const cFunctorRef& functor)
{
    auto* typed = dynamic_cast<cTypedFunctor<BoundFunction>*>(functor.Get());
    if (functor && !typed) {
        CF_LOG_ERROR("Script function %s: the functor does not take script arguments\n", name.GetString().c_str());
    }
    mFunctions[name] = cEntry{functor, typed};
}

void cScriptServer::RegisterFunction(const char* name, const cFunctorRef& functor)
{
    RegisterFunction(cNameId(name), functor);
}

void cScriptServer::InstallFunctions(cScriptState& state)
{
    // Table entries are never erased and a new registration replaces the
    // functor in place, so a binding can keep its entry's address.
    for (auto& [name, entry] : mFunctions)
        state.BindFunction(name.GetString().c_str(), name, &cScriptServer::Dispatch, &entry);
}

int cScriptServer::InvokeFunction(cNameId name, cScriptArgs& frame)
{
    auto it = mFunctions.find(name);
    return it == mFunctions.end() ? 0 : Invoke(name, it->second, frame);
}

int cScriptServer::Invoke(cNameId name, const cEntry& entry, cScriptArgs& frame)
{
    if (!entry.typed)
        return 0;
    // A C++ exception must not unwind through Lua's C frames.
    try {
        entry.typed->Call(&frame);
    } catch (const std::exception& error) {
        CF_LOG_ERROR("Script function %s failed: %s\n", name.GetString().c_str(), error.what());
        return 0;
    } catch (...) {
        CF_LOG_ERROR("Script function %s failed\n", name.GetString().c_str());
        return 0;
    }
    return frame.results;
}

int cScriptServer::Dispatch(lua_State* lua)
{
    // No C++ object with a destructor lives in this frame: a Lua error
    // raised by a bound function longjmps straight past it.
    auto* binding = static_cast<cScriptBinding*>(lua_touserdata(lua, lua_upvalueindex(1)));
    // A closure run by a collector at exit, after the server is gone.
    cScriptServer* server = Acquire();
    if (!binding || !server)
        return 0;
    cScriptArgs frame{binding->state, 0, 0, lua, binding->name};
    lua_State* const outer = gCallingLua;
    gCallingLua = lua;
    const int results = binding->target ? server->Invoke(binding->name, *static_cast<cEntry*>(binding->target), frame)
                                        : server->InvokeFunction(binding->name, frame);
    gCallingLua = outer;
    // Only values that are really on the stack can be returned.
    if (results <= frame.pushed)
        return results < 0 ? 0 : results;
    return std::min(results, lua_gettop(lua));
}

bool FindScriptLine(lua_State* lua, lua_Debug* where)
{
    for (int level = 1; lua_getstack(lua, level, where); ++level)
        if (lua_getinfo(lua, "Sl", where) && where->currentline > 0)
            return true;
    return false;
}

std::string cScriptServer::CallerPlace()
{
    lua_State* lua = gCallingLua;
    if (!lua)
        return gScopePlace;
    const int top = lua_gettop(lua);
    lua_Debug where{};
    // Level 0 is the bound function itself, level 1 the script calling it,
    // or a C function between them (pcall).
    if (!FindScriptLine(lua, &where))
        return std::string();
    if (!lua_getinfo(lua, "nf", &where)) {
        lua_settop(lua, top);
        return std::string();
    }
    std::string place = std::string(where.short_src) + ":" + std::to_string(where.currentline);
    std::string name = where.name ? where.name : "";
    // A function the game called by name has no name from its caller:
    // find it among the globals.
    lua_pushnil(lua);
    while (name.empty() && lua_next(lua, LUA_GLOBALSINDEX) != 0) {
        if (lua_type(lua, -2) == LUA_TSTRING && lua_rawequal(lua, -1, top + 1))
            name = lua_tostring(lua, -2);
        lua_pop(lua, 1);
    }
    lua_settop(lua, top);
    if (!name.empty())
        place += ", function " + name;
    return place;
}

cScriptPlaceScope::cScriptPlaceScope(std::string place) : mOuter(std::exchange(gScopePlace, std::move(place))) {}

cScriptPlaceScope::~cScriptPlaceScope()
{
    gScopePlace = std::move(mOuter);
}

void cScriptServer::LogFunction(cScriptArgs* frame)
{
    const int count = frame->GetCount();
    for (int i = 1; i <= count; ++i)
        CF_LOG_RAW("%s", frame->GetString(i).c_str());
}
