#include <gtest/gtest.h>

#include <vector>

#include "sound/source/dsound/ogg_vorbis_decoder.h"
#include "sound/source/dsound/wav_decoder.h"
#include "tests/sound/crafted_vorbis.h"
#include "tests/sound/memory_window.h"
#include "tests/sound/sound_fixtures.h"

namespace {

using sound_test::MemoryWindow;

std::vector<uint8_t> StereoOgg(double seconds)
{
    return sound_test::EncodeOgg(sound_test::Tone(22050, 2, seconds, 440), 2, 22050);
}

std::vector<uint8_t> ReadBytes(cSndSource& source, cSndCursor& cursor, uint32_t n)
{
    std::vector<uint8_t> out(n);
    out.resize(source.Read(cursor, out.data(), n));
    return out;
}

TEST(OggVorbisDecoder, StereoFormatAndLength)
{
    MemoryWindow file(StereoOgg(0.5));
    auto source = cOggVorbisDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(file.Window().GetPosition(), 0);
    const platform::PcmFormat& f = source->GetFormat().header;
    EXPECT_EQ(f.tag, 1);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.sampleRate, 22050u);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.blockAlign, 4);
    EXPECT_EQ(f.byteRate, 4u * 22050);
    EXPECT_EQ(f.extraSize, 18);
    EXPECT_EQ(source->GetLength(), 11025u * 4);
    EXPECT_NEAR(source->GetDuration(), 0.5, 1e-3);

    cSndCursor cursor;
    const auto all = ReadBytes(*source, cursor, 100000);
    EXPECT_EQ(all.size(), 11025u * 4);
    EXPECT_TRUE(cursor.end);
    EXPECT_EQ(cursor.position, 11025u);
    EXPECT_NEAR(cursor.time, 0.5, 1e-3);
}

TEST(OggVorbisDecoder, TwoCursorsReadIndependently)
{
    MemoryWindow file(StereoOgg(1.0));
    auto source = cOggVorbisDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    cSndCursor whole;
    const auto reference = ReadBytes(*source, whole, source->GetLength());
    ASSERT_EQ(reference.size(), source->GetLength());

    // Interleave two readers at different places; each gets its own part.
    cSndCursor a, b;
    std::vector<uint8_t> gotA, gotB;
    for (int i = 0; i < 10; ++i) {
        auto pa = ReadBytes(*source, a, 4000);
        gotA.insert(gotA.end(), pa.begin(), pa.end());
        if (i >= 3) {
            auto pb = ReadBytes(*source, b, 2400);
            gotB.insert(gotB.end(), pb.begin(), pb.end());
        }
    }
    EXPECT_EQ(a.position, 10000u);
    EXPECT_EQ(b.position, 4200u);
    EXPECT_TRUE(std::equal(gotA.begin(), gotA.end(), reference.begin()));
    EXPECT_TRUE(std::equal(gotB.begin(), gotB.end(), reference.begin()));
}

TEST(OggVorbisDecoder, LoopingReadWrapsWithinOneRead)
{
    MemoryWindow file(StereoOgg(0.25));
    auto source = cOggVorbisDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    const uint32_t length = source->GetLength();
    cSndCursor once;
    const auto reference = ReadBytes(*source, once, length);

    cSndCursor cursor;
    cursor.loop = true;
    ReadBytes(*source, cursor, length - 400);
    const auto got = ReadBytes(*source, cursor, 800);
    ASSERT_EQ(got.size(), 800u);
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 400, reference.end() - 400));
    EXPECT_TRUE(std::equal(got.begin() + 400, got.end(), reference.begin()));
    EXPECT_FALSE(cursor.end);
    EXPECT_EQ(cursor.position, 100u);
}

TEST(OggVorbisDecoder, EachFactoryRefusesTheOtherKind)
{
    MemoryWindow ogg(StereoOgg(0.1));
    MemoryWindow wav(sound_test::WavFile(platform::MakePcmFormat(1, 8000, 16), sound_test::Ramp(100)));
    MemoryWindow junk(sound_test::Ramp(5000));
    EXPECT_EQ(cWavDecoder::Create(ogg.Window()), nullptr);
    EXPECT_EQ(cOggVorbisDecoder::Create(wav.Window()), nullptr);
    EXPECT_EQ(cOggVorbisDecoder::Create(junk.Window()), nullptr);
    EXPECT_EQ(wav.Window().GetPosition(), 0);
}

TEST(OggVorbisDecoder, TruncatedFileEnds)
{
    auto bytes = StereoOgg(4.0);
    bytes.resize(bytes.size() * 9 / 10); // into the last page
    MemoryWindow file(bytes);
    auto source = cOggVorbisDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    EXPECT_GT(source->GetLength(), 0u);
    cSndCursor cursor;
    std::vector<uint8_t> buffer(8192);
    uint32_t total = 0;
    for (int i = 0; i < 100 && !cursor.end; ++i)
        total += source->Read(cursor, buffer.data(), 8192);
    EXPECT_TRUE(cursor.end);
    EXPECT_GT(total, 0u);
}

