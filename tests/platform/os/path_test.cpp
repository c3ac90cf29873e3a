/*
 * Exercises path translation, lookup without regard to case, mask matching, folder listing,
 * opening and replacing of files, and the removal of leftover temporaries. Each test gets a fresh
 * folder tree with names in mixed case. Paths reach the platform functions in backslash form
 * through Engine, while the results are checked against the same tree through the standard
 * library, so both sides must agree on the real file.
 */
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "tests/support/other_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

class PathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mRoot = std::filesystem::temp_directory_path() / ("cf_os_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(mRoot / "Data" / "Sub");
        Touch("Data/Sub/Readme.TXT");
        Touch("Data/a.png");
        Touch("Data/B.png");
        Touch("Data/noext");
        Touch("Data/c.PNG.bak");
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }
    void Touch(const std::string& rel) { std::ofstream((mRoot / rel).string()) << rel; }
    // Joins the root, in native spelling, to a backslash path, so one argument mixes both
    // separators as well as letter cases.
    std::string Engine(const std::string& rel)
    {
        std::string s = mRoot.string() + "\\" + rel;
        return s;
    }

    std::filesystem::path mRoot;
};

TEST_F(PathTest, TranslateBackslashesAndDrive)
{
    EXPECT_EQ(platform::TranslatePath("a\\b\\c.txt"), "a/b/c.txt");
    // The drive letter is dropped and the rest stays absolute, so "C:\games\x" becomes "/games/x"
    // and a bare "c:" becomes the root.
    EXPECT_EQ(platform::TranslatePath("C:\\games\\x"), "/games/x");
    EXPECT_EQ(platform::TranslatePath("c:"), "/");
    EXPECT_EQ(platform::TranslatePath("..\\pdb\\"), "../pdb/");
}

TEST_F(PathTest, CaseInsensitiveLookupPerComponent)
{
    std::string expected = (mRoot / "Data" / "Sub" / "Readme.TXT").string();
    EXPECT_EQ(platform::NativePath(Engine("data\\SUB\\readme.txt")), expected);
    EXPECT_EQ(platform::NativePath(Engine("Data\\Sub\\Readme.TXT")), expected);
    // A missing file keeps its spelling under the resolved folders.
    EXPECT_EQ(platform::NativePath(Engine("DATA\\new.txt")), (mRoot / "Data" / "new.txt").string());
    EXPECT_TRUE(platform::FileExists(Engine("DATA\\sub\\README.txt")));
    EXPECT_TRUE(platform::FolderExists(Engine("data\\sub")));
    EXPECT_FALSE(platform::FileExists(Engine("data\\sub")));
}

