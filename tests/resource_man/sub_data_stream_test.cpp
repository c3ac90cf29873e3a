/*
 * Checks a stream that shows a byte range of a parent stream. Its positions count from the start
 * of the range, and a read adds that start before seeking the parent. Writing and resizing have no
 * effect.
 */
#include "resource_man/source/sub_data_stream.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Byte i holds the value i, so a byte read tells its offset in the parent. That is unique up to
// 256 bytes.
std::string Counting(size_t n)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i)
        bytes[i] = char(i);
    return bytes;
}

TEST(SubDataStream, SeeksClampToTheRange)
{
    cMemoryStream parent = StreamOf(Counting(200));
    // Covers the parent's bytes 50 to 149, so valid positions run from 0 to 100.
    cSubDataStream sub(&parent, nullptr, 50, 100);
    struct Case {
        int64_t start, offset;
        int origin;
        uint64_t expected;
    } cases[] = {
        {0, -10, cDataStream::kSeekEnd, 90},        {0, -5, cDataStream::kSeekBegin, 0},
        {0, 500, cDataStream::kSeekBegin, 100},     {95, 10, cDataStream::kSeekCurrent, 100},
        {40, -60, cDataStream::kSeekCurrent, 0},    {30, 7, 9, 30}, // unknown origin keeps the position
        {0, INT64_MAX, cDataStream::kSeekEnd, 100}, {50, INT64_MIN, cDataStream::kSeekCurrent, 0},
    };
    for (const Case& c : cases) {
        // Sets the position the case starts from. From 40, an offset of -60 would give -20 and is
        // clamped to 0; 100 + INT64_MAX does not fit into int64_t, yet has to end at 100.
        sub.Seek(c.start, cDataStream::kSeekBegin);
        EXPECT_EQ(sub.Seek(c.offset, c.origin), c.expected) << c.start << " " << c.offset << " " << c.origin;
    }
}

TEST(SubDataStream, ReadsStopAtTheEndOfTheRange)
{
    cMemoryStream parent = StreamOf(Counting(200));
    cSubDataStream sub(&parent, nullptr, 50, 100);
    char buffer[64] = {};
    sub.Seek(80, cDataStream::kSeekBegin);
    // From 80 only 20 of the 50 bytes are left. They are the parent's bytes 130 to 149.
    EXPECT_EQ(sub.Read(buffer, 50), 20u);
    EXPECT_EQ(buffer[0], char(130));
    EXPECT_EQ(buffer[19], char(149));
    EXPECT_EQ(sub.Tell(), 100u);
    EXPECT_TRUE(sub.AtEnd());
    EXPECT_EQ(sub.Read(buffer, 1), 0u);
    EXPECT_EQ(sub.Write(buffer, 4), 0u);
    sub.Resize(3);
    EXPECT_EQ(sub.Size(), 100u);
}

TEST(SubDataStream, WithoutAParentNothingIsRead)
{
    cSubDataStream empty;
    char buffer[4];
    EXPECT_EQ(empty.Read(buffer, 4), 0u);
    cSubDataStream orphan(nullptr, nullptr, 0, 10);
    EXPECT_EQ(orphan.Read(buffer, 4), 0u);
    EXPECT_EQ(orphan.Tell(), 0u);
}

// A parent that pretends to be huge and records where it is asked to seek.
class cHugeStream : public cDataStream {
public:
    bool AtEnd() override { return false; }
    uint64_t Size() override { return uint64_t(1) << 40; }
    void Resize(uint64_t) override {}
    uint32_t Read(void* buffer, uint32_t n) override
    {
        std::memset(buffer, 7, n);
        return n;
    }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    // Ignores the origin and records the offset as an absolute position.
    uint64_t Seek(int64_t offset, int) override { return lastSeek = uint64_t(offset); }
    uint64_t lastSeek = 0;
};

TEST(SubDataStream, OffsetsBeyondFourGigabytesReachTheParentWhole)
{
    cHugeStream parent;
    cCriticalSection lock;
    cSubDataStream sub(&parent, &lock, 5'000'000'000ull, 10);
    sub.Seek(3, cDataStream::kSeekBegin);
    char buffer[4];
    EXPECT_EQ(sub.Read(buffer, 4), 4u);
    // Cut to 32 bits, the position would be 705,032,707 instead.
    EXPECT_EQ(parent.lastSeek, 5'000'000'003ull);
    EXPECT_EQ(sub.GetLock(), &lock);
}

} // namespace
