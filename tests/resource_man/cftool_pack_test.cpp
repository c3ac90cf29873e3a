/*
 * Runs cftool on small content folders and checks its exit code, its output and the files it
 * leaves. The cases write their content with WriteFileAt and start the tool through RunCftool with
 * paths relative to the temporary folder. A negative result means the tool is not built, so each
 * case tests for that and skips before it judges a real exit code.
 */
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(CftoolPack, PackAndListAgreeOnFolderAndPack)
{
    TempFolder folder;
    WriteFileAt(folder.Path() / "content" / "config.xml", "<config/>");
    WriteFileAt(folder.Path() / "content" / "sub" / "Main.lua", "x = 1");
    WriteFileAt(folder.Path() / "content" / "texts.resource",
                "<resource name=\"menu\" type=\"texts\"><chapter><section><i name=\"a\" text=\"A\"/></section>"
                "</chapter></resource>");
    std::string fromFolder, fromPack, packed;
    const int listed = RunCftool(folder, "list content", &fromFolder);
    if (listed < 0)
        GTEST_SKIP() << "cftool is not built";
    ASSERT_EQ(listed, 0);
    // The packed output is listed next, so a failure here ends the case before the two listings
    // are compared.
    ASSERT_EQ(RunCftool(folder, "pack content content.pak", &packed), 0);
    EXPECT_NE(packed.find("3 resources"), std::string::npos) << packed;
    ASSERT_EQ(RunCftool(folder, "list content.pak", &fromPack), 0);
    // Whole listings are compared, so the order of the resources has to match too, not just their
    // fields.
    EXPECT_EQ(fromPack, fromFolder);
    // name, type, size, CRC-32 of "x = 1"
    EXPECT_NE(fromFolder.find("main\tscripts\t5\t"), std::string::npos) << fromFolder;
    // "<config/>" is 9 bytes. The listed names carry neither extension nor folder: sub/Main.lua
    // appears above as "main".
    EXPECT_NE(fromFolder.find("config\txml\t9\t"), std::string::npos) << fromFolder;
}

TEST(CftoolPack, FilesOfUnknownKindsFailThePack)
{
    TempFolder folder;
    WriteFileAt(folder.Path() / "content" / "notes.txt", "x");
    std::string out, err;
    const int code = RunCftool(folder, "pack content out.pak", &out, &err);
    if (code < 0)
        GTEST_SKIP() << "cftool is not built";
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("notes.txt"), std::string::npos) << err;
    // A source folder that does not exist gives the same exit code 1 as an unknown kind of file.
    EXPECT_EQ(RunCftool(folder, "pack missing_folder out.pak", &out), 1);
}

TEST(CftoolPack, AFileThatCannotBeReadFailsThePackByName)
{
    // A link to a file moved away reads as nothing: packed, the script
    // would load empty for good. An empty file packs as one.
    TempFolder folder;
    WriteFileAt(folder.Path() / "content" / "empty.lua", "");
    // The target is never created, so the link dangles from the start.
    fs::create_symlink(folder.Path() / "moved_away.lua", folder.Path() / "content" / "hall.lua");
    std::string out, err;
    const int code = RunCftool(folder, "pack content out.pak", &out, &err);
    if (code < 0)
        GTEST_SKIP() << "cftool is not built";
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("cftool pack: " + (folder.Path() / "content" / "hall.lua").string() + " cannot be read\n"),
              std::string::npos)
        << err;
    // A failed pack must leave no output that a later step could take for a good one.
    EXPECT_FALSE(fs::exists(folder.Path() / "out.pak"));
    // With the link gone just the empty script is left, which shows that zero bytes alone are no
    // read failure.
    fs::remove(folder.Path() / "content" / "hall.lua");
    EXPECT_EQ(RunCftool(folder, "pack content out.pak", &out, &err), 0) << err;
}

} // namespace
