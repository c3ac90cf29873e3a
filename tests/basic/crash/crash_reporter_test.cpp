/*
 * Crashes the program in child processes, through gtest's exit tests, and then reads from the
 * parent what the crash left in temporary folders. The crash helper sets the folders, installs the
 * handler and faults, in that order, because nothing after the fault runs. A child works on its
 * own copy of memory, so the folders, handlers and module limits set there do not reach the
 * parent. The module list test changes the handlers of the test process itself and so has to put
 * them back. The clock and name tests call their functions directly, without a crash.
 */
#include "basic/source/win32/crash_reporter.h"

#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "platform/crash/crash_clock.h"
#include "platform/crash/crash_file.h"
#include "tests/basic/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string ProgramBaseName()
{
    return fs::path(platform::ProgramFilePath()).stem().string();
}

volatile bool gKeepRecursing = true;

[[gnu::noinline]] void WriteToBadAddress()
{
    // Read through a volatile, the address is unknown to the compiler, which therefore cannot drop
    // the bad write. 16 lies in the lowest page, which is normally not mapped.
    volatile uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(static_cast<uintptr_t>(address)) = 1;
}

[[gnu::noinline]] int Recurse(int depth)
{
    // Each level takes at least 1 KB, so an 8 MB stack is used up after about 8000 calls at most.
    // Adding pad[0] after the inner call keeps it from becoming a tail call, which would reuse one
    // frame.
    volatile char pad[1024];
    pad[0] = static_cast<char>(depth);
    if (gKeepRecursing)
        return Recurse(depth + 1) + pad[0];
    return pad[0];
}

void OverflowTheStack()
{
    Recurse(0);
}

void Abort()
{
    std::abort();
}

// Reports go to the folder, the dump's fall-back to root.
void CrashInto(const std::string& folder, const std::string& root, void (*crash)())
{
    SetLogFolder(folder + "\\");
    SetUserDataFolder(root + "\\");
    InstallCrashHandler();
    crash();
}

void CrashOutsideListedModules(const std::string& folder)
{
    // The listed address has nothing to do with the test program, so the fault falls outside the
    // list. It is added first because CrashInto does not come back.
    AddCrashLimitModule(0x1000);
    CrashInto(folder, folder, &WriteToBadAddress);
}

// Exits with 0 when the inner guarded step faulted and the outer one went on.
void RunNestedGuardsAndExit()
{
    InstallCrashHandler();
    // Stays 0 if the outer step is cut off early. A faulting inner step gives false and so 2, the
    // outer step then ends normally and gives true, and the exit code is 0; other outcomes give 1.
    int reached = 0;
    const bool outer = platform::RunCrashGuarded(
        [](void* p) {
            const bool inner = platform::RunCrashGuarded([](void*) { WriteToBadAddress(); }, nullptr);
            *static_cast<int*>(p) = inner ? 1 : 2;
        },
        &reached);
    std::_Exit(outer && reached == 2 ? 0 : 1);
}

// The dump files in the folder.
std::vector<fs::path> DumpsIn(const fs::path& folder)
{
    std::vector<fs::path> found;
    const std::regex name(ProgramBaseName() + "_crush[0-9]{8}-[0-9]{6}\\.dmp");
    for (const auto& entry : fs::directory_iterator(folder))
        if (std::regex_match(entry.path().filename().string(), name))
            found.push_back(entry.path());
    return found;
}

// An outside program that notes the folder it was started in.
void PlaceCrashProgram(const fs::path& folder)
{
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    // The file is a shell script despite its name and runs through its first line. It writes to a
    // relative path, so started.txt lands in the folder the program was started in and holds that
    // folder's path with links resolved.
    WriteWholeFile((bin / "tolvex.dll").string(), "#!/bin/sh\npwd -P > started.txt\n");
    fs::permissions(bin, fs::perms(0755));
    fs::permissions(bin / "tolvex.dll", fs::perms(0755));
}