// "*.*" also matches names without a dot, while "*." matches only names without one. A "?" needs
// exactly one character, so "a?c" takes "abc" but not "ac", and a mask must cover the whole name:
// "x" does not match "xy".
TEST_F(PathTest, MaskMatching)
{
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.png", "*.png", true}, {"A.PNG", "*.png", true},  {"a.png.bak", "*.png", false},
        {"noext", "*.*", true},   {"a.b", "*.*", true},      {"noext", "*.", true},
        {"a.b", "*.", false},     {"abc", "a?c", true},      {"ac", "a?c", false},
        {"anything", "*", true},  {"", "*", true},           {"x.tar.gz", "*.gz", true},
        {"ab", "a*b*", true},     {"readme", "READ*", true}, {"xy", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MatchMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST_F(PathTest, ListingsAreFilteredAndSortedWithoutCase)
{
    // A trailing slash marks folders, so one string comparison checks name, kind and order
    // together.
    auto names = [](const std::vector<platform::FolderEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.name + (e.isFolder ? "/" : ""));
        return out;
    };
    // Plain byte order would put "B.png" before "a.png"; the expected order shows that sorting
    // ignores case, as the mask does. The file "c.PNG.bak" stays out because the mask must reach
    // the end of the name.
    EXPECT_EQ(names(platform::ListFolder(Engine("data\\*.png"))), (std::vector<std::string>{"a.png", "B.png"}));
    EXPECT_EQ(names(platform::ListFolder(Engine("Data\\*.*"))),
              (std::vector<std::string>{"a.png", "B.png", "c.PNG.bak", "noext", "Sub/"}));
    EXPECT_TRUE(platform::ListFolder(Engine("missing\\*")).empty());
}

// An unreadable folder and an empty one both list no entries, so only the error output tells them
// apart: 0 for empty, EACCES for locked, ENOENT for missing. The count of 7 is the five entries
// made by SetUp plus Empty and Locked, whose own name stays visible in its parent.
TEST_F(PathTest, ListingsTellAnUnreadableFolderFromAnEmptyOne)
{
    std::filesystem::create_directory(mRoot / "Data" / "Empty");
    std::filesystem::create_directory(mRoot / "Data" / "Locked");
    Touch("Data/Locked/hidden.png");
    // Another user passes through the folders above; the locked one is shut.
    for (const std::filesystem::path& open : {mRoot, mRoot / "Data", mRoot / "Data" / "Empty"})
        std::filesystem::permissions(open, std::filesystem::perms(0755));
    std::filesystem::permissions(mRoot / "Data" / "Locked", std::filesystem::perms::none);
    struct Case {
        const char* mask;
        int error;
        size_t entries;
    } cases[] = {
        {"data\\*", 0, 7}, {"data\\empty\\*", 0, 0}, {"data\\locked\\*", EACCES, 0}, {"missing\\*", ENOENT, 0}};

    // The listing runs as another user because a privileged account would read the locked folder
    // despite its mode. The results come back as one text, compared after the run.
    const std::optional<std::string> got = RunAsOtherUser([&] {
        std::string text;
        for (const Case& c : cases) {
            // Starts at -1 so that a listing that leaves the error unset differs from one that
            // reports 0.
            int error = -1;
            const size_t entries = platform::ListFolder(Engine(c.mask), &error).size();
            text += std::string(c.mask) + " " + std::to_string(entries) + " " + std::to_string(error) + "\n";
        }
        return text;
    });
    // Access is restored before the assertion, which may leave the test early; otherwise TearDown
    // could not delete the file inside the locked folder.
    std::filesystem::permissions(mRoot / "Data" / "Locked", std::filesystem::perms::owner_all);
    ASSERT_TRUE(got) << "the listing could not run as another user";
    std::string want;
    for (const Case& c : cases)
        want += std::string(c.mask) + " " + std::to_string(c.entries) + " " + std::to_string(c.error) + "\n";
    EXPECT_EQ(*got, want);
}

// The steps build on each other: the file is missing, then created with five bytes, reopened with
// them intact, read, and at last truncated. Moving a step changes what the later ones should find.
TEST_F(PathTest, ModesMapToOpenFlags)
{
    std::string path = Engine("data\\modes.bin");
    EXPECT_LT(platform::OpenFile(path, platform::kCreateOpenExisting, 6, 2), 0); // missing
    int fd = platform::OpenFile(path, platform::kCreateNew, 6, 2);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(platform::WriteFile(fd, "hello", 5, nullptr));
    platform::CloseFile(fd);
    EXPECT_LT(platform::OpenFile(path, platform::kCreateNew, 6, 2), 0); // exists now

    fd = platform::OpenFile(path, platform::kCreateOpenAlways, 6, 2); // keeps contents
    EXPECT_EQ(platform::GetFileSize(fd), 5u);
    platform::CloseFile(fd);
    fd = platform::OpenFile(path, platform::kCreateOpenExisting, platform::kAccessRead, 2);
    EXPECT_FALSE(platform::WriteFile(fd, "x", 1, nullptr)); // read-only access
    char buf[8];
    uint32_t got = 0;
    // Asking for 8 bytes of a 5-byte file succeeds and reports the short count; reaching the end
    // is not a failure.
    EXPECT_TRUE(platform::ReadFile(fd, buf, 8, &got));
    EXPECT_EQ(got, 5u);
    platform::CloseFile(fd);
    fd = platform::OpenFile(path, platform::kCreateAlways, 6, 2); // truncates
    EXPECT_EQ(platform::GetFileSize(fd), 0u);
    platform::CloseFile(fd);
    // Folders never open as files.
    EXPECT_LT(platform::OpenFile(Engine("data"), platform::kCreateOpenExisting, 2, 2), 0);
}

TEST_F(PathTest, ReplacingWriteKeepsOldFileOnFailure)
{
    std::string path = Engine("data\\a.png");
    ASSERT_TRUE(platform::WriteFileReplacing(path, "new", 3));
    std::ifstream in((mRoot / "Data" / "a.png").string());
    std::string s;
    in >> s;
    EXPECT_EQ(s, "new");
    // The folder "nope" does not exist, so there is nowhere to put the new bytes and the call must
    // return false.
    EXPECT_FALSE(platform::WriteFileReplacing(Engine("nope\\x.bin"), "x", 1));
    // No temporary files are left behind.
    EXPECT_EQ(platform::ListFolder(Engine("data\\*.tmp*")).size(), 0u);
}

TEST_F(PathTest, ReplacingWriteReusesAKilledWritersTemporary)
{
    // A save killed before its rename leaves the temporary: the next save of
    // the same file takes it over, so they never accumulate.
    std::ofstream((mRoot / "Data" / "a.png.tmp").string()) << "half written, longer than the new bytes";
    ASSERT_TRUE(platform::WriteFileReplacing(Engine("data\\a.png"), "new", 3));
    EXPECT_EQ(platform::ListFolder(Engine("data\\*.tmp*")).size(), 0u);
    std::ifstream in((mRoot / "Data" / "a.png").string());
    // Reads to the end of the file rather than one word, so any tail of the longer half-written
    // text left behind "new" would show.
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(s, "new");
}

// On POSIX, renaming over a file needs write permission on the folder, not on the file, so a plain
// rename would replace a read-only one. The refusal therefore has to come from looking at the file
// itself.
TEST_F(PathTest, ReplacingWriteLeavesAReadOnlyFileAlone)
{
    const std::filesystem::path file = mRoot / "Data" / "config.xml";
    std::ofstream(file.string()) << "mine";
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    EXPECT_TRUE(platform::IsFileReadOnly(Engine("data\\config.xml")));
    // A missing file does not count as read-only, so a first save is not refused on that ground.
    EXPECT_FALSE(platform::IsFileReadOnly(Engine("data\\missing.xml")));
    EXPECT_FALSE(platform::WriteFileReplacing(Engine("data\\config.xml"), "new", 3));
    std::ifstream in(file.string());
    std::string s;
    in >> s;
    EXPECT_EQ(s, "mine");
    EXPECT_EQ(platform::ListFolder(Engine("data\\*.tmp*")).size(), 0u);
}

// Removable names end in ".tmp", or in ".tmp" followed by digits, an underscore and digits, as
// "slot0.slot.tmp4242_3" does. Near misses stay: "x.tmpfoo" has letters, "y.tmp12_" lacks the last
// digits, ".tmp" has nothing before it, and "notes.tmp.txt" goes on after it. A folder with a
// matching name stays too.
TEST_F(PathTest, StaleTemporariesOfKilledWritersAreRemovedAndHeldOnesKept)
{
    for (const char* name :
         {"config.xml.tmp", "slot0.slot.tmp4242_3", "held.slot.tmp", "x.tmpfoo", "y.tmp12_", ".tmp", "notes.tmp.txt"})
        Touch(std::string("Data/") + name);
    std::filesystem::create_directory(mRoot / "Data" / "folder.tmp");
    // A writer still at work holds its temporary's lock.
    const int writer = ::open((mRoot / "Data" / "held.slot.tmp").c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    // An flock lock belongs to the open file description, so it conflicts with a second open even
    // inside this process. It must be held until the removal below has returned.
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    EXPECT_EQ(platform::RemoveStaleTemporaries(Engine("data")),
              (std::vector<std::string>{"config.xml.tmp", "slot0.slot.tmp4242_3"}));
    ::close(writer);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(mRoot / "Data"))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order. This sort compares bytes, which puts the dot first
    // and capitals before small letters, unlike the platform listing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".tmp", "B.png", "Sub", "a.png", "c.PNG.bak", "folder.tmp",
                                              "held.slot.tmp", "noext", "notes.tmp.txt", "x.tmpfoo", "y.tmp12_"}));
    EXPECT_TRUE(platform::RemoveStaleTemporaries(Engine("data\\missing")).empty());
}

} // namespace
