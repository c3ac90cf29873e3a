/*
 * Checks memory and file streams, the helpers that move whole files through them, and the string
 * list format written on top. Most tests fill a memory stream, set its position and compare the
 * bytes that result. The position matters throughout: reads, writes and the checksum start from
 * it, while a whole copy ignores that of its source. Damaged or short input must give a failure
 * result and no leftover data.
 */
#include "basic/source/string_vector.h"
#include "basic/source/win32/file_stream.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "platform/os/file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace {

// Writing leaves the position at the end, so the stream is rewound for the reader.
cMemoryStream StreamOf(const std::string& bytes)
{
    cMemoryStream s;
    s.Write(bytes.data(), uint32_t(bytes.size()));
    s.Seek(0, cDataStream::kSeekBegin);
    return s;
}

std::string Contents(cMemoryStream& s)
{
    // The size is passed along, so zero bytes inside the data are kept.
    return std::string(s.GetData(), s.GetSize());
}

TEST(MemoryStreamTest, SeekClamps)
{
    cMemoryStream s = StreamOf("0123456789");
    // The cases share one stream and build on each other: after {4, 0} the step {3, 1} lands on 4
    // + 3 = 7. The last case has an unknown origin and leaves the position at the 7 set by the
    // case before it.
    struct Case {
        int64_t offset;
        int origin;
        uint64_t expected;
    } cases[] = {{-5, 0, 0}, {20, 0, 10}, {4, 0, 4}, {3, 1, 7}, {-100, 1, 0}, {10, 2, 10}, {-3, 2, 7}, {1, 9, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.expected) << c.offset << "/" << c.origin;
}

TEST(MemoryStreamTest, ReadWriteAndStrictRead)
{
    cMemoryStream s = StreamOf("abcdefgh");
    s.Seek(4, 0);
    char buffer[10];
    EXPECT_EQ(s.Read(buffer, 10), 4u);
    EXPECT_TRUE(s.AtEnd());
    // Overwriting in the middle grows only past the end.
    s.Seek(2, 0);
    s.Write("XY", 2);
    EXPECT_EQ(Contents(s), "abXYefgh");
    s.Seek(6, 0);
    // Starting at 6 of 8 bytes, two bytes overwrite and two extend, which gives a size of 10.
    s.Write("1234", 4);
    EXPECT_EQ(Contents(s), "abXYef1234");
    EXPECT_EQ(s.GetCapacity(), 10u); // exact growth

    cStrictMemoryStream strict;
    strict.Write("abcd", 4);
    strict.Seek(0, 0);
    EXPECT_EQ(strict.Read(buffer, 4), 4u);
    strict.Seek(0, 0);
    // The plain stream answers the same request with a short count; the strict one throws.
    EXPECT_THROW(strict.Read(buffer, 10), cStreamReadError);
}

// A source that delivers fewer bytes than its size claims.
class ShortSource : public cDataStream {
public:
    bool AtEnd() override { return mGiven >= 3; }
    uint64_t Size() override { return 100; }
    void Resize(uint64_t) override {}
    uint32_t Read(void* buffer, uint32_t n) override
    {
        // mGiven never passes 3, so the unsigned subtraction cannot wrap.
        uint32_t m = std::min<uint32_t>(n, 3 - mGiven);
        std::memset(buffer, 'z', m);
        mGiven += m;
        return m;
    }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint64_t Seek(int64_t, int) override { return mGiven; }

private:
    uint32_t mGiven = 0;
};

TEST(MemoryStreamTest, CopyFromAdvancesByBytesRead)
{
    cMemoryStream source = StreamOf("0123456789");
    source.Seek(7, 0);
    cMemoryStream target = StreamOf("ab");
    target.Seek(1, 0);
    // The copy starts at position 1 of the target, so it overwrites the b and ends at 1 + 10 = 11.
    target.CopyFrom(source, cDataStream::kWhole); // the whole source whatever its position
    EXPECT_EQ(Contents(target), "a0123456789");
    EXPECT_EQ(target.GetPosition(), 11u);

    source.Seek(8, 0);
    target.CopyFrom(source, 5); // only two left
    EXPECT_EQ(Contents(target), "a012345678989");

    cMemoryStream fromShort;
    ShortSource shortSource;
    // Fifty bytes are asked for and three arrive. Size and position must follow the three, or the
    // stream would end in bytes that were never read.
    fromShort.CopyFrom(shortSource, 50);
    EXPECT_EQ(Contents(fromShort), "zzz");
    EXPECT_EQ(fromShort.GetPosition(), 3u);
}

TEST(MemoryStreamTest, LargeCopyThroughFile)
{
    TempFolder folder;
    const uint32_t size = 5u << 19; // 2.5 MiB: more than two chunks
    cMemoryStream big;
    // Growth is exact, so without this reserve the buffer would have to grow for each single byte
    // written below.
    big.Reserve(size);
    for (uint32_t i = 0; i < size; ++i) {
        // The product alone repeats every 256 bytes. The shifted term makes neighbouring 4 KiB
        // blocks differ, so a block put in its neighbour's place shows up.
        unsigned char b = uint8_t(i * 31 + (i >> 12));
        big.Write(&b, 1);
    }
    std::string path = folder.File("big.bin");
    ASSERT_TRUE(WriteStreamToFile(path.c_str(), nullptr, big));
    cMemoryStream back;
    ASSERT_TRUE(ReadFileToStream(path.c_str(), nullptr, back));
    EXPECT_EQ(back.GetPosition(), 0u);
    // This must stop the test on a mismatch, because memcmp below reads size bytes from both
    // buffers.
    ASSERT_EQ(back.GetSize(), size);
    EXPECT_EQ(std::memcmp(back.GetData(), big.GetData(), size), 0);

    // The default copy of a file stream into another file stream.
    std::string copyPath = folder.File("copy.bin");
    {
        // The scope closes both file streams before the copy is read back.
        cFileStream in(path.c_str(), platform::kCreateOpenExisting, platform::kAccessRead, platform::kShareRead);
        cFileStream out(copyPath.c_str(), platform::kCreateAlways, platform::kAccessRead | platform::kAccessWrite,
                        platform::kShareRead);
        out.CopyFrom(in, cDataStream::kWhole);
        EXPECT_FALSE(out.AtEnd()); // never at end, even there
    }
    EXPECT_EQ(ReadWholeFile(copyPath), std::string(big.GetData(), size));
}

TEST(MemoryStreamTest, Checksum)
{
    cMemoryStream s = StreamOf(std::string("\x01\x02\x03\xFF", 4));
    s.Seek(0, 0);
    // The bytes add up as unsigned values from the position to the end, so 0xFF counts as 255 and
    // not as -1.
    EXPECT_EQ(MemoryStreamChecksum(s), 6u + 255u);
    s.Seek(3, 0);
    EXPECT_EQ(MemoryStreamChecksum(s), 255u);
    EXPECT_EQ(s.GetPosition(), 3u);
    s.Seek(0, 2);
    EXPECT_EQ(MemoryStreamChecksum(s), 0u);
}

TEST(StreamFilesTest, ReadOnlyOpenAndFailedWrite)
{
    TempFolder folder;
    cMemoryStream s;
    EXPECT_FALSE(ReadFileToStream(folder.File("missing").c_str(), nullptr, s));
    // Reading needs only read access: a read-only file still loads.
    std::string path = folder.File("ro.txt");
    WriteWholeFile(path, "data");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    ASSERT_TRUE(ReadFileToStream(path.c_str(), nullptr, s));
    EXPECT_EQ(Contents(s), "data");
    // A write that cannot happen reports it.
    cMemoryStream out = StreamOf("x");
    // Missing folders are not created; the write just returns false.
    EXPECT_FALSE(WriteStreamToFile(folder.File("no\\such\\folder\\f.txt").c_str(), nullptr, out));
    // Backslash paths and case-insensitive names reach the same file.
    std::string mixed = folder.Str() + "\\RO.TXT";
    cMemoryStream again;
    ASSERT_TRUE(ReadFileToStream(mixed.c_str(), nullptr, again));
    EXPECT_EQ(Contents(again), "data");
}

TEST(StreamFilesDeathTest, KilledWriteNeverTruncatesTheTarget)
{
    // In this style the child process runs the test again from its start, so the setup below is
    // executed there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The name is derived from the current folder and not drawn at random, so parent and child
    // work on the same file.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("cf_kill_write_" + std::to_string(std::hash<std::string>()(std::filesystem::current_path().string())));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string target = (folder / "save.bin").string();
    const uint32_t size = 1u << 20;
    auto pattern = [&](char fill) { return std::string(size, fill); };
    WriteWholeFile(target, pattern('a'));

    // Different delays let the kill land at different moments of the write loop.
    for (int delayMs : {0, 2, 5, 11, 23}) {
        EXPECT_EXIT(
            {
                std::thread killer([delayMs] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                    std::raise(SIGKILL);
                });
                for (char fill = 'b';; fill = fill == 'z' ? 'b' : char(fill + 1)) {
                    // The fill runs from b to z, so the letter a can only come from the file
                    // written during setup.
                    cMemoryStream s;
                    s.Resize(size);
                    std::memset(s.GetData(), fill, size);
                    WriteStreamToFile(target.c_str(), nullptr, s);
                }
            },
            ::testing::KilledBySignal(SIGKILL), "");
        std::string now = ReadWholeFile(target);
        ASSERT_EQ(now.size(), size) << delayMs;
        // Which letter is found depends on the timing. One letter throughout means the target is a
        // complete old or new file and not a mixture. The size check before it also makes now[0]
        // valid.
        EXPECT_EQ(now, pattern(now[0])) << delayMs;
    }
    std::filesystem::remove_all(folder);
}

