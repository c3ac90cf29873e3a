/*
 * Checks the text the log writes, its sink, how its folder is chosen and its fatal path, along
 * with the printf-style title and message box helpers. Tests built on LogTest point the log at a
 * temporary folder and mostly compare the whole file. Folder and context are process-wide, so
 * tests set a context before they call LogPrintf, and a LogPlaceGuard restores the folder after
 * those that move it in this process. The folder tests change the current folder just long enough
 * for InitLog to try it. The fatal test runs its body in a child process.
 */
#include "basic/source/win32/log.h"
#include "basic/source/win32/thread.h"
#include "basic/source/win32/win32_data.h"
#include "platform/shell/message_box.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "platform/os/path.h"
#include "log_place_guard.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// TestRoot takes no arguments, so the test hands it the folder through this global before InitLog
// asks for it.
std::string gRoot;
std::string TestRoot()
{
    return gRoot;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log folder carries its trailing backslash, the same form that GetLogFolder returns.
        SetLogFolder(mFolder.Str() + "\\");
        ClearLogFile();
    }
    // The sink outlives a test unless it is cleared, and later tests would then feed it too.
    void TearDown() override { SetLogSink(cFunctorRef()); }
    std::string Log() { return ReadWholeFile(mFolder.File("log.txt")); }

    // Constructed before SetUp runs, so it remembers the folder in use before the fixture moves
    // the log, and puts it back after TearDown.
    LogPlaceGuard mPlace;
    TempFolder mFolder;
};

TEST_F(LogTest, EachKindsExactBytes)
{
    struct Case {
        int kind;
        const char* expected;
    } cases[] = {
        {kLogRaw, "message 7"},
        {kLogInfo, "src.cpp(12):message 7\n \n"},
        {kLogError, "Error: \nsrc.cpp(12):Error!message 7\n"},
    };
    for (const Case& c : cases) {
        ClearLogFile();
        // The context supplies the decoration: an info entry gains "src.cpp(12):" in front and a
        // blank-looking line behind, while a raw entry ignores both file and line.
        SetLogContext(c.kind, "src.cpp", 12);
        LogPrintf("message %d", 7);
        EXPECT_EQ(Log(), c.expected) << c.kind;
    }
}

TEST_F(LogTest, KindStaysUntilTheNextContext)
{
    SetLogContext(kLogError, "a.cpp", 1);
    LogPrintf("one");
    LogPrintf("two");
    SetLogContext(kLogRaw, "a.cpp", 2);
    LogPrintf("three");
    // The error heading is repeated for each entry, not written once per context.
    EXPECT_EQ(Log(), "Error: \na.cpp(1):Error!one\nError: \na.cpp(1):Error!two\nthree");
}

TEST_F(LogTest, OutsideTextIsNeverAFormatAndLongEntriesAreWhole)
{
    std::string outside = "100% %s %n";
    SetLogContext(kLogRaw, "", 0);
    // As an argument of "%s" the text is plain data; used as the format itself, its %s and %n
    // would read and write through arguments that were never passed.
    LogPrintf("%s", outside.c_str());
    std::string longText(5000, 'x');
    LogPrintf("%s", longText.c_str());
    EXPECT_EQ(Log(), outside + longText);
}

TEST_F(LogTest, Win32ErrorEntries)
{
    // Code 0 means no error, so nothing is written.
    LogWin32Error(0, "nothing", "w.cpp", 3);
    EXPECT_EQ(Log(), "");
    // The description is not a format here: its %s appears in the log as it stands.
    LogWin32Error(2, "opening %s", "w.cpp", 3);
    EXPECT_EQ(Log(), "w.cpp(3):Win32Error( 0x2) No such file or directory opening %s\n\n \n");
}

TEST_F(LogTest, SinkReceivesTheWrittenText)
{
    // Static because Take, a static member of a local struct, cannot reach the test's automatic
    // variables. For the same reason the context pointer can be null: Take ignores it.
    static std::string gReceived;
    gReceived.clear();
    struct Sink {
        static void Take(std::string*, const std::string& text) { gReceived += text; }
    };
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&Sink::Take, static_cast<std::string*>(nullptr)));
    SetLogContext(kLogInfo, "s.cpp", 5);
    LogPrintf("hi");
    EXPECT_EQ(gReceived, "s.cpp(5):hi\n \n");
}