bool WaitForFile(const fs::path& path)
{
    // The program runs apart from the crashed child and may finish later, so this polls up to 500
    // times 10 ms, about 5 seconds. A file that is there but empty gives false.
    for (int i = 0; i < 500 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path) && !ReadWholeFile(path.string()).empty();
}

struct CrashCase {
    const char* label;
    void (*crash)();
    int signal;
    const char* faultText; // after "<program> caused an "
};

class CrashReport : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashReport, WritesReportAndDumpStartsProgramAndEndsWithTheSignal)
{
    const CrashCase& c = GetParam();
    TempFolder folder;
    TempFolder root;
    PlaceCrashProgram(folder.Path());
    // Separate folders show where the dump went: one in the log folder and none in the root means
    // that the fall-back was not used.
    EXPECT_EXIT(CrashInto(folder.Str(), root.Str(), c.crash), ::testing::KilledBySignal(c.signal), "");

    const std::string base = ProgramBaseName();
    const std::string report = ReadWholeFile(folder.File(base + "_crash.txt"));
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.rfind("Date: ", 0), 0u) << report;
    // The modules: the program itself among them.
    EXPECT_NE(report.find(" - " + platform::ProgramFilePath() + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\n" + base + " caused an " + c.faultText + " in module "), std::string::npos) << report;
    EXPECT_NE(report.find("RSP="), std::string::npos) << report;
    const size_t trace = report.find("\nStack trace (execinfo):\n");
    ASSERT_NE(trace, std::string::npos) << report;
    // Only the text from the heading on is searched, so addresses earlier in the report cannot
    // satisfy this. A line that starts with 0001:0040A3F0 and a space matches.
    EXPECT_TRUE(std::regex_search(report.substr(trace), std::regex("\n[0-9A-F]{4}:[0-9A-F]{8,16} ")));

    const std::vector<fs::path> dumps = DumpsIn(folder.Path());
    ASSERT_EQ(dumps.size(), 1u);
    const std::string dump = ReadWholeFile(dumps[0].string());
    EXPECT_NE(dump.find("Signal: " + std::to_string(c.signal) + " ("), std::string::npos) << dump;
    EXPECT_NE(dump.find("Stack dump: 2048 bytes from SP(0x"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nMemory map:\n"), std::string::npos) << dump;
    EXPECT_TRUE(DumpsIn(root.Path()).empty());

    // Started in the log folder.
    ASSERT_TRUE(WaitForFile(folder.Path() / "started.txt"));
    EXPECT_EQ(ReadWholeFile(folder.File("started.txt")), fs::canonical(folder.Path()).string() + "\n");
}

// A bad address and an overflowed stack end with the same signal, so only the fault text shows
// that the handler told them apart.
const CrashCase kCrashCases[] = {
    {"BadAddress", &WriteToBadAddress, SIGSEGV, "EXCEPTION_ACCESS_VIOLATION"},
    {"StackOverflow", &OverflowTheStack, SIGSEGV, "EXCEPTION_STACK_OVERFLOW"},
    {"Abort", &Abort, SIGABRT, "Aborted"},
};

INSTANTIATE_TEST_SUITE_P(Faults, CrashReport, ::testing::ValuesIn(kCrashCases),
                         [](const ::testing::TestParamInfo<CrashCase>& info) { return info.param.label; });

TEST(CrashReporter, UnwritableLogFolderSendsTheDumpToTheUserDataRoot)
{
    TempFolder folder;
    TempFolder root;
    const std::string missing = folder.File("missing");
    EXPECT_EXIT(CrashInto(missing, root.Str(), &WriteToBadAddress), ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(DumpsIn(root.Path()).size(), 1u);
}

TEST(CrashReporter, UntrustedCrashProgramIsNotStarted)
{
    TempFolder folder;
    PlaceCrashProgram(folder.Path());
    // Write access for everyone is the only change to the placed program. It has to stop the start
    // but not the report, which is still expected below.
    fs::permissions(folder.Path() / "bin" / "tolvex.dll", fs::perms(0777));
    EXPECT_EXIT(CrashInto(folder.Str(), folder.Str(), &WriteToBadAddress), ::testing::KilledBySignal(SIGSEGV), "");
    // A missing file proves something only after a started script would have had time to write it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(folder.Path() / "started.txt"));
    EXPECT_TRUE(fs::exists(folder.File(ProgramBaseName() + "_crash.txt")));
}

TEST(CrashReporter, FaultOutsideTheListedModulesIsNotReported)
{
    TempFolder folder;
    // The handler that was there before takes it: the system's own course,
    // or in a sanitizer build the sanitizer's report.
    EXPECT_EXIT(
        CrashOutsideListedModules(folder.Str()), [](int status) { return !::testing::ExitedWithCode(0)(status); }, "");
    EXPECT_FALSE(fs::exists(folder.File(ProgramBaseName() + "_crash.txt")));
    EXPECT_TRUE(DumpsIn(folder.Path()).empty());
}

TEST(CrashReporter, LimitModuleList)
{
    // This test runs in the test process itself, so it notes whether the handlers were there and
    // takes them away at the end if they were not.
    const bool installed = platform::CrashSignalsInstalled();
    uintptr_t buffer[2] = {};
    EXPECT_EQ(AddCrashLimitModule(0), 0);
    EXPECT_EQ(GetCrashLimitModuleCount(), 0u);
    EXPECT_EQ(GetCrashLimitModules(nullptr, 0), -1);
    ASSERT_EQ(AddCrashLimitModule(0x1000), 1);
    ASSERT_EQ(AddCrashLimitModule(0x2000), 1);
    // Two addresses do not fit in one slot, which gives -2; with room for both the result is 1 and
    // they come in the order added.
    EXPECT_EQ(GetCrashLimitModules(buffer, 1), -2);
    EXPECT_EQ(GetCrashLimitModules(buffer, 2), 1);
    EXPECT_EQ(buffer[0], 0x1000u);
    EXPECT_EQ(buffer[1], 0x2000u);
    // Taking the callback away empties the list; the reporter comes back.
    EXPECT_EQ(SetCrashCallback(nullptr), 1);
    EXPECT_EQ(GetCrashLimitModuleCount(), 0u);
    EXPECT_FALSE(platform::CrashSignalsInstalled());
    EXPECT_TRUE(InstallCrashHandler());
    EXPECT_TRUE(platform::CrashSignalsInstalled());
    if (!installed)
        SetCrashCallback(nullptr); // a sanitizer build keeps its own handlers
}

TEST(CrashReporter, GuardedStepThatFaultsEndsOnlyThatStep)
{
    EXPECT_EXIT(RunNestedGuardsAndExit(), ::testing::ExitedWithCode(0), "");
}

TEST(CrashReporter, ModuleNamesAndFaultNames)
{
    EXPECT_STREQ(ModuleNameOfAddress(0x10), "<UNKNOWN>");
    EXPECT_EQ(std::string(ModuleNameOfAddress(reinterpret_cast<uintptr_t>(&WriteToBadAddress))),
              platform::ProgramFilePath());
    EXPECT_STREQ(ExceptionCodeName(platform::CrashKind::kIntDivideByZero), "EXCEPTION_INT_DIVIDE_BY_ZERO");
    EXPECT_EQ(ExceptionCodeName(platform::CrashKind::kOther), nullptr);
}

TEST(CrashClock, CalendarFromSeconds)
{
    struct Case {
        int64_t seconds;
        platform::CrashTime expected;
    };
    // -1 needs rounding down: day -1 with 86399 seconds left is 23:59:59 on the last day of 1969,
    // while division towards zero would give day 0 and -1 seconds. 2000 is a leap year because 400
    // divides it; 2100 is not.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},
        {951782400, {2000, 2, 29, 0, 0, 0}},
        {1700000000, {2023, 11, 14, 22, 13, 20}},
        {-1, {1969, 12, 31, 23, 59, 59}},
        {4107542399, {2100, 2, 28, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        const platform::CrashTime t = platform::CrashCalendarTime(c.seconds);
        EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
                  std::vector<int>({c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                                    c.expected.minute, c.expected.second}))
            << c.seconds;
    }
}

} // namespace
