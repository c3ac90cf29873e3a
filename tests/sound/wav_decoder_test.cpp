/*
 * Runs WAV files built in memory through cWavDecoder, and samples through WriteWav and back. Each
 * file is wrapped in a MemoryWindow, the factory turns the window into a source or refuses it with
 * null, and reads then go through a cSndCursor. The cursor belongs to the caller and carries the
 * position, the loop flag and the end flag. Lengths and positions are in bytes and leave out the
 * first four data bytes, so a file made with 104 bytes has length 100. Since most fixtures hold a
 * ramp, a byte's value tells its place in the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "sound/source/dsound/wav_decoder.h"
#include "sound/source/dsound/wav_writer.h"
#include "tests/sound/memory_window.h"
#include "tests/sound/sound_fixtures.h"

namespace {

using platform::MakePcmFormat;
using sound_test::ByteWriter;
using sound_test::MemoryWindow;

// One 16-bit channel at 8000 Hz: 2 bytes to a block and 16000 bytes a second, the divisor in the
// duration check.
const platform::PcmFormat kMono8k = MakePcmFormat(1, 8000, 16);

// Makes a single Read call and trims the result to what it returned, so a short vector means that
// the source ran out.
std::vector<uint8_t> ReadAll(cSndSource& source, cSndCursor& cursor, uint32_t n)
{
    std::vector<uint8_t> out(n);
    out.resize(source.Read(cursor, out.data(), n));
    return out;
}

TEST(WavDecoder, PcmFileSkipsTheFirstFourDataBytes)
{
    const auto pcm = sound_test::Ramp(1000);
    MemoryWindow file(sound_test::WavFile(kMono8k, pcm));
    auto source = cWavDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(file.Window().GetPosition(), 0); // the factory leaves the window where it was
    const cSndFormat& f = source->GetFormat();
    EXPECT_EQ(f.header.tag, 1);
    EXPECT_EQ(f.header.channels, 1);
    EXPECT_EQ(f.header.sampleRate, 8000u);
    EXPECT_EQ(f.header.blockAlign, 2);
    // The field holds 18 plus the number of extra format bytes: none here, and 22 in the test that
    // has four.
    EXPECT_EQ(f.header.extraSize, 18);
    EXPECT_TRUE(f.extra.empty());
    EXPECT_EQ(source->GetLength(), 996u);
    EXPECT_FLOAT_EQ(source->GetDuration(), 996.0f / 16000);

    cSndCursor cursor;
    // Asking for more than is left gives a short read and sets end in the same call.
    const auto got = ReadAll(*source, cursor, 2000);
    ASSERT_EQ(got.size(), 996u);
    EXPECT_EQ(got, std::vector<uint8_t>(pcm.begin() + 4, pcm.end()));
    EXPECT_TRUE(cursor.end);
    EXPECT_EQ(cursor.position, 996u);
}

// The walker has to advance by exactly the 7 bytes stated. Rounding up to 8, as padded files would
// need, would land one byte inside the "data" tag.
TEST(WavDecoder, StepsOverOtherChunks)
{
    ByteWriter list;
    list.Chunk("LIST", 7, {'I', 'N', 'F', 'O', 'a', 'b', 'c'}); // odd size, no pad byte
    MemoryWindow file(sound_test::WavFile(kMono8k, sound_test::Ramp(104), list.Data()));
    auto source = cWavDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetLength(), 100u);
    cSndCursor cursor;
    EXPECT_EQ(ReadAll(*source, cursor, 1).at(0), 4);
}

TEST(WavDecoder, ReadsInPiecesAndLoopsSeamlessly)
{
    const auto pcm = sound_test::Ramp(104);
    MemoryWindow file(sound_test::WavFile(kMono8k, pcm));
    auto source = cWavDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);

    cSndCursor cursor;
    cursor.loop = true;
    // The 60th byte is 4 + 59 = 63, as the ramp starts at 4 after the skipped bytes.
    EXPECT_EQ(ReadAll(*source, cursor, 60).back(), 63);
    EXPECT_EQ(cursor.position, 60u);
    // 40 to the end, then the whole 100 again, then 10 more: one read.
    const auto got = ReadAll(*source, cursor, 150);
    ASSERT_EQ(got.size(), 150u);
    // Byte 0 is 4 + 60 = 64, byte 39 is 103, the last of the data, and byte 40 is 4 again: nothing
    // is lost or repeated at the seam.
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], 4 + (60 + i) % 100) << i;
    EXPECT_FALSE(cursor.end);
    // 60 + 150 = 210, which is 10 bytes into the third round.
    EXPECT_EQ(cursor.position, 10u);

    // Rewinding resets the position only; the loop flag is the caller's choice and survives.
    source->Rewind(cursor);
    EXPECT_EQ(cursor.position, 0u);
    EXPECT_TRUE(cursor.loop);
}

TEST(WavDecoder, ExtraFormatBytesFollowTheRecord)
{
    ByteWriter chunks;
    // The chunk size of 22 is made up of 16 bytes of plain fields, 2 for the count of extra bytes
    // and the 4 extra bytes.
    chunks.Tag("fmt ").U32(22).U16(2).U16(1).U32(8000).U32(4000).U16(256).U16(4).U16(4).Raw("\x01\x02\x03\x04", 4);
    chunks.Chunk("data", 8, sound_test::Ramp(8));
    MemoryWindow file(sound_test::Riff(chunks.Data()));
    auto source = cWavDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetFormat().header.tag, 2);
    EXPECT_EQ(source->GetFormat().header.extraSize, 22);
    EXPECT_EQ(source->GetFormat().extra, (std::vector<uint8_t>{1, 2, 3, 4}));
}

// Hostile and broken files: each either is refused or plays and ends.
TEST(WavDecoder, HostileFilesTerminate)
{
    ByteWriter fmt;
    fmt.Append(sound_test::FmtChunk(kMono8k));
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool accepted;
        uint32_t length;
    };
    // Puts a valid format chunk in front, so a refusal is due to what follows it.
    auto riffOf = [&](std::vector<uint8_t> after) {
        std::vector<uint8_t> chunks = fmt.Data();
        chunks.insert(chunks.end(), after.begin(), after.end());
        return sound_test::Riff(chunks);
    };
    // 0xFFFFFFF8 plus the 8-byte chunk head wraps to 0 in 32 bits, so a walker adding in 32 bits
    // would stay on the same chunk for ever. Data of size 2 is refused because it is shorter than
    // the 4 bytes skipped. Data that claims 100000 bytes but holds 64 is accepted and plays 64 - 4
    // = 60.
    const Case cases[] = {
        {"huge chunk size", riffOf(ByteWriter().Chunk("junk", 0xFFFFFFF0u, sound_test::Ramp(16)).Data()), false, 0},
        {"huge size before data",
         riffOf(ByteWriter().Chunk("junk", 0xFFFFFFF8u, {}).Chunk("data", 8, sound_test::Ramp(8)).Data()), false, 0},
        {"data size 2", riffOf(ByteWriter().Chunk("data", 2, {1, 2}).Data()), false, 0},
        {"data size 0", riffOf(ByteWriter().Chunk("data", 0, {}).Data()), false, 0},
        {"data longer than the file", riffOf(ByteWriter().Chunk("data", 100000, sound_test::Ramp(64)).Data()), true,
         60},
        {"no data chunk", riffOf({}), false, 0},
        {"not RIFF", ByteWriter().Tag("RIFX").U32(4).Tag("WAVE").Data(), false, 0},
        {"not WAVE", ByteWriter().Tag("RIFF").U32(4).Tag("AVI ").Data(), false, 0},
        {"short format", sound_test::Riff(ByteWriter().Chunk("fmt ", 12, sound_test::Ramp(12)).Data()), false, 0},
        {"format cut off", sound_test::Riff(ByteWriter().Tag("fmt ").U32(16).U32(7).Data()), false, 0},
        {"truncated header", {'R', 'I', 'F', 'F', 0}, false, 0},
        {"empty", {}, false, 0},
    };
    for (const Case& c : cases) {
        MemoryWindow file(c.file);
        auto source = cWavDecoder::Create(file.Window());
        ASSERT_EQ(source != nullptr, c.accepted) << c.name;
        if (!source)
            continue;
        EXPECT_EQ(source->GetLength(), c.length) << c.name;
        for (bool loop : {false, true}) {
            cSndCursor cursor;
            cursor.loop = loop;
            std::vector<uint8_t> buffer(1000);
            uint32_t total = 0;
            // A looping cursor need not reach an end, so the count bounds the reads; for that case
            // the check is that each Read returns. Without looping the first read already takes
            // all 60 bytes.
            for (int i = 0; i < 3 && !cursor.end; ++i)
                total += source->Read(cursor, buffer.data(), 1000);
            if (!loop) {
                EXPECT_EQ(total, c.length) << c.name;
                EXPECT_TRUE(cursor.end) << c.name;
            }
        }
    }
}

// A file whose header claims more than it holds still plays what is there,
// and says what is missing.
TEST(WavDecoder, DamagedFilesPlayWhatIsThereAndSaySo)
{
    const std::vector<uint8_t> whole = sound_test::WavFile(kMono8k, sound_test::Ramp(104));
    // 44 bytes: 12 for the RIFF head, 24 for the format chunk and 8 for the head of the data
    // chunk.
    const size_t header = whole.size() - 104; // RIFF, format and the data chunk's head
    std::vector<uint8_t> longRiff = whole;
    // The RIFF size is 140, so adding 100 gives 240 and still fits the low byte; a longer ramp
    // could need a carry into the next one.
    longRiff[4] += 100; // the RIFF size's low byte
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t length;
        std::string damage;
    };
    // The cut file keeps 44 + 40 bytes, of which 36 play. Its RIFF size is too large as well, but
    // only the data chunk is reported. The totals in the RIFF message include the 8 bytes that the
    // size field leaves out: 248 against 148.
    const Case cases[] = {
        {"whole", whole, 100, ""},
        {"cut in the data", std::vector<uint8_t>(whole.begin(), whole.begin() + header + 40), 36,
         "its data chunk says 104 bytes, the file holds 40: cut short, it plays those"},
        {"RIFF size past the end", longRiff, 100,
         "its RIFF header says " + std::to_string(whole.size() + 100) + " bytes, the file holds " +
             std::to_string(whole.size())},
    };
    for (const Case& c : cases) {
        MemoryWindow file(c.file);
        auto source = cWavDecoder::Create(file.Window());
        ASSERT_NE(source, nullptr) << c.name;
        EXPECT_EQ(source->GetDamage(), c.damage) << c.name;
        cSndCursor cursor;
        EXPECT_EQ(ReadAll(*source, cursor, 1000).size(), c.length) << c.name;
    }
}

// Exactly four data bytes are accepted, and all are skipped. Going back to the start would never
// yield a byte, so Read must return 0 and set end although the cursor loops.
TEST(WavDecoder, LoopingOverEmptyDataEnds)
{
    MemoryWindow file(sound_test::WavFile(kMono8k, {9, 9, 9, 9}));
    auto source = cWavDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetLength(), 0u);
    cSndCursor cursor;
    cursor.loop = true;
    uint8_t buffer[64];
    EXPECT_EQ(source->Read(cursor, buffer, sizeof buffer), 0u);
    EXPECT_TRUE(cursor.end);
}

TEST(WavDecoder, ChunkWalkerStopsAtTheWindowEnd)
{
    // A chunk whose size points exactly at the end, then nothing.
    MemoryWindow file(ByteWriter().Chunk("abcd", 4, {1, 2, 3, 4}).Data());
    cWavChunk chunk;
    EXPECT_FALSE(FindWavChunk(file.Window(), chunk, nullptr, kDataId));
    // The id is the four characters read as a little-endian number: 'a' is 0x61 and comes lowest.
    // The chunk is found even though the search before it ran to the end, so a failed search does
    // not use up the window.
    EXPECT_TRUE(FindWavChunk(file.Window(), chunk, nullptr, 0x64636261));
    EXPECT_EQ(chunk.size, 4u);
    // The body starts after the 4-byte id and the 4-byte size; form is the body's first four
    // bytes, read as little-endian too.
    EXPECT_EQ(chunk.dataStart, 8);
    EXPECT_EQ(chunk.form, 0x04030201u);
}

} // namespace

namespace {

using platform::MakePcmFormat;

// Compares the writer's output byte for byte with the fixture's layout, then decodes it. The match
// also shows that a plain format is written as a 16-byte chunk.
TEST(WavWriter, WritesWhatTheDecoderReadsBack)
{
    const auto pcm = sound_test::Ramp(1001); // odd length: a pad byte follows
    cSndFormat format;
    format.header = MakePcmFormat(2, 22050, 8);
    cMemoryStream out;
    ASSERT_TRUE(WriteWav(out, format, pcm.data(), static_cast<uint32_t>(pcm.size())));
    std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.GetSize());
    ASSERT_EQ(bytes.size() % 2, 0u);
    EXPECT_EQ(bytes.back(), 0); // the pad byte
    bytes.pop_back();
    auto expected = sound_test::WavFile(format.header, pcm);
    // The size without the pad byte is 4 + 24 + 8 + 1001 = 1037, whose low byte is 13, so adding 1
    // needs no carry.
    expected[4] += 1; // the RIFF size counts the pad byte
    EXPECT_EQ(bytes, expected);
    sound_test::MemoryWindow file(bytes);
    auto source = cWavDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    // 1001 - 4: the pad byte was taken off above, and the length comes from the data chunk's own
    // size, which does not count it.
    EXPECT_EQ(source->GetLength(), 997u);
}

} // namespace
