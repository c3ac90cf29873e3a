// Shell helpers: language, command line, per-user folders, the single-copy
// lock, starting the opener and headless message boxes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/shell/command_line.h"
#include "platform/shell/folders.h"
#include "platform/shell/message_box.h"
#include "platform/shell/open_url.h"
#include "platform/shell/single_instance.h"
#include "platform/shell/system_language.h"

namespace platform {
namespace {

// mkdtemp replaces the X characters in place, so it needs a writable string, and the returned
// pointer refers to that same buffer. The check is an EXPECT because a gtest ASSERT cannot be used
// in a function that returns a value; a failure yields an empty path.
std::string MakeTempFolder()
{
    std::string pattern = ::testing::TempDir() + "cf_shell_XXXXXX";
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return made ? made : "";
}

// False for a missing path as well as for a plain file, since stat has to succeed before the mode
// is looked at.
bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The result is the first two letters of the language part in lower case: "EN_us" gives "en" and
// the three-letter "fil_PH" gives "fi". Names that carry no usable language, such as "C", "POSIX",
// an empty one, one with a digit or an overlong one, fall back to "en".
TEST(SystemLanguage, LocaleNames)
{
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "de"},
        {"fr_FR", "fr"},
        {"pt", "pt"},
        {"EN_us", "en"},
        {"ru_RU.KOI8-R@cyrillic", "ru"},
        {"fil_PH", "fi"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"1x_YY", "en"},
        {"verylong_XX", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromLocaleName(c.locale), c.language) << c.locale;
}

// LC_ALL goes before LC_MESSAGES, and that before LANG. The first non-empty value decides even
// when it names no language: LC_ALL=C gives "en" and does not fall through to the French or German
// settings below it.
TEST(SystemLanguage, FirstSetVariableWins)
{
    EXPECT_EQ(SystemLanguage(FixedEnvironment({})), "en");
    EXPECT_EQ(SystemLanguage(FixedEnvironment({{"LANG", "de_DE.UTF-8"}})), "de");
    EXPECT_EQ(SystemLanguage(FixedEnvironment({{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}})), "fr");
    EXPECT_EQ(SystemLanguage(FixedEnvironment({{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "C"}})), "en");
    // An empty value counts as unset.
    EXPECT_EQ(SystemLanguage(FixedEnvironment({{"LC_ALL", ""}, {"LANG", "it_IT"}})), "it");
}

TEST(CommandLine, JoinsArgumentsAfterTheProgram)
{
    const char* none[] = {"prog", nullptr};
    EXPECT_EQ(JoinCommandLine(1, none), "");
    const char* some[] = {"prog", "-location", "room 2", "", "-debug", nullptr};
    // Arguments are joined by single spaces without quoting, so the empty one shows as two spaces
    // in a row and "room 2" can no longer be told from two arguments.
    EXPECT_EQ(JoinCommandLine(5, some), "-location room 2  -debug");
}

TEST(UserDataRoot, FallsBackFromDataHomeToHomeToCurrentFolder)
{
    const std::string base = MakeTempFolder();
    // An absent data home is created.
    const std::string dataHome = base + "/data/home";
    // The trailing slash in the variable is dropped from the result, so callers can append "/name"
    // without doubling it.
    EXPECT_EQ(FindUserDataRoot(FixedEnvironment({{"XDG_DATA_HOME", dataHome + "/"}})), dataHome);
    EXPECT_TRUE(IsFolder(dataHome));
    // A relative data home is ignored.
    EXPECT_EQ(FindUserDataRoot(FixedEnvironment({{"XDG_DATA_HOME", "rel"}, {"HOME", base}})), base + "/.local/share");
    EXPECT_TRUE(IsFolder(base + "/.local/share"));
    // A home that cannot hold the folder, or none at all: the current folder.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string file = base + "/plainfile";
    std::ofstream(file) << "x";
    // HOME is a plain file here, so no folder can be created beneath it; that makes the fallback
    // happen whatever the user's rights are.
    EXPECT_EQ(FindUserDataRoot(FixedEnvironment({{"HOME", file}})), cwd);
    EXPECT_EQ(FindUserDataRoot(FixedEnvironment({})), cwd);
}

// The runtime folder is tried first and the cache folder next; a candidate that others can write
// to is passed over rather than repaired. The returned path is empty when none qualifies, so
// callers must handle that case.
TEST(PrivateRuntimeFolder, RefusesSharedWritableFolders)
{
    const std::string runtime = MakeTempFolder(); // mkdtemp makes it 0700
    EXPECT_EQ(FindPrivateRuntimeFolder(FixedEnvironment({{"XDG_RUNTIME_DIR", runtime}})), runtime);

    const std::string shared = MakeTempFolder();
    // The mode is set with chmod because mkdtemp creates its folder as 0700.
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const std::string home = MakeTempFolder();
    EXPECT_EQ(FindPrivateRuntimeFolder(FixedEnvironment({{"XDG_RUNTIME_DIR", shared}, {"HOME", home}})),
              home + "/.cache");
    EXPECT_EQ(FindPrivateRuntimeFolder(FixedEnvironment({{"XDG_RUNTIME_DIR", "/tmp"}, {"HOME", home}})),
              home + "/.cache");
    // A world-writable cache folder is no better.
    EXPECT_EQ(FindPrivateRuntimeFolder(FixedEnvironment({{"XDG_CACHE_HOME", shared}, {"HOME", "/nonexistent/x"}})), "");
    EXPECT_FALSE(IsPrivateFolder("/tmp"));
}

// The lock must exclude a second object in the same process as well as another process, and must
// become available again after Release. The second object fails first and succeeds later, so a
// failed Acquire may not leave it unusable.
TEST(SingleInstance, SecondHolderFailsInThisAndAnotherProcess)
{
    const std::string runtime = MakeTempFolder();
    const EnvLookup env = FixedEnvironment({{"XDG_RUNTIME_DIR", runtime}});
    SingleInstance first;
    ASSERT_EQ(first.Acquire("CopManr_applicationId", env), InstanceLock::kAcquired) << first.Error();
    EXPECT_EQ(first.Path(), runtime + "/CopManr_applicationId");
    EXPECT_TRUE(IsPrivateFolder(runtime));

    // Another open of the same file in this process.
    SingleInstance second;
    EXPECT_EQ(second.Acquire("CopManr_applicationId", env), InstanceLock::kHeldElsewhere);
    EXPECT_FALSE(second.IsHeld());

    // Another process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance other;
        // The child reports through its exit code alone. _exit skips exit handlers and stream
        // flushing, so the copied test runner does not finish a second time or print its buffered
        // output twice.
        _exit(other.AcquireIn(runtime, "CopManr_applicationId") == InstanceLock::kHeldElsewhere ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    first.Release();
    EXPECT_EQ(second.Acquire("CopManr_applicationId", env), InstanceLock::kAcquired);
}

// The name must be a single file name inside the folder: empty, "." and ".." name no file there,
// and "a/b" would lead into another folder. These cases report unavailable, which is distinct from
// held elsewhere.
TEST(SingleInstance, BadNamesAndMissingFoldersAreUnavailable)
{
    const std::string runtime = MakeTempFolder();
    SingleInstance lock;
    for (const char* name : {"", ".", "..", "a/b"})
        EXPECT_EQ(lock.AcquireIn(runtime, name), InstanceLock::kUnavailable) << name;
    EXPECT_EQ(lock.AcquireIn(runtime + "/missing", "x"), InstanceLock::kUnavailable);
    EXPECT_FALSE(lock.Error().empty());
}

// Polls because the opener runs on its own after OpenUrl has returned: up to 200 tries with 10 ms
// between them, about two seconds. Only text containing the "end" line is accepted; running out of
// tries gives an empty string, which fails the caller's comparison.
std::string ReadWhenPresent(const std::string& path)
{
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        if (s.str().find("end\n") != std::string::npos)
            return s.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(OpenUrl, AddressIsOneArgumentAndNeverAShellCommand)
{
    const std::string dir = MakeTempFolder();
    const std::string opener = dir + "/opener";
    {
        std::ofstream script(opener);
        // The script writes its argument count and each argument in brackets, then renames the
        // result into place, so the polling reader finds either no file or a complete one.
        script << "#!/bin/sh\nout=\"$(dirname \"$0\")/args.txt\"\n"
                  "{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; echo end; } > \"$out.tmp\"\n"
                  "mv \"$out.tmp\" \"$out\"\n";
    }
    ASSERT_EQ(chmod(opener.c_str(), 0700), 0);

    // The space, "&" and ";" would split this address or start a second command if a shell parsed
    // it. Passed as one argument, it gives a count of 1 and a single bracketed line, and the touch
    // does not run.
    const std::string address = "https://example.org/a b?x=1&y=2;touch " + dir + "/pwned";
    int error = -1;
    ASSERT_TRUE(OpenUrl(address, &error, opener));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadWhenPresent(dir + "/args.txt"), "1\n[" + address + "]\nend\n");
    EXPECT_FALSE(IsFolder(dir + "/pwned"));
    struct stat st {};
    // IsFolder above is also false for a plain file, which is what touch would make, so this stat
    // checks that nothing at all has that name.
    EXPECT_NE(stat((dir + "/pwned").c_str(), &st), 0);
}

TEST(OpenUrl, RefusesOptionLikeAddressesAndReportsMissingOpener)
{
    int error = 0;
    // A leading dash would be taken by the opener as an option, so the address is refused with
    // EINVAL although the opener itself exists.
    EXPECT_FALSE(OpenUrl("--help", &error, "/bin/true"));
    EXPECT_EQ(error, EINVAL);
    EXPECT_FALSE(OpenUrl("", &error, "/bin/true"));
    EXPECT_FALSE(OpenUrl("https://example.org", &error, "/nonexistent/opener"));
    // A failure to start the program must reach the caller as its error number, not merely as a
    // child that exits early.
    EXPECT_EQ(error, ENOENT);
}

TEST(MessageBox, HeadlessBoxesGoToTheHook)
{
    std::string seen;
    // The hook joins all three values into one string, so a swapped caption and text or a wrong
    // icon shows in a single comparison; kError appears as 2.
    SetMessageBoxHook([&](MessageBoxIcon icon, const std::string& caption, const std::string& text) {
        seen = caption + "|" + text + "|" + std::to_string(static_cast<int>(icon));
    });
    SetMessageBoxesHeadless(true);
    EXPECT_FALSE(ShowMessageBox(MessageBoxIcon::kError, "Error", "Unable to create D3D Device."));
    EXPECT_EQ(seen, "Error|Unable to create D3D Device.|2");
    // The headless setting and the hook outlast this test, and the hook refers to the local
    // string, so both are reset before that string goes out of scope.
    SetMessageBoxesHeadless(false);
    SetMessageBoxHook(nullptr);
}

TEST(MessageBox, OffscreenDriversHaveNoDisplay)
{
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(DisplayAvailable());
    // A variable that was unset is removed again rather than set to an empty value, so later tests
    // see the environment as it was.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

} // namespace
} // namespace platform
