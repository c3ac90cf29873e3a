/*
 * Maps files read-only and compares each view with the bytes written through a standard stream.
 * One test runs a table of paths that should or should not map; the other keeps views alive while
 * the file under them is replaced and deleted. Both work in a random temporary folder that the
 * fixture creates before each test and deletes after it.
 */
#include "platform/os/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mRoot = fs::temp_directory_path() / ("cf_view_" + std::to_string(std::random_device()()));
        fs::create_directories(mRoot / "folder");
    }
    void TearDown() override { fs::remove_all(mRoot); }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned and mapped.
        std::ofstream(mRoot / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return (mRoot / name).string();
    }
    // Copies by length, so zero bytes inside the data survive; a null view becomes an empty string
    // and compares equal to the expected "" of the failing cases.
    static std::string Bytes(const platform::FileView& view)
    {
        return view.data ? std::string(reinterpret_cast<const char*>(view.data), view.size) : std::string();
    }

    fs::path mRoot;
};

// Bytes of every value, past a page boundary, so that an off-by-one in the
// length or a text-mode read shows.
std::string Pattern(size_t n)
{
    std::string bytes(n, '\0');
    // The term i * 7 alone repeats every 256 bytes; i / 251 shifts it, so byte 0 is 0 but byte 256
    // is 1 and a view starting at a wrong offset differs.
    for (size_t i = 0; i < n; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

TEST_F(FileViewTest, MapsTheWholeFileOrNothing)
{
    // 12293 bytes: three blocks of 4096 and five bytes of a fourth, so a length rounded to whole
    // blocks fails the size check.
    const std::string pattern = Pattern(4096 * 3 + 5);
    struct Case {
        const char* what;
        std::string path;
        std::string expected;
        bool mapped;
    } cases[] = {
        {"a file", Write("data.bin", pattern), pattern, true},
        {"one byte", Write("one.bin", "\n"), "\n", true},
        {"an empty file", Write("empty.bin", ""), "", false},
        {"a missing file", (mRoot / "missing.bin").string(), "", false},
        {"a folder", (mRoot / "folder").string(), "", false},
    };
    for (const Case& c : cases) {
        platform::FileView view = platform::MapFileForReading(c.path);
        EXPECT_EQ(view.data != nullptr, c.mapped) << c.what;
        EXPECT_EQ(view.size, c.expected.size()) << c.what;
        EXPECT_EQ(Bytes(view), c.expected) << c.what;
        // Unmapping must reset the caller's view to null and zero, which is what makes the second
        // call below harmless.
        platform::UnmapFileView(view);
        EXPECT_EQ(view.data, nullptr) << c.what;
        EXPECT_EQ(view.size, 0u) << c.what;
        platform::UnmapFileView(view); // an empty view is left alone
    }
}

TEST_F(FileViewTest, TheViewOutlivesTheFileDeletedOrReplaced)
{
    const std::string first = Pattern(10000);
    const std::string path = Write("pack.bin", first);
    platform::FileView replaced = platform::MapFileForReading(path);
    // A new file renamed over the old one, as replacing writes do.
    ASSERT_TRUE(platform::WriteFileReplacing(path, "new", 3));
    platform::FileView fresh = platform::MapFileForReading(path);
    // Both views are read only after the name is gone: the first must still show the old 10000
    // bytes and the second the three new ones.
    fs::remove(path);
    EXPECT_EQ(Bytes(replaced), first);
    EXPECT_EQ(Bytes(fresh), "new");
    platform::UnmapFileView(replaced);
    platform::UnmapFileView(fresh);
}

} // namespace
