#pragma once

#include <lua.hpp>

#include <string>

// Typed reads and pushes on one Lua stack (a state's main thread or the
// coroutine a bound function was called from). A null stack reads as empty
// and takes no pushes. Inline: bound functions use these on every call.
class cLuaStack {
public:
    explicit cLuaStack(lua_State* lua) : mLua(lua) {}

    int GetCount() const { return mLua ? lua_gettop(mLua) : 0; }
    // False for nil and false only; the number 0 is true.
    bool GetBool(int index) const { return mLua && lua_toboolean(mLua, index) != 0; }
    // 0 for a non-number; scripts see 32 bits.
    int GetInt(int index) const { return mLua ? static_cast<int>(lua_tointeger(mLua, index)) : 0; }
    float GetFloat(int index) const { return static_cast<float>(GetDouble(index)); }
    double GetDouble(int index) const { return mLua ? lua_tonumber(mLua, index) : 0.0; }
    bool IsNumber(int index) const { return mLua && lua_isnumber(mLua, index); }
    // A string Lua cannot read as a number.
    bool IsTextNotNumber(int index) const
    {
        return mLua && lua_type(mLua, index) == LUA_TSTRING && !lua_isnumber(mLua, index);
    }
    // Numbers as text, any other value "".
    std::string GetString(int index) const
    {
        if (!mLua || !lua_isstring(mLua, index))
            return std::string();
        size_t length = 0;
        const char* text = lua_tolstring(mLua, index, &length);
        return text ? std::string(text, length) : std::string();
    }

    // False when the stack could not grow (nothing pushed).
    bool PushBool(bool value) { return PushInt(value ? 1 : 0); } // the number 1 or 0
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
    bool PushString(const std::string& text)
    {
        if (!HasRoom())
            return false;
        lua_pushlstring(mLua, text.data(), text.size());
        return true;
    }
    bool PushString(const char* text)
    {
        if (!HasRoom())
            return false;
        lua_pushstring(mLua, text ? text : "");
        return true;
    }

private:
    bool HasRoom() const { return mLua && lua_checkstack(mLua, 1) != 0; }

    lua_State* mLua;
};
