/*
 * Runs RecordAchievement and ReadAchievementLists against a real file on disk and compares the
 * result byte for byte. The file holds two lists one after the other, each a 32-bit count followed
 * by that many 32-bit ids, and a newly recorded id is appended to the second. The fixture gives a
 * test its own empty folder, so a test that needs an existing list writes it first.
 */
#include "sources/achievements.h"

#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "platform/os/system.h"
#include "tests/support/byte_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class AchievementFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep test processes running at the same time out of
        // each other's folder.
        mFolder = std::filesystem::temp_directory_path() /
                  ("cf_achievements_" + std::to_string(platform::CurrentProcessId()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left this folder behind, and an old list in it would
        // change the expected bytes.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        mPath = (mFolder / "AchivList.bin").string();
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    void Write(const std::vector<uint8_t>& bytes)
    {
        std::ofstream(mPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::vector<uint8_t> Read()
    {
        std::ifstream in(mPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path mFolder;
    std::string mPath;
};

TEST_F(AchievementFile, MissingFileIsCreatedWithTheFirstAchievement)
{
    EXPECT_TRUE(RecordAchievement(mPath, 1));
    EXPECT_EQ(Read(), ByteWriter().U32(0).U32(1).U32(1).Data());
}

TEST_F(AchievementFile, AnIdIsRecordedOnceAndTheFirstListStays)
{
    // The first list holds 9 and -4, the second just 7. Recording 1 raises the second count from 1
    // to 2 and puts 1 after 7. Repeating it, or recording 9, still returns true but leaves the
    // bytes as they are.
    Write(ByteWriter().U32(2).U32(9).U32(uint32_t(-4)).U32(1).U32(7).Data());
    EXPECT_TRUE(RecordAchievement(mPath, 1));
    EXPECT_TRUE(RecordAchievement(mPath, 1));
    EXPECT_TRUE(RecordAchievement(mPath, 9)); // in the first list: untouched
    EXPECT_EQ(Read(), ByteWriter().U32(2).U32(9).U32(uint32_t(-4)).U32(2).U32(7).U32(1).Data());
}

TEST_F(AchievementFile, CountsBeyondTheFileAreTakenAsEmpty)
{
    // The count promises 1000 ids while four bytes follow. Reading still succeeds with both lists
    // empty, and the next record rewrites the file from that empty state.
    Write(ByteWriter().U32(1000).U32(5).Data());
    cAchievementLists lists;
    EXPECT_TRUE(ReadAchievementLists(mPath, lists));
    EXPECT_TRUE(lists.first.empty());
    EXPECT_TRUE(lists.earned.empty());
    EXPECT_TRUE(RecordAchievement(mPath, 3));
    EXPECT_EQ(Read(), ByteWriter().U32(0).U32(1).U32(3).Data());
}

TEST_F(AchievementFile, UnwritableFolderRecordsNothing)
{
    // The folder "missing" is not created by the fixture, so the file cannot be opened for
    // writing.
    EXPECT_FALSE(RecordAchievement((mFolder / "missing" / "AchivList.bin").string(), 1));
}

} // namespace
