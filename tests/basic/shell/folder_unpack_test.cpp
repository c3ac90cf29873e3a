/*
 * Unpacks hand-built byte streams into a temporary folder and checks what appears on disk. A
 * folder in the stream is a 32-bit file count, its files, a 32-bit subfolder count, and then each
 * subfolder's name followed by its content in the same form. One test unpacks a good tree; the
 * others expect a refusal for bad names, for counts and lengths the stream cannot fill, and for
 * too deep nesting. The current folder must come out unchanged, whether unpacking succeeds or
 * fails.
 */
#include "basic/source/win32/folder_unpack.h"

#include <cstdint>

#include "basic/source/win32/memory_stream.h"
#include "tests/basic/shell/temp_folder.h"
#include "tests/support/byte_writer.h"

namespace {

// Puts a tree in the stream; in it a file is its name, then its bytes,
// each with its length.
void Load(cMemoryStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Writing leaves the position at the end, so it has to go back before anything can be read.
    stream.Seek(0, 0);
}

using FolderUnpackTest = TempFolderTest;

TEST_F(FolderUnpackTest, RecreatesTheTree)
{
    ByteWriter w;
    // Name also writes the contents, since both are a length followed by bytes; empty.bin gets a
    // length of zero.
    w.U32(2).Name("readme.txt").Name("hello").Name("empty.bin").Name("");
    w.U32(1).Name("data");
    {
        w.U32(1).Name("a.bin").Name(std::string("\0\1\2", 3));
        w.U32(1).Name("deep");
        // The final zero is the subfolder count of "deep", and it closes the whole tree.
        w.U32(1).Name("b.txt").Name("b").U32(0);
    }
    // A longer file of the same name already there: nothing of it survives.
    WriteFile("out/readme.txt", "hello world, old contents");

    cMemoryStream stream;
    Load(stream, w.Str());
    const std::string start = GetCurrentFolder();
    EXPECT_TRUE(UnpackFolderTo("out", stream));
    EXPECT_EQ(GetCurrentFolder(), start);
    EXPECT_EQ(ReadFile("out/readme.txt"), "hello");
    EXPECT_TRUE(std::filesystem::exists(Path("out/empty.bin")));
    EXPECT_EQ(ReadFile("out/empty.bin"), "");
    EXPECT_EQ(ReadFile("out/data/a.bin"), std::string("\0\1\2", 3));
    EXPECT_EQ(ReadFile("out/data/deep/b.txt"), "b");
}

TEST_F(FolderUnpackTest, RefusesNamesLeavingTheFolder)
{
    // Covers both kinds of slash, a drive prefix and an embedded zero byte. The last needs an
    // explicit length, or the string would end after "a".
    const std::string bad[] = {"..",
                               ".",
                               "",
                               "..\\escape.txt",
                               "../escape.txt",
                               "sub\\x.txt",
                               "/escape.txt",
                               "\\escape.txt",
                               "C:escape.txt",
                               std::string("a\0b", 3)};
    for (const std::string& name : bad) {
        // Without this, first.txt from the round before would satisfy the check below even if
        // nothing were written.
        std::filesystem::remove_all(Path("out"));
        // As a file name: the entries before it are written, the rest refused.
        ByteWriter asFile;
        // The bad name sits between two good ones, which shows that unpacking stops there and does
        // not just skip the entry.
        asFile.U32(3).Name("first.txt").Name("1").Name(name).Name("evil").Name("after.txt").Name("2").U32(0);
        cMemoryStream fileStream;
        Load(fileStream, asFile.Str());
        EXPECT_FALSE(UnpackFolderTo("out", fileStream)) << name;
        EXPECT_EQ(ReadFile("out/first.txt"), "1");
        EXPECT_FALSE(std::filesystem::exists(Path("out/after.txt"))) << name;

        // As a folder name: nothing of its content is written anywhere.
        ByteWriter asFolder;
        // No files and one subfolder with the bad name, holding a single file that would betray
        // where it was written.
        asFolder.U32(0).U32(1).Name(name).U32(1).Name("escape.txt").Name("evil").U32(0);
        cMemoryStream folderStream;
        Load(folderStream, asFolder.Str());
        EXPECT_FALSE(UnpackFolderTo("out", folderStream)) << name;
    }
    // From "out", a name with ".." would lead to the temporary root and one with a leading slash
    // to the root of the file system. The walk below also finds the file anywhere under the
    // temporary root, "out" included.
    EXPECT_FALSE(std::filesystem::exists(Path("escape.txt")));
    EXPECT_FALSE(std::filesystem::exists(mRoot.parent_path() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/escape.txt")));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot))
        EXPECT_NE(entry.path().filename(), "escape.txt") << entry.path();
}

TEST_F(FolderUnpackTest, RefusesCountsAndSizesBeyondTheStream)
{
    // Each stream ends too early at a different field. The fourth claims a name of nearly 4 GB
    // with nothing after it, the fifth nearly 2 GB of data with two bytes left, and the last stops
    // where the folder count is due.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty stream", ""},
        {"cut file count", std::string("\1\0", 2)},
        {"more files than bytes", ByteWriter().U32(5).Name("a").Name("1").Str()},
        {"name longer than the rest", ByteWriter().U32(1).U32(0xFFFFFFF0u).Str()},
        {"data longer than the rest", ByteWriter().U32(1).Name("a").U32(0x7FFFFFFFu).Str() + "xy"},
        {"missing folder count", ByteWriter().U32(0).Str()},
    };
    for (const Case& c : cases) {
        cMemoryStream stream;
        Load(stream, c.bytes);
        const std::string start = GetCurrentFolder();
        EXPECT_FALSE(UnpackFolderStream(stream)) << c.what;
        EXPECT_EQ(GetCurrentFolder(), start) << c.what;
    }
}

TEST_F(FolderUnpackTest, RefusesNestingDeeperThanAnyRealTree)
{
    // A hundred folders, each with no files and one subfolder, around an empty one. The stream is
    // complete and well formed, so depth is the only ground for refusing it.
    ByteWriter w;
    for (int i = 0; i < 100; ++i)
        w.U32(0).U32(1).Name("d");
    w.U32(0).U32(0);
    cMemoryStream stream;
    Load(stream, w.Str());
    const std::string start = GetCurrentFolder();
    EXPECT_FALSE(UnpackFolderStream(stream));
    EXPECT_EQ(GetCurrentFolder(), start);
}

} // namespace
