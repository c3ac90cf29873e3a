/*
 * Runs the built cftool on a small content folder and checks its output and exit codes.
 */
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(CftoolLua, RunsTheScriptAndCallsAFunctionWithQueuedArguments)
{
    TempFolder folder;
    WriteFileAt(folder.Path() / "content" / "Main.lua",
                "log('loaded ', using('helper'), '\\n')\n"
                "function greet(n, who) log(type(n), ' ', n * 2, ' ', type(who), ' ', who, '\\n') end\n");
    WriteFileAt(folder.Path() / "content" / "lib" / "helper.lua", "return 'help'");
    std::string out;
    const int code = RunCftool(folder, "lua content main greet 21 Bob", &out);
    if (code < 0)
        GTEST_SKIP() << "cftool is not built";
    EXPECT_EQ(code, 0);
    // The argument 21 arrives as a number and is doubled, while Bob stays a string. "main" finds
    // Main.lua despite the capital.
    EXPECT_EQ(out, "loaded help\nnumber 42 string Bob\n");
    EXPECT_EQ(RunCftool(folder, "lua content nothing", &out), 1);
}

} // namespace
