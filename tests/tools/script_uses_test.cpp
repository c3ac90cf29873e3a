// What cftool check reads from a script's compiled code: the globals it
// uses and the literals of its calls, where the text alone would mislead.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The reader is built into cftool alone; the test builds it itself.
#include "tools/cftool/script_uses.cpp"

namespace {

using cKind = cftool::cCallArgument::cKind;

// A call as "name(arg, ...)" with each argument its literal or "?", and "..."
// after the known ones of an open call.
std::string Shown(const cftool::cGlobalCall& call)
{
    std::string text = call.function + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        const cftool::cCallArgument& arg = call.args[i];
        text += i ? ", " : "";
        switch (arg.kind) {
        case cKind::kText: text += "'" + arg.text + "'"; break;
        case cKind::kNil: text += "nil"; break;
        case cKind::kOther: text += "?"; break;
        default: text += arg.text;
        }
    }
    if (call.open)
        text += call.args.empty() ? "..." : ", ...";
    return text + ")@" + std::to_string(call.line);
}

TEST(ScriptUses, CallsShowTheirLiteralsAndNothingElse)
{
    const struct {
        const char* name;
        const char* code;
        const char* calls; // every call of a global, in order, joined by " "
    } cases[] = {
        {"literals of each kind", "f(1, 'x', true, false, nil)", "f(1, 'x', true, false, nil)@1"},
        {"variables and expressions are not literals", "local a = 1\nf(a, a + 1, 'a' .. a)", "f(?, ?, ?)@2"},
        {"a call spread over lines is one, at its first line", "f('a',\n  'b',\n  3)", "f('a', 'b', 3)@1"},
        {"a choice between two literals is none of them", "f(x and 'a' or 'b', 'c')", "f(?, 'c')@1"},
        {"a literal an 'and' may skip is not sure", "f(x and 'a')", "f(?)@1"},
        {"a comparison is no literal", "f(1 < x)", "f(?)@1"},
        {"a call's results last: the ones before are known", "f('a', g('b'))", "g('b')@1 f('a', ...)@1"},
        {"a call in the middle is one value", "f(g(), 'b')", "g()@1 f(?, 'b')@1"},
        {"'...' last", "function h(...) f(2, ...) end", "f(2, ...)@1"},
        {"a table constructor is no literal", "f({1, 2}, 'x')", "f(?, 'x')@1"},
        {"a function argument holds its own calls", "f(function() g('in') end, 'out')", "f(?, 'out')@1 g('in')@1"},
        {"a call as a statement's value", "local r = f('a')\nreturn f(r)", "f('a')@1 f(?)@2"},
        {"a local function is no global call", "local function f(x) end\nf('a')", ""},
        {"a method call is no global call", "t:m('a')", ""},
        {"negative numbers are folded", "f(-2)", "f(-2)@1"},
    };
    for (const auto& c : cases) {
        cftool::cScriptUses uses;
        std::string error;
        ASSERT_TRUE(cftool::ReadScriptUses(c.code, "=t", uses, error)) << c.name << ": " << error;
        std::string calls;
        for (const cftool::cGlobalCall& call : uses.calls)
            calls += (calls.empty() ? "" : " ") + Shown(call);
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST(ScriptUses, GlobalsAreTheNamesTheCodeReadsAndSetsNotThoseInTextsOrComments)
{
    cftool::cScriptUses uses;
    std::string error;
    ASSERT_TRUE(cftool::ReadScriptUses("-- loc_shwo(x)\nlocal s = 'nme'\nfunction f(a)\n  return a .. nme\nend\n"
                                       "count = 1\n",
                                       "=t", uses, error))
        << error;
    std::string globals;
    for (const cftool::cGlobalUse& use : uses.globals)
        globals += (use.set ? "set " : "get ") + use.name + "@" + std::to_string(use.line) + " ";
    EXPECT_EQ(globals, "set f@3 set count@6 get nme@4 ");
}

TEST(ScriptUses, WhatDoesNotCompileOrIsNoChunkIsRefused)
{
    cftool::cScriptUses uses;
    std::string error;
    EXPECT_FALSE(cftool::ReadScriptUses("f(", "@x.lua", uses, error));
    EXPECT_EQ(error.rfind("x.lua:1:", 0), 0u) << error;
    // Compiled code is refused unread, as the game refuses it: Lua 5.1
    // runs what its loader is given.
    for (const char* mark : {"", "\xEF\xBB\xBF"}) {
        error.clear();
        EXPECT_FALSE(
            cftool::ReadScriptUses(mark + std::string("\x1bLuaQ\0\1\4\x08\4\x08\0", 12), "@y.lua", uses, error));
        EXPECT_EQ(error, "y.lua: a precompiled chunk, which the game refuses") << "mark of " << std::strlen(mark);
    }
    for (const std::string& bytes :
         {std::string(), std::string("\x1bLua"), std::string("\x1bLuaQ\0\1\4\x08\4\x08\0", 12),
          std::string("\x1bLuaR\0\1\4\x08\4\x08\0xxxxxxxx", 20)})
        EXPECT_FALSE(cftool::ReadCompiledUses(bytes, uses)) << bytes.size();
}

} // namespace
