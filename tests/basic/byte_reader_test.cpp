/*
 * Checks that the byte reader behaves the same over a block of memory and over a stream, and that
 * it gives back what the byte writer wrote. The parameterised tests run once for each kind, with
 * ReaderOver building the reader. Two further tests cover a stream that is also read directly, and
 * the writer's padding and patching.
 */
#include "basic/source/byte_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basic/source/byte_writer.h"
#include "basic/source/win32/memory_stream.h"

namespace {

// The same reads over a byte window and over a stream holding those bytes.
struct ReaderOver {
    // A copy of the caller's bytes, which may be a temporary. The reader is declared last and so
    // destroyed before the bytes or the stream it was built over.
    std::vector<uint8_t> bytes;
    cMemoryStream stream;
    std::unique_ptr<cByteReader> reader;

    ReaderOver(const std::vector<uint8_t>& b, bool fromStream) : bytes(b)
    {
        if (fromStream) {
            if (!bytes.empty())
                stream.Write(bytes.data(), uint32_t(bytes.size()));
            // Writing left the position at the end, where the reader would find nothing.
            stream.Seek(0, cDataStream::kSeekBegin);
            reader = std::make_unique<cByteReader>(stream);
        } else {
            reader = std::make_unique<cByteReader>(bytes.data(), bytes.size());
        }
    }
};

class ByteReaderTest : public testing::TestWithParam<bool> {};

TEST_P(ByteReaderTest, ReadsWhatTheWriterWrote)
{
    cByteWriter w;
    w.U8(0xab).U16(0x1234).U32(0xdeadbeef).I32(-5).F32(1.5f).Raw("xyz", 3);
    ReaderOver over(w.Bytes(), GetParam());
    cByteReader& r = *over.reader;
    EXPECT_EQ(r.U8(), 0xab);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.U32(), 0xdeadbeefu);
    EXPECT_EQ(r.I32(), -5);
    EXPECT_EQ(r.F32(), 1.5f);
    const uint8_t* text = r.Take(3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), 3), "xyz");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Left(), 0u);
    // Null means failure, so taking nothing at the very end must still give a pointer.
    EXPECT_NE(r.Take(0), nullptr);
}

// Each case reads a 6-byte window; the reader must fail, give zero, and
// stay failed for the reads after.
TEST_P(ByteReaderTest, ShortReadsFailAndPoisonTheRest)
{
    struct Case {
        const char* name;
        std::function<void(cByteReader&)> read;
    };
    // The sizes are chosen against the 6 bytes: two U16 leave 2 where U32 needs 4, and the count 2
    // read from the first four bytes asks for 8 bytes with 2 left. The product 0x40000000 * 0x10
    // is 0 in 32 bits, so a check that wraps would let it pass.
    const Case cases[] = {
        {"u32 past the end",
         [](cByteReader& r) {
             r.U16();
             r.U16();
             EXPECT_EQ(r.U32(), 0u);
         }},
        {"take past the end", [](cByteReader& r) { EXPECT_EQ(r.Take(7), nullptr); }},
        {"huge count", [](cByteReader& r) { EXPECT_FALSE(r.Fits(0x40000000u, 0x10)); }},
        {"count beyond the rest", [](cByteReader& r) { EXPECT_EQ(r.Count(4), 0u); }},
        {"seek past the end", [](cByteReader& r) { EXPECT_FALSE(r.Seek(7)); }},
        {"skip past the end",
         [](cByteReader& r) {
             r.U8();
             EXPECT_FALSE(r.Skip(6));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderOver over({2, 0, 0, 0, 9, 9}, GetParam());
        cByteReader& r = *over.reader;
        c.read(r);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.Left(), 0u);
        EXPECT_EQ(r.U8(), 0);
    }
}

TEST_P(ByteReaderTest, CountsThatFitAndSeeksInside)
{
    ReaderOver over({2, 0, 0, 0, 7, 8}, GetParam());
    cByteReader& r = *over.reader;
    EXPECT_EQ(r.Count(1), 2u);
    EXPECT_TRUE(r.Fits(1, 2));
    EXPECT_TRUE(r.Seek(5));
    EXPECT_EQ(r.U8(), 8);
    EXPECT_TRUE(r.Seek(0));
    EXPECT_TRUE(r.Skip(4));
    EXPECT_EQ(r.U8(), 7);
    EXPECT_TRUE(r.Ok());
}

INSTANTIATE_TEST_SUITE_P(WindowAndStream, ByteReaderTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Stream" : "Window"; });

TEST(ByteReaderStream, FollowsReadsMadeThroughTheStreamItself)
{
    cMemoryStream stream;
    cByteWriter w;
    w.U32(1).U32(2).U32(3);
    ASSERT_TRUE(w.WriteTo(stream));
    stream.Seek(0, cDataStream::kSeekBegin);
    cByteReader r(stream);
    EXPECT_EQ(r.U32(), 1u);
    uint32_t skipped = 0;
    stream.Read(&skipped, 4);
    // Of 12 bytes the reader took 4 and the direct read 4, so the reader has to follow the
    // stream's position rather than count only its own reads.
    EXPECT_EQ(r.Left(), 4u);
    EXPECT_EQ(r.U32(), 3u);
    EXPECT_TRUE(r.Ok());
}

TEST(ByteWriter, PadsAndPatchesInPlace)
{
    cByteWriter w;
    w.U8(1).PadTo(4).U32(0);
    // Padding put this word at offset 4, the last place where four bytes fit in eight.
    w.SetU32(4, 0x01020304);
    w.SetU32(6, 0xffffffff); // would run past the end: left alone
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{1, 0, 0, 0, 4, 3, 2, 1}));
}

} // namespace
