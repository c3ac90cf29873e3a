/*
 * Runs the command-line tool as a child process and checks its exit status and printed text for
 * the flume commands. BuildFile makes the effect file, the fixture's scratch folder holds it, and
 * the tool's output is redirected to text files there and read back. The child has its own library
 * instance, so the test shares nothing with it but files.
 */
#include "tests/flume/flume_fixture.h"

#include <cstdlib>
#include <sstream>

namespace flume_test {
namespace {

using CftoolFlumeTest = FlumeTest;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunCftool(const std::string& args, const std::string& out)
{
    // Error text goes to the same file as normal output, so the bad version check finds it
    // whichever stream the tool used.
    const std::string command = std::string("\"") + CF_CFTOOL_PATH + "\" " + args + " > \"" + out + "\" 2>&1";
    return std::system(command.c_str());
}

TEST_F(CftoolFlumeTest, ProbeRepeatsAndListPrintsTemplates)
{
    GroupSpec spec;
    spec.emitters.push_back(EmitterSpec());
    spec.emitters[0].name = "core";
    spec.emitters[0].subEmitter = 1;
    spec.emitters.push_back(EmitterSpec());
    spec.emitters[1].active = 0;
    WriteFile("particles/fx/burst.bin", BuildFile(spec));
    const std::string folder = PathOf("particles");

    ASSERT_EQ(RunCftool("flume probe \"" + folder + "\" burst 40 --ms 16", PathOf("a.txt")), 0);
    ASSERT_EQ(RunCftool("flume probe \"" + folder + "\" burst 40 --ms 16", PathOf("b.txt")), 0);
    const std::string a = ReadText(PathOf("a.txt"));
    EXPECT_EQ(a, ReadText(PathOf("b.txt")));
    EXPECT_NE(a.find("frame 40 particles "), std::string::npos) << a;
    EXPECT_NE(a.find("  emitter 0 pos "), std::string::npos) << a;

    ASSERT_EQ(RunCftool("flume list \"" + folder + "\"", PathOf("list.txt")), 0);
    const std::string list = ReadText(PathOf("list.txt"));
    // Timeline 2500 and loop 0 are the GroupSpec defaults; the count of 2 includes the emitter
    // that was made inactive.
    EXPECT_NE(list.find("template \"burst\" id 10 timeline 2500 loop 0 emitters 2"), std::string::npos) << list;
    EXPECT_NE(list.find("emitter 0 \"core\""), std::string::npos) << list;

    // A file that is too short for a header must make the whole listing fail, although the good
    // burst.bin is still beside it.
    WriteFile("particles/zz.bin", {1, 2, 3, 4});
    EXPECT_NE(RunCftool("flume list \"" + folder + "\"", PathOf("bad.txt")), 0);
    EXPECT_NE(ReadText(PathOf("bad.txt")).find("zz.bin: bad version"), std::string::npos);
    EXPECT_NE(RunCftool("flume probe \"" + folder + "\" nothing 3", PathOf("none.txt")), 0);
}

} // namespace
} // namespace flume_test
