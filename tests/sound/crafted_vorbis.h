#pragma once
// A small Vorbis stream written bit by bit, so that a test can set the
// header values an encoder never writes: one mono short-block mode, a
// floor without partitions (or with one, over a book of its own) and one
// residue whose class book and only stage book are configurable, followed
// by a few audio packets.

#include <cstdint>
#include <cstring>
#include <vector>

#include <ogg/ogg.h>

namespace sound_test {

struct CraftedVorbis {
    uint32_t channels = 1;
    uint32_t rate = 8000;
    uint32_t blockExponent = 8; // both block sizes: 256 samples
    uint32_t residueType = 0;
    // The residue's stage book (book 1).
    uint32_t stageDimension = 1;
    uint32_t stageLookup = 2;
    // Whether the stage book's and the class book's (book 0) entries are in
    // use; an unused one is written sparse, every entry left out.
    bool stageUsed = true;
    bool classUsed = true;
    // Whether the stage book's code is complete; if not, its two entries
    // are one and two bits long, which leaves a gap.
    bool stageFullCode = true;
    // A floor of type 1 with one partition whose one post is read with
    // book 2, or with book 2 as its class book (its sub-books then book 2
    // too), in place of the floor of no partitions.
    bool floorPartition = false;
    bool floorClassBook = false;
    uint32_t floorDimension = 1;
    bool floorUsed = true;
    uint32_t audioPackets = 4;
    // A floor of type 0 (line spectral pairs) with book 1 as its only book,
    // in place of the floor of type 1.
    bool lspFloor = false;
    int serial = 0x5eed;
    // A page missing from the headers: 1 before the comment header, 2
    // before the setup header (the two headers then on pages of their own).
    int missingPageBefore = 0;
    // Every audio page at granule position 0, behind the samples it ends.
    bool granulesAtStart = false;
};

namespace crafted_detail {

class BitWriter {
public:
    BitWriter() { oggpack_writeinit(&mBits); }
    ~BitWriter() { oggpack_writeclear(&mBits); }
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;

