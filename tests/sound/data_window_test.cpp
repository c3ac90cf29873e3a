/*
 * Checks that a data window shows a fixed range of a stream and keeps its position between 0 and
 * its size. Except for the empty window, the tests lay windows over a memory stream by start and
 * size. The bytes checked equal their stream offsets, so a value shows where it was read from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "basic/source/critical_section.h"
#include "basic/source/win32/memory_stream.h"
#include "sound/source/dsound/data_window.h"
#include "tests/sound/sound_fixtures.h"

namespace {

struct StreamOf {
    explicit StreamOf(const std::vector<uint8_t>& bytes)
    {
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        stream.Seek(0, cDataStream::kSeekBegin);
    }
    cMemoryStream stream;
};

TEST(DataWindow, SeekClampsToTheWindow)
{
    StreamOf s(sound_test::Ramp(100));
    // A seek past either end stops at that end: -80 from 50 gives 0, not -30. The INT64_MAX row
    // starts from 50, so a plain 64-bit sum would overflow before it could be clamped.
    struct Case {
        int64_t offset;
        int origin;
        int32_t from;
        int32_t expected;
    } cases[] = {
        {-10, cDataWindow::kEnd, 0, 90},      {0, cDataWindow::kEnd, 0, 100},
        {50, cDataWindow::kBegin, 7, 50},     {200, cDataWindow::kBegin, 0, 100},
        {-5, cDataWindow::kBegin, 0, 0},      {10, cDataWindow::kCurrent, 50, 60},
        {-80, cDataWindow::kCurrent, 50, 0},  {INT64_MAX, cDataWindow::kCurrent, 50, 100},
        {INT64_MIN, cDataWindow::kEnd, 0, 0},
    };
    for (const Case& c : cases) {
        cDataWindow w(&s.stream, nullptr, 0, 100);
        w.Seek(c.from, cDataWindow::kBegin);
        EXPECT_EQ(w.Seek(c.offset, c.origin), c.expected) << c.offset << " " << c.origin;
        EXPECT_EQ(w.GetPosition(), c.expected);
    }
}

TEST(DataWindow, ReadsItsRangeUnderTheLock)
{
    StreamOf s(sound_test::Ramp(50));
    cCriticalSection lock;
    cDataWindow w(&s.stream, &lock, 10, 20);
    uint8_t buffer[32] = {};
    EXPECT_EQ(w.Read(buffer, 5), 5u);
    EXPECT_EQ(buffer[0], 10);
    EXPECT_EQ(buffer[4], 14);
    // The copy keeps its own position.
    cDataWindow copy = w;
    // Of the 20 bytes 5 are already read, so a request for 100 gets the last 15, stream bytes 15
    // to 29.
    EXPECT_EQ(copy.Read(buffer, 100), 15u);
    EXPECT_EQ(buffer[0], 15);
    EXPECT_EQ(buffer[14], 29);
    EXPECT_TRUE(copy.AtEnd());
    EXPECT_EQ(copy.Read(buffer, 1), 0u);
    EXPECT_EQ(w.GetPosition(), 5);
}

TEST(DataWindow, SizeIsCutToTheStream)
{
    StreamOf s(sound_test::Ramp(50));
    EXPECT_EQ(cDataWindow(&s.stream, nullptr, 10, 1000).GetSize(), 40);
    EXPECT_EQ(cDataWindow(&s.stream, nullptr, 60, 10).GetSize(), 0);
    cDataWindow w(&s.stream, nullptr, 0, 50);
    w.Seek(30, cDataWindow::kBegin);
    // The position, at 30, lies past the new end and is pulled back to 20 with it.
    w.Cut(20);
    EXPECT_EQ(w.GetSize(), 20);
    EXPECT_EQ(w.GetPosition(), 20);
    w.Cut(40); // never lengthens
    EXPECT_EQ(w.GetSize(), 20);
}

TEST(DataWindow, EmptyWindowReadsNothing)
{
    cDataWindow w;
    uint8_t b[4];
    EXPECT_EQ(w.Read(b, 4), 0u);
    EXPECT_EQ(w.Seek(10, cDataWindow::kBegin), 0);
}

} // namespace
