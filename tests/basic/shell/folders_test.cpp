/*
 * Runs the folder and file helpers against real files in a temporary folder: listing, deleting and
 * copying by mask, creating folder trees, and moving the current folder back and forth. The
 * fixture makes the temporary folder current, so relative masks and paths resolve there. Paths go
 * in with backslashes and are often checked with forward slashes through std::filesystem, so both
 * spellings must reach the same file. The tests without the fixture deal with plain path text and
 * with state of the whole process.
 */
#include "basic/source/win32/folders.h"

#include <algorithm>

#include "tests/basic/shell/temp_folder.h"

namespace {

using FoldersTest = TempFolderTest;

// Keeps the order of the list, so the comparisons below check sorting as well as content.
std::vector<std::string> Names(const cPathInfoList& list)
{
    std::vector<std::string> names;
    for (const cPathInfo& info : list)
        names.push_back(info.FileName());
    return names;
}

TEST_F(FoldersTest, EnumerateFolderMatchesMasksIgnoringCase)
{
    WriteFile("Slot1.SLOT", "1");
    WriteFile("slot2.slot", "2");
    WriteFile("profile_desc.info", "p");
    WriteFile("noext", "n");
    WriteFile("sub\\inner.slot", "i");
    std::filesystem::create_directories(Path("Folder.slot"));

    // Slot1.SLOT on disk is expected back as Slot1.slot: the extension comes out in lower case and
    // the rest as written. Names are sorted without regard to case, which puts noext ahead of
    // Slot1. The mask "*.*" also takes names without a dot, and a mask with a folder in it looks
    // only inside that folder.
    struct Case {
        const char* mask;
        std::vector<std::string> files;
        std::vector<std::string> folders;
    } cases[] = {
        {"*.slot", {"Slot1.slot", "slot2.slot"}, {"Folder.slot"}},
        {"SLOT?.*", {"Slot1.slot", "slot2.slot"}, {}},
        {"*.*", {"noext", "profile_desc.info", "Slot1.slot", "slot2.slot"}, {"Folder.slot", "sub"}},
        {"*.none", {}, {}},
        {"sub\\*.SLOT", {"inner.slot"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> folders;
        cPathInfoList files;
        EnumerateFolder(&folders, &files, c.mask, false);
        EXPECT_EQ(Names(files), c.files) << c.mask;
        EXPECT_EQ(folders, c.folders) << c.mask;
    }
    EXPECT_TRUE(AnyFileMatches("*.SLOT"));
    EXPECT_FALSE(AnyFileMatches("*.none"));
}

TEST_F(FoldersTest, EnumerateFolderWithoutFolderListPutsFoldersInPaths)
{
    WriteFile("a.slot", "a");
    std::filesystem::create_directories(Path("b.slot"));
    cPathInfoList paths;
    EnumerateFolder(nullptr, &paths, "*.slot", false);
    EXPECT_EQ(Names(paths), (std::vector<std::string>{"a.slot", "b.slot"}));

    std::vector<std::string> folders;
    // With no path list given, the matching file a.slot is dropped and only the folder is
    // reported.
    EnumerateFolder(&folders, nullptr, "*.slot", false);
    EXPECT_EQ(folders, (std::vector<std::string>{"b.slot"}));
}

TEST_F(FoldersTest, EnumerateFolderFullPaths)
{
    WriteFile("sub\\one.dat", "1");
    cPathInfoList relative;
    EnumerateFolder(nullptr, &relative, "sub\\*.dat", true);
    ASSERT_EQ(relative.size(), 1u);
    // The joining separator is a backslash, even where the current folder itself is written with
    // slashes.
    EXPECT_EQ(relative[0].fullPath, GetCurrentFolder() + "\\sub\\one.dat");
    EXPECT_EQ(relative[0].FileName(), "one.dat");

    // An absolute mask keeps its own folder.
    const std::string absolute = Path("sub").string();
    cPathInfoList rooted;
    EnumerateFolder(nullptr, &rooted, absolute + "\\*.dat", true);
    ASSERT_EQ(rooted.size(), 1u);
    EXPECT_EQ(rooted[0].fullPath, absolute + "\\one.dat");
}

TEST_F(FoldersTest, CreateFolderTreeCreatesEveryMissingLevel)
{
    EXPECT_TRUE(CreateFolderTree("one\\two\\three"));
    EXPECT_TRUE(FolderExists("one"));
    EXPECT_TRUE(FolderExists("one\\two"));
    EXPECT_TRUE(FolderExists("one\\two\\three"));
    // Absolute paths in the system's own form work as well.
    EXPECT_TRUE(CreateFolderTree((mRoot / "x" / "y").string()));
    EXPECT_TRUE(std::filesystem::is_directory(Path("x/y")));
    // The folder is already there from the tree above, and creating it again counts as failure.
    EXPECT_FALSE(CreateFolder("one"));
}

TEST_F(FoldersTest, PushAndPopFolder)
{
    const std::string start = GetCurrentFolder();
    CreateFolder("inner");
    EXPECT_TRUE(PushFolder("inner"));
    EXPECT_EQ(GetCurrentFolder(), (mRoot / "inner").string());
    // A failed push must leave nothing on the stack. Otherwise the single pop below would return
    // to "inner" and not to the start.
    EXPECT_FALSE(PushFolder("missing"));
    EXPECT_EQ(QueryCurrentFolder(), (mRoot / "inner").string());
    PopFolder();
    EXPECT_EQ(GetCurrentFolder(), start);
}

TEST(Folders, PopFolderWithEmptyStackDoesNothing)
{
    const std::string start = GetCurrentFolder();
    PopFolder();
    EXPECT_EQ(GetCurrentFolder(), start);
}

TEST_F(FoldersTest, DeleteFilesLeavesFoldersAndOtherFiles)
{
    WriteFile("a.slot", "a");
    WriteFile("B.SLOT", "b");
    WriteFile("keep.info", "k");
    WriteFile("sub\\c.slot", "c");
    // The mask ignores case, so B.SLOT goes too, but it does not reach into subfolders: sub\c.slot
    // stays until a mask names its folder.
    DeleteFiles("*.slot");
    EXPECT_FALSE(std::filesystem::exists(Path("a.slot")));
    EXPECT_FALSE(std::filesystem::exists(Path("B.SLOT")));
    EXPECT_TRUE(std::filesystem::exists(Path("keep.info")));
    EXPECT_TRUE(std::filesystem::exists(Path("sub/c.slot")));
    DeleteFiles("sub\\*.slot");
    EXPECT_FALSE(std::filesystem::exists(Path("sub/c.slot")));
}

TEST_F(FoldersTest, CopyMatchingFiles)
{
    WriteFile("src\\only.txt", "only");
    CreateFolder("dst");
    // One match is copied to the target itself, not to the mask's name.
    CopyMatchingFiles("src\\*.txt", "dst\\renamed.txt");
    EXPECT_EQ(ReadFile("dst/renamed.txt"), "only");

    WriteFile("src\\second.txt", "second");
    // With two matches the target gives only the folder: both files keep their own names in dst,
    // and "ignored.txt" is not created.
    CopyMatchingFiles("src\\*.txt", "dst\\ignored.txt");
    EXPECT_EQ(ReadFile("dst/only.txt"), "only");
    EXPECT_EQ(ReadFile("dst/second.txt"), "second");
    EXPECT_FALSE(std::filesystem::exists(Path("dst/ignored.txt")));

    CopyMatchingFiles("src\\*.none", "dst\\none.txt");
    EXPECT_FALSE(std::filesystem::exists(Path("dst/none.txt")));
}

TEST_F(FoldersTest, CopyAndRemoveFile)
{
    WriteFile("a.txt", "old");
    // Longer than the source, so any old text left behind after the copy would show up in the
    // comparison.
    WriteFile("b.txt", "longer old text");
    EXPECT_TRUE(CopyFileTo("a.txt", "b.txt"));
    EXPECT_EQ(ReadFile("b.txt"), "old");
    EXPECT_TRUE(RemoveFile("a.txt"));
    // The file is gone after the first call, and removing a missing file reports false.
    EXPECT_FALSE(RemoveFile("a.txt"));
}

TEST(Folders, ProductFolderJoinsOneSeparatorAfterTheRoot)
{
    // A root that already ends in either kind of slash gets no further separator, and any other
    // root gets a backslash. An empty root gets none, because a leading separator would turn the
    // relative path into one from the root.
    const struct {
        const char* root;
        const char* folder;
    } cases[] = {
        {"/home/u/.local/share\\", "/home/u/.local/share\\co\\game\\"},
        {"/home/u/.local/share/", "/home/u/.local/share/co\\game\\"},
        // The current folder as the fallback root has no trailing separator.
        {"/work/game", "/work/game\\co\\game\\"},
        {"", "co\\game\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductFolder(c.root, "co", "game"), c.folder) << c.root;
}

TEST(Folders, UserDataFolder)
{
    // The setting outlives the test, so the old value is put back for whatever runs next.
    const std::string saved = GetUserDataFolder();
    SetUserDataFolder("/data/root\\");
    EXPECT_EQ(GetUserDataFolder(), "/data/root\\");
    SetUserDataFolder(saved);
}

} // namespace
