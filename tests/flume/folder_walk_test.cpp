/*
 * Exercises loading group files from disk, first as whole folders and then one file at a time.
 * Each test writes small files under the fixture's directory, loads them, and reads the outcome
 * back through the library's shared group table and last error text. Names, order, ids and stored
 * paths together show which file won.
 */
#include "tests/flume/flume_fixture.h"

namespace flume_test {
namespace {

using FolderWalkTest = FlumeTest;

std::vector<uint8_t> OneEmitterFile()
{
    GroupSpec spec;
    spec.emitters.push_back(EmitterSpec());
    return BuildFile(spec);
}

// Names come back in walk order, so comparing the whole vector checks load order as well as
// content.
std::vector<std::string> TemplateNames()
{
    std::vector<std::string> names;
    for (IEmitterGroup* g = Flume_GetFirstEmitterGroup(); g; g = Flume_GetNextEmitterGroup(g))
        names.push_back(g->GetName());
    return names;
}

TEST_F(FolderWalkTest, LoadsBinFilesRecursivelyInCaseInsensitiveOrder)
{
    // Entries sort as bloom.bin, fx, hint.bin, so the folder's spark lands between the two files.
    // Not expected in the result: readme.txt, the file called bin with no dot, and linked.bin,
    // reachable only through a symlink.
    WriteFile("particles/fx/spark.bin", OneEmitterFile());
    WriteFile("particles/hint.BIN", OneEmitterFile());
    WriteFile("particles/Bloom.bin", OneEmitterFile());
    WriteFile("particles/readme.txt", {1, 2, 3});
    WriteFile("particles/bin", {1, 2, 3});
    std::filesystem::create_directories(dir / "elsewhere");
    WriteFile("elsewhere/linked.bin", OneEmitterFile());
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "particles" / "link");

    ASSERT_TRUE(Flume_AddEmitterGroups(PathOf("particles").c_str(), false)) << Flume_GetLastError();
    EXPECT_EQ(TemplateNames(), (std::vector<std::string>{"Bloom", "spark", "hint"}));
    IEmitterGroup* spark = Flume_GetEmitterGroup("SPARK");
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->IsVisible());
    EXPECT_EQ(std::string(spark->GetFilePath()), PathOf("particles") + "\\fx\\spark.bin");

    // Again without replace: the first file's template exists.
    EXPECT_FALSE(Flume_AddEmitterGroups(PathOf("particles").c_str(), false));
    // With replace every template comes back with a new id.
    const uint32_t oldId = spark->GetID();
    // Replacing gives spark a new id, so the old one is read first and the group is looked up
    // again by name afterwards.
    ASSERT_TRUE(Flume_AddEmitterGroups(PathOf("particles").c_str(), true));
    EXPECT_EQ(TemplateNames().size(), 3u);
    EXPECT_NE(Flume_GetEmitterGroup("spark")->GetID(), oldId);
}

TEST_F(FolderWalkTest, SameNameInTwoFoldersAndFailures)
{
    WriteFile("p/a/twin.bin", OneEmitterFile());
    WriteFile("p/b/twin.bin", OneEmitterFile());
    // Both files produce the name twin. Without replace the one from a stays and the second fails
    // the call; with replace b is walked later and wins.
    EXPECT_FALSE(Flume_AddEmitterGroups(PathOf("p").c_str(), false));
    EXPECT_EQ(TemplateNames().size(), 1u);
    EXPECT_TRUE(Flume_AddEmitterGroups(PathOf("p").c_str(), true));
    EXPECT_EQ(std::string(Flume_GetEmitterGroup("twin")->GetFilePath()), PathOf("p") + "\\b\\twin.bin");

    // A missing folder counts as success with nothing to load.
    EXPECT_TRUE(Flume_AddEmitterGroups(PathOf("no_such_folder").c_str(), true));
    WriteFile("q/good.bin", OneEmitterFile());
    WriteFile("q/zbad.bin", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    EXPECT_FALSE(Flume_AddEmitterGroups(PathOf("q").c_str(), true));
    EXPECT_NE(Flume_GetEmitterGroup("good"), nullptr); // loaded before the failure
    EXPECT_EQ(std::string(Flume_GetLastError()), "error load file " + PathOf("q") + "\\zbad.bin: bad version");
}

TEST_F(FolderWalkTest, BackslashPathsAndCaseAreResolved)
{
    WriteFile("Data/Effects/Flash.bin", OneEmitterFile());
    // The name is taken from the caller's spelling, hence FLASH although the file on disk is
    // Flash.bin.
    const std::string path = PathOf("data") + "\\effects\\FLASH.BIN";
    IEmitterGroup* g = Flume_AddEmitterGroup(path.c_str(), nullptr, false);
    ASSERT_NE(g, nullptr) << Flume_GetLastError();
    EXPECT_STREQ(g->GetName(), "FLASH");
}

TEST_F(FolderWalkTest, ALongNameIsCutBeforeItIsLookedUp)
{
    WriteFile("one.bin", OneEmitterFile());
    const std::string path = PathOf("one.bin");
    // The 300 characters are stored as 253. Looking up the uncut name would miss the stored one
    // and let the second call add a duplicate.
    const std::string longName(300, 'n');
    ASSERT_NE(Flume_AddEmitterGroup(path.c_str(), longName.c_str(), false), nullptr) << Flume_GetLastError();
    EXPECT_EQ(Flume_AddEmitterGroup(path.c_str(), longName.c_str(), false), nullptr);
    EXPECT_EQ(TemplateNames(), std::vector<std::string>{std::string(253, 'n')});
    EXPECT_NE(Flume_AddEmitterGroup(path.c_str(), longName.c_str(), true), nullptr);
    EXPECT_EQ(TemplateNames().size(), 1u);
}

} // namespace
} // namespace flume_test