    void Put(uint32_t value, int bits) { oggpack_write(&mBits, value, bits); }
    void Bytes(const char* text)
    {
        for (const char* c = text; *c; ++c)
            Put(uint8_t(*c), 8);
    }
    std::vector<uint8_t> Take()
    {
        const uint8_t* data = oggpack_get_buffer(&mBits);
        return std::vector<uint8_t>(data, data + oggpack_bytes(&mBits));
    }

private:
    oggpack_buffer mBits;
};

// Two entries of one bit each: a complete code; or, not used, a sparse
// book that leaves both out.
inline void TwoEntryBook(BitWriter& w, uint32_t dimension, uint32_t lookup, bool used = true, bool fullCode = true)
{
    w.Put(0x564342, 24);
    w.Put(dimension, 16);
    w.Put(2, 24);
    w.Put(0, 1); // not ordered
    if (used) {
        w.Put(0, 1); // not sparse
        w.Put(0, 5); // length 1
        w.Put(fullCode ? 0 : 1, 5);
    } else {
        w.Put(1, 1); // sparse
        w.Put(0, 1); // entry 0 unused
        w.Put(0, 1);
    }
    w.Put(lookup, 4);
    if (lookup == 0)
        return;
    w.Put(0, 32); // minimum 0
    w.Put(0, 32); // delta 0
    w.Put(0, 4);  // one bit a value
    w.Put(0, 1);  // not a sequence
    // Lookup 1 holds floor(entries^(1/dimension)) values (none for no
    // dimensions), lookup 2 entries x dimension.
    const uint32_t values = lookup == 1 ? (dimension == 0 ? 0 : dimension == 1 ? 2 : 1) : 2 * dimension;
    for (uint32_t v = 0; v < values; ++v)
        w.Put(0, 1);
}

inline std::vector<uint8_t> Identification(const CraftedVorbis& c)
{
    BitWriter w;
    w.Put(1, 8);
    w.Bytes("vorbis");
    w.Put(0, 32);
    w.Put(c.channels, 8);
    w.Put(c.rate, 32);
    w.Put(0, 32);
    w.Put(0, 32);
    w.Put(0, 32);
    w.Put(c.blockExponent, 4);
    w.Put(c.blockExponent, 4);
    w.Put(1, 1);
    return w.Take();
}

inline std::vector<uint8_t> Comment()
{
    BitWriter w;
    w.Put(3, 8);
    w.Bytes("vorbis");
    w.Put(4, 32);
    w.Bytes("test");
    w.Put(0, 32);
    w.Put(1, 1);
    return w.Take();
}

inline std::vector<uint8_t> Setup(const CraftedVorbis& c)
{
    BitWriter w;
    w.Put(5, 8);
    w.Bytes("vorbis");
    w.Put(2, 8);                                                                    // three books
    TwoEntryBook(w, 1, 0, c.classUsed);                                             // book 0: the residue's classes
    TwoEntryBook(w, c.stageDimension, c.stageLookup, c.stageUsed, c.stageFullCode); // book 1: its values
    TwoEntryBook(w, c.floorDimension, 0, c.floorUsed);                              // book 2: the floor's
    w.Put(0, 6);                                                                    // one time-domain entry
    w.Put(0, 16);
    w.Put(0, 6); // one floor
    if (c.lspFloor) {
        w.Put(0, 16);
        w.Put(4, 8); // order
        w.Put(c.rate, 16);
        w.Put(64, 16); // bark map size
        w.Put(6, 6);   // amplitude bits
        w.Put(40, 8);  // amplitude offset
        w.Put(0, 4);   // one book
        w.Put(1, 8);
    } else if (c.floorPartition) {
        w.Put(1, 16);
        w.Put(1, 5); // one partition of class 0
        w.Put(0, 4);
        w.Put(0, 3); // one post
        if (c.floorClassBook) {
            w.Put(1, 2); // two sub-books, picked by book 2
            w.Put(2, 8);
            w.Put(3, 8);
            w.Put(3, 8);
        } else {
            w.Put(0, 2); // one sub-book: book 2
            w.Put(3, 8);
        }
        w.Put(0, 2);                   // multiplier 1
        w.Put(c.blockExponent - 1, 4); // the last post at half a block
        w.Put(1, c.blockExponent - 1); // the partition's post at 1
    } else {
        w.Put(1, 16); // no partitions
        w.Put(0, 5);
        w.Put(0, 2);                   // multiplier 1
        w.Put(c.blockExponent - 1, 4); // the last post at half a block
    }
    w.Put(0, 6); // one residue
    w.Put(c.residueType, 16);
    w.Put(0, 24);                           // begin
    w.Put(1u << (c.blockExponent - 1), 24); // end: half a block
    w.Put(31, 24);                          // partitions of 32 samples
    w.Put(0, 6);                            // one classification
    w.Put(0, 8);                            // class book 0
    w.Put(1, 3);                            // stage 0 only
    w.Put(0, 1);
    w.Put(1, 8); // stage book 1
    w.Put(0, 6); // one mapping
    w.Put(0, 16);
    w.Put(0, 1); // one submap
    w.Put(0, 1); // no coupling
    w.Put(0, 2);
    w.Put(0, 8); // time
    w.Put(0, 8); // floor 0
    w.Put(0, 8); // residue 0
    w.Put(0, 6); // one mode
    w.Put(0, 1); // short blocks
    w.Put(0, 16);
    w.Put(0, 16);
    w.Put(0, 8);
    w.Put(1, 1);
    return w.Take();
}

// An audio packet: every channel's floor in use, then zero bits, which
// pick entry 0 of every book.
inline std::vector<uint8_t> Audio(const CraftedVorbis& c)
{
    BitWriter w;
    w.Put(0, 1);
    for (uint32_t ch = 0; ch < c.channels; ++ch) {
        if (c.lspFloor) {
            w.Put(20, 6); // amplitude; the single book takes no bits
            continue;
        }
        w.Put(1, 1);
        w.Put(100, 8);
        w.Put(100, 8);
        if (c.floorPartition)
            w.Put(0, c.floorClassBook ? 2 : 1); // entry 0 of book 2
    }
    for (int i = 0; i < 8; ++i)
        w.Put(0, 32);
    return w.Take();
}

} // namespace crafted_detail

// The stream as Ogg pages: the identification header alone, the other two
// headers on the next page, then one page per audio packet.
inline std::vector<uint8_t> CraftVorbis(const CraftedVorbis& c)
{
    using namespace crafted_detail;
    ogg_stream_state stream;
    ogg_stream_init(&stream, c.serial);
    std::vector<uint8_t> out;
    const auto flush = [&] {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    int64_t number = 0;
    const auto put = [&](std::vector<uint8_t> bytes, int64_t granule, bool first, bool last) {
        ogg_packet packet{};
        packet.packet = bytes.data();
        packet.bytes = long(bytes.size());
        packet.b_o_s = first;
        packet.e_o_s = last;
        packet.granulepos = granule;
        packet.packetno = number++;
        ogg_stream_packetin(&stream, &packet);
    };
    // libogg counts the skipped page number as a hole.
    const auto missPage = [&](int before) {
        if (c.missingPageBefore == before)
            ++stream.pageno;
    };
    put(Identification(c), 0, true, false);
    flush();
    missPage(1);
    put(Comment(), 0, false, false);
    if (c.missingPageBefore == 2)
        flush();
    missPage(2);
    put(Setup(c), 0, false, false);
    flush();
    const int64_t half = int64_t(1) << (c.blockExponent - 1);
    for (uint32_t p = 0; p < c.audioPackets; ++p) {
        put(Audio(c), c.granulesAtStart ? 0 : int64_t(p) * half, false, p + 1 == c.audioPackets);
        flush();
    }
    ogg_stream_clear(&stream);
    return out;
}

} // namespace sound_test