TEST(DebugHelpers, TheTitleAndTheMessageBoxShowTheFormattedText)
{
    auto window = std::make_unique<platform::HeadlessWindow>();
    // Ownership moves to cWin32Data below, so this pointer is used only until the window is
    // detached.
    platform::HeadlessWindow* shown = window.get();
    cWin32Data::GetInstance()->AttachWindow(std::move(window), std::make_unique<platform::ScriptedEventSource>());
    SetTitleText("level %d of %s", 3, "hall");
    EXPECT_EQ(shown->Title(), "level 3 of hall");
    // Titles are cut to 1023 characters, whereas the log keeps its 5000-character entry whole.
    SetTitleText("%s", std::string(2000, 't').c_str());
    EXPECT_EQ(shown->Title(), std::string(1023, 't'));
    // A null format does nothing (the format checker flags a variable one).
    const char* none = nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    SetTitleText(none);
#pragma GCC diagnostic pop
    EXPECT_EQ(shown->Title(), std::string(1023, 't'));
    cWin32Data::GetInstance()->AttachWindow(nullptr, nullptr);

    std::vector<std::string> boxes;
    platform::SetMessageBoxesHeadless(true);
    platform::SetMessageBoxHook([&](platform::MessageBoxIcon, const std::string& caption, const std::string& text) {
        boxes.push_back(caption + ": " + text);
    });
    MessageBoxPrintf("%d files left out", 3);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    MessageBoxPrintf(none);
#pragma GCC diagnostic pop
    // The hook captures boxes by reference, so it has to be removed before the vector goes out of
    // scope.
    platform::SetMessageBoxHook(nullptr);
    platform::SetMessageBoxesHeadless(false);
    // A single entry also shows that the null format raised no box.
    EXPECT_EQ(boxes, std::vector<std::string>{"Message: 3 files left out"});
}

TEST(LogFolderTest, FallsBackToUserDataRootAndMovesLater)
{
    LogPlaceGuard place;
    TempFolder work, root, product;
    // A folder named log.txt cannot be opened as the log, not even by root.
    std::filesystem::create_directory(work.Path() / "log.txt");
    std::string previous = platform::GetCurrentFolder();
    ASSERT_TRUE(platform::SetCurrentFolder(work.Str()));
    gRoot = root.Str();
    SetUserDataRootSource(&TestRoot);
    // The current folder offers no usable log.txt, so InitLog asks the root source and marks the
    // log as redirected.
    InitLog();
    // Going back at once means the temporary folder is no longer the current one when it is
    // removed.
    ASSERT_TRUE(platform::SetCurrentFolder(previous));

    EXPECT_TRUE(IsLogRedirected());
    EXPECT_EQ(GetLogFolder(), root.Str() + "\\");
    SetLogContext(kLogRaw, "", 0);
    LogPrintf("early");
    EXPECT_EQ(ReadWholeFile(root.File("log.txt")), "early");

    MoveLogFolder(product.Str() + "\\");
    // The move starts an empty log in the new folder; the text "early" is not carried over.
    EXPECT_EQ(ReadWholeFile(product.File("log.txt")), "");
    LogPrintf("later");
    EXPECT_EQ(ReadWholeFile(product.File("log.txt")), "later");
    // Without this, later lookups would still be given the path of a temporary folder that is
    // gone.
    SetUserDataRootSource(nullptr);
}

TEST(LogFolderTest, StaysInTheCurrentFolderWhenWritable)
{
    LogPlaceGuard place;
    TempFolder work;
    WriteWholeFile(work.File("log.txt"), "old run");
    std::string previous = platform::GetCurrentFolder();
    ASSERT_TRUE(platform::SetCurrentFolder(work.Str()));
    InitLog();
    ASSERT_TRUE(platform::SetCurrentFolder(previous));
    EXPECT_FALSE(IsLogRedirected());
    EXPECT_EQ(ReadWholeFile(work.File("log.txt")), ""); // emptied at start
    MoveLogFolder(work.Str() + "\\elsewhere\\");        // not redirected: the path stays
    SetLogContext(kLogRaw, "", 0);
    LogPrintf("x");
    EXPECT_EQ(ReadWholeFile(work.File("log.txt")), "x");
}

// Stop is called in this destructor, while the override of Step still exists. Left to the base
// class, the thread could call Step on an object already partly destroyed.
class Spinner : public cThread {
public:
    ~Spinner() override { Stop(); }
    bool Step() override { return true; }
};

TEST(LogDeathTest, FatalEntryStopsThreadsAndExitsNonZero)
{
    // The child runs this body again, so the folder must have a fixed name.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("cf_fatal_log_test_" + std::to_string(std::hash<std::string>()(std::filesystem::current_path().string())));
    std::filesystem::create_directories(folder);
    // The threadsafe style runs the test program again for the child instead of relying on a bare
    // fork, which matters because the body starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetLogFolder(folder.string() + "\\");
            ClearLogFile();
            Spinner* spinner = new Spinner;
            spinner->Start();
            CF_LOG_FATAL("boom %d", 1);
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Fatal Error!boom 1");
    // The child wrote this file; the parent reads it before removing the folder.
    std::string log = ReadWholeFile((folder / "log.txt").string());
    std::filesystem::remove_all(folder);
    // Searching backwards from position 0 can match only there, so this checks that the log starts
    // with the heading.
    EXPECT_EQ(log.rfind("Fatal error: \n", 0), 0u);
    EXPECT_NE(log.find("Fatal Error!boom 1\n"), std::string::npos);
}

} // namespace
