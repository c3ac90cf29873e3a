#include <gtest/gtest.h>

#include <cstdio>
#include <string>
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

// Where each page of an encoder's Ogg file starts, from the lengths in its
// headers; the file's size last.
std::vector<size_t> PageStarts(const std::vector<uint8_t>& bytes)
{
    std::vector<size_t> starts;
    for (size_t at = 0; at + 27 <= bytes.size();) {
        starts.push_back(at);
        const size_t segments = bytes[at + 26];
        size_t length = 27 + segments;
        for (size_t s = 0; s < segments; ++s)
            length += bytes[at + 27 + s];
        at += length;
    }
    starts.push_back(bytes.size());
    return starts;
}

// A file cut short or with pages damaged or missing plays what decodes,
// past a hole too, and says what is wrong.
TEST(OggVorbisDecoder, CutOrDamagedFilesPlayWhatDecodesAndSaySo)
{
    // At this rate and quality a page holds 0.4 seconds: five audio pages.
    const std::vector<uint8_t> whole = sound_test::EncodeOgg(sound_test::Tone(44100, 2, 2.0, 440), 2, 44100, 1.0f);
    const std::vector<size_t> page = PageStarts(whole);
    const size_t last = page.size() - 2;
    const size_t mid = 3; // 0 and 1 hold the headers
    ASSERT_EQ(last, 6u);
    const auto without = [&](std::vector<uint8_t> bytes, size_t from, size_t to) {
        bytes.erase(bytes.begin() + long(from), bytes.begin() + long(to));
        return bytes;
    };
    const auto pageOut = [&](size_t p) { return without(whole, page[p], page[p + 1]); };
    std::vector<uint8_t> damaged = whole;
    damaged[page[mid] + 100] ^= 0x20; // the check value no longer fits
    std::vector<uint8_t> holeAndCut = pageOut(mid);
    holeAndCut.resize(holeAndCut.size() - 100);
    const std::string hole = "a hole in the data at byte " + std::to_string(page[mid]) + " (a page damaged or missing)";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string holes;
        bool cut;
    } cases[] = {
        {"whole", whole, "", false},
        {"cut inside its last page", without(whole, page[last] + 100, whole.size()), "", true},
        {"cut after a page", without(whole, page[last], whole.size()), "", true},
        {"cut inside its first sound", without(whole, page[2] + 100, whole.size()), "", true},
        {"a page missing", pageOut(mid), hole, false},
        {"a page damaged", damaged, hole, false},
        {"two pages missing", without(pageOut(mid + 2), page[mid], page[mid + 1]),
         "2 holes in the data, the first at byte " + std::to_string(page[mid]) + " (pages damaged or missing)", false},
        {"a page missing and the end cut", holeAndCut, hole, true},
    };
    for (Case& c : cases) {
        MemoryWindow file(c.bytes);
        auto source = cOggVorbisDecoder::Create(file.Window());
        ASSERT_NE(source, nullptr) << c.name;
        cSndCursor cursor;
        const size_t played = ReadBytes(*source, cursor, 1 << 20).size();
        EXPECT_TRUE(cursor.end) << c.name;
        // A cut file's length is what is there; a hole is passed over, and
        // the first one is in the first quarter.
        if (c.holes.empty())
            EXPECT_EQ(played, source->GetLength()) << c.name;
        else
            EXPECT_GT(played, source->GetLength() / 2) << c.name;
        std::string damage = c.holes;
        if (c.cut) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", source->GetLength() / (4.0 * 44100));
            const std::string end = "the stream ends before its last page, at byte " + std::to_string(c.bytes.size()) +
                                    ": cut short, " +
                                    (source->GetLength() > 0 ? "it plays its first " + std::string(seconds) + " seconds"
                                                             : "before its first sound: it stays silent");
            damage += (damage.empty() ? "" : "; ") + end;
        }
        EXPECT_EQ(source->GetDamage(), damage) << c.name;
    }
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