TEST(StringVectorTest, RoundTripAndLayout)
{
    cMemoryStream s;
    WriteStringVector(s, {"ab", "", "xyz"});
    // A four-byte little-endian count comes first, then a four-byte length and the bare characters
    // for each string: 4 + 6 + 4 + 7 = 21 bytes.
    EXPECT_EQ(Contents(s), std::string("\x03\0\0\0\x02\0\0\0ab\0\0\0\0\x03\0\0\0xyz", 21));
    s.Seek(0, 0);
    std::vector<std::string> back;
    EXPECT_TRUE(ReadStringVector(s, back));
    EXPECT_EQ(back, (std::vector<std::string>{"ab", "", "xyz"}));
}

TEST(StringVectorTest, ClaimsBeyondTheStreamFail)
{
    // Counts and lengths come from the data, so they have to be checked against the bytes that
    // remain.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"huge count", std::string("\xFF\xFF\xFF\x7F", 4)},
        {"count past end", std::string("\x02\0\0\0\x01\0\0\0a", 9)},
        {"huge length", std::string("\x01\0\0\0\xFF\xFF\xFF\xFF", 8)},
        {"length past end", std::string("\x01\0\0\0\x05\0\0\0abc", 11)},
        {"no count", std::string("\x01\0", 2)},
    };
    for (const Case& c : cases) {
        cMemoryStream s = StreamOf(c.bytes);
        // The old entry shows that a failed read clears the output and does not leave earlier
        // content in it.
        std::vector<std::string> out{"stale"};
        EXPECT_FALSE(ReadStringVector(s, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

} // namespace