// libvorbis takes these headers, then divides by the stage book's
// dimensions in the first audio packet of a type-0 residue (SIGFPE), or
// counts a lookup-1 book's values without end as it starts to decode. The
// same books elsewhere in a floor or a residue are refused with them; the
// neighbouring shapes decode and must still play.
TEST(OggVorbisDecoder, RefusesBooksOfNoDimensionsOrNoEntries)
{
    using sound_test::CraftedVorbis;
    const auto crafted = [](uint32_t residue, uint32_t dimensions, uint32_t channels, uint32_t lookup = 2) {
        CraftedVorbis c;
        c.residueType = residue;
        c.stageDimension = dimensions;
        c.channels = channels;
        c.stageLookup = lookup;
        return c;
    };
    const auto with = [&](auto change) {
        CraftedVorbis c = crafted(0, 1, 1);
        change(c);
        return sound_test::CraftVorbis(c);
    };
    // Headers libvorbis rejects are refused before vorbisfile, which leaks
    // on them: a stream cut after its first page.
    std::vector<uint8_t> cut = sound_test::CraftVorbis(crafted(0, 1, 1));
    cut.resize(58);
    // The bad stream behind pages whose check value is wrong (its first
    // page, one byte changed), which the page reader skips.
    std::vector<uint8_t> damaged = sound_test::CraftVorbis(crafted(0, 0, 1));
    std::vector<uint8_t> firstPage(damaged.begin(), damaged.begin() + 58);
    firstPage[40] ^= 1;
    for (int copies = 0; copies < 3; ++copies)
        damaged.insert(damaged.begin(), firstPage.begin(), firstPage.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refused;
    } cases[] = {
        {"type 0, no dimensions", sound_test::CraftVorbis(crafted(0, 0, 1)), true},
        {"type 0, no dimensions, stereo", sound_test::CraftVorbis(crafted(0, 0, 2)), true},
        {"type 0, one dimension", sound_test::CraftVorbis(crafted(0, 1, 1)), false},
        {"type 1, no dimensions", sound_test::CraftVorbis(crafted(1, 0, 1)), true},
        {"type 2, no dimensions", sound_test::CraftVorbis(crafted(2, 0, 2)), true},
        {"type 2, one dimension", sound_test::CraftVorbis(crafted(2, 1, 1)), false},
        {"lookup 1, no dimensions", sound_test::CraftVorbis(crafted(0, 0, 1, 1)), true},
        {"lookup 1, no dimensions, type 2", sound_test::CraftVorbis(crafted(2, 0, 1, 1)), true},
        {"stage book of no used entries", with([](CraftedVorbis& c) { c.stageUsed = false; }), true},
        {"class book of no used entries", with([](CraftedVorbis& c) { c.classUsed = false; }), true},
        {"floor post book", with([](CraftedVorbis& c) { c.floorPartition = true; }), false},
        {"floor post book of no dimensions", with([](CraftedVorbis& c) {
             c.floorPartition = true;
             c.floorDimension = 0;
         }),
         true},
        {"floor post book of no used entries", with([](CraftedVorbis& c) {
             c.floorPartition = true;
             c.floorUsed = false;
         }),
         true},
        {"floor class book", with([](CraftedVorbis& c) { c.floorPartition = c.floorClassBook = true; }), false},
        {"floor class book of no used entries", with([](CraftedVorbis& c) {
             c.floorPartition = c.floorClassBook = true;
             c.floorUsed = false;
         }),
         true},
        {"line spectral floor", with([](CraftedVorbis& c) { c.lspFloor = true; }), false},
        {"line spectral floor over a book of no used entries", with([](CraftedVorbis& c) {
             c.lspFloor = true;
             c.stageUsed = false;
         }),
         true},
        // libvorbis takes the headers but cannot build the decoder.
        {"stage book whose code leaves a gap", with([](CraftedVorbis& c) { c.stageFullCode = false; }), true},
        {"cut after the first page", cut, true},
        {"behind damaged pages", damaged, true},
    };
    // A chain whose second link is the bad one.
    CraftedVorbis second = crafted(0, 0, 1);
    second.serial = 7;
    std::vector<uint8_t> chain = sound_test::CraftVorbis(crafted(0, 1, 1));
    const std::vector<uint8_t> tail = sound_test::CraftVorbis(second);
    chain.insert(chain.end(), tail.begin(), tail.end());
    for (Case& c : cases) {
        MemoryWindow file(c.bytes);
        auto source = cOggVorbisDecoder::Create(file.Window());
        EXPECT_EQ(file.Window().GetPosition(), 0) << c.name;
        if (c.refused) {
            EXPECT_EQ(source, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(source, nullptr) << c.name;
        cSndCursor cursor;
        EXPECT_EQ(ReadBytes(*source, cursor, 1 << 16).size(), 768u) << c.name;
    }
    MemoryWindow chained(chain);
    EXPECT_EQ(cOggVorbisDecoder::Create(chained.Window()), nullptr);
}

// Packet numbers count a missing page: the comment header behind one came
// as packet 2, was taken for the setup header, and the decoder start that
// checks the setup ran on headers without books.
TEST(OggVorbisDecoder, RefusesHeadersWithAPageMissing)
{
    for (int before : {1, 2}) {
        sound_test::CraftedVorbis c;
        c.missingPageBefore = before;
        MemoryWindow file(sound_test::CraftVorbis(c));
        EXPECT_EQ(cOggVorbisDecoder::Create(file.Window()), nullptr) << "missing before header " << before;
        EXPECT_EQ(file.Window().GetPosition(), 0);
    }
}

// Granule positions behind the samples leave vorbisfile's position before
// the start; the cursor then counts what it read, and its time follows.
TEST(OggVorbisDecoder, PositionBeforeTheStartCountsTheFramesRead)
{
    sound_test::CraftedVorbis c;
    c.granulesAtStart = true;
    MemoryWindow file(sound_test::CraftVorbis(c));
    auto source = cOggVorbisDecoder::Create(file.Window());
    ASSERT_NE(source, nullptr);
    cSndCursor cursor;
    cursor.loop = true;
    for (int i = 0; i < 4; ++i) {
        ReadBytes(*source, cursor, 300);
        EXPECT_GE(cursor.time, 0.0f) << "read " << i;
        EXPECT_NEAR(cursor.time, cursor.position / 8000.0, 1e-6) << "read " << i;
    }
    EXPECT_GT(cursor.position, 0u);
}

} // namespace
