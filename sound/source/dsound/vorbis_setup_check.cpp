#include "sound/source/dsound/vorbis_setup_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include "sound/source/dsound/data_window.h"

namespace {

constexpr uint32_t kBookSync = 0x564342;
constexpr uint64_t kStartSearch = 65536;

int BitsFor(uint32_t v)
{
    int bits = 0;
    while (v) {
        ++bits;
        v >>= 1;
    }
    return bits;
}

// The largest v with v^dimensions <= entries (dimensions >= 1).
uint64_t Lookup1Values(uint64_t entries, uint32_t dimensions)
{
    const auto fits = [&](uint64_t v) {
        uint64_t power = 1;
        for (uint32_t d = 0; d < dimensions; ++d) {
            power *= v;
            if (power > entries)
                return false;
        }
        return true;
    };
    if (entries == 0)
        return 0;
    uint64_t low = 1, high = entries;
    while (low < high) {
        const uint64_t mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

class cSetupReader {
public:
    cSetupReader(const uint8_t* packet, size_t size)
    {
        oggpack_readinit(&mBits, const_cast<uint8_t*>(packet), long(size));
    }
    // -1 once the packet has run out, and from then on.
    long Read(int bits)
    {
        if (mEnded)
            return -1;
        const long v = bits ? oggpack_read(&mBits, bits) : 0;
        if (v < 0)
            mEnded = true;
        return v;
    }
    bool Ended() const { return mEnded; }
    void Skip(uint64_t bits)
    {
        // Left over in the packet, so a crafted count cannot overflow.
        const uint64_t left = uint64_t(mBits.storage) * 8 - uint64_t(oggpack_bits(&mBits));
        if (bits > left)
            mEnded = true;
        else
            oggpack_adv(&mBits, long(bits));
    }

private:
    oggpack_buffer mBits;
    bool mEnded = false;
};

// What the decoder needs of a codebook.
struct cBookShape {
    long dimensions = 0;
    long usedEntries = 0;
    long lookup = 0;
};

// Reads one codebook; false when it cannot be read.
bool ReadBook(cSetupReader& r, cBookShape& book)
{
    if (r.Read(24) != long(kBookSync))
        return false;
    book.dimensions = r.Read(16);
    const long entries = r.Read(24);
    if (entries < 0)
        return false;
    book.usedEntries = entries;
    if (r.Read(1) == 1) { // ordered lengths: every entry has one
        r.Read(5);
        for (long i = 0; i < entries && !r.Ended();)
            i += r.Read(BitsFor(uint32_t(entries - i)));
    } else {
        const bool sparse = r.Read(1) == 1;
        if (sparse)
            book.usedEntries = 0;
        for (long i = 0; i < entries && !r.Ended(); ++i)
            if (!sparse || r.Read(1) == 1) {
                r.Read(5);
                if (sparse)
                    ++book.usedEntries;
            }
    }
    book.lookup = r.Read(4);
    if (book.lookup == 1 || book.lookup == 2) {
        r.Read(32);
        r.Read(32);
        const long valueBits = r.Read(4) + 1;
        r.Read(1);
        // libvorbis reads no values for a lookup-1 book of no dimensions.
        const uint64_t values = book.lookup == 2       ? uint64_t(entries) * uint64_t(book.dimensions)
                                : book.dimensions == 0 ? 0
                                                       : Lookup1Values(uint64_t(entries), uint32_t(book.dimensions));
        r.Skip(values * uint64_t(valueBits));
    } else if (book.lookup != 0) {
        return false;
    }
    return !r.Ended();
}

// A book a floor or a residue decodes with: one of no dimensions makes a
// type-0 residue divide by zero and the others spin through the packet, one
// whose entries are all unused can decode nothing.
bool IsEmptyBook(const std::vector<cBookShape>& books, long index)
{
    if (index < 0 || size_t(index) >= books.size())
        return false;
    return books[size_t(index)].dimensions == 0 || books[size_t(index)].usedEntries == 0;
}

} // namespace

bool IsUndecodableVorbisSetup(const uint8_t* packet, size_t size)
{
    if (size < 7 || packet[0] != 5 || std::memcmp(packet + 1, "vorbis", 6) != 0)
        return false;
    cSetupReader r(packet + 7, size - 7);
    std::vector<cBookShape> books(size_t(std::max(r.Read(8) + 1, 0L)));
    for (cBookShape& book : books) {
        if (!ReadBook(r, book))
            return false;
        // Values of no dimensions: libvorbis counts their lookup-1 values
        // without end when it sets the decoder up.
        if (book.lookup == 1 && book.dimensions == 0 && book.usedEntries > 0)
            return true;
    }
    const long times = r.Read(6) + 1;
    for (long t = 0; t < times; ++t)
        if (r.Read(16) != 0)
            return false;
    const long floors = r.Read(6) + 1;
    for (long f = 0; f < floors && !r.Ended(); ++f) {
        const long type = r.Read(16);
        if (type == 0) {
            r.Read(8);
            r.Read(16);
            r.Read(16);
            r.Read(6);
            r.Read(8);
            const long count = r.Read(4) + 1;
            for (long b = 0; b < count; ++b)
                if (IsEmptyBook(books, r.Read(8)))
                    return true;
        } else if (type == 1) {
            std::vector<long> classOf(size_t(std::max(r.Read(5), 0L)));
            long classes = 0;
            for (long& c : classOf)
                classes = std::max(classes, (c = r.Read(4)) + 1);
            std::vector<long> classDimensions(size_t(std::max(classes, 0L)));
            for (long& d : classDimensions) {
                d = r.Read(3) + 1;
                const long subclasses = r.Read(2);
                if (subclasses > 0 && IsEmptyBook(books, r.Read(8)))
                    return true;
                for (long s = 0; s < (1L << std::max(subclasses, 0L)); ++s)
                    if (IsEmptyBook(books, r.Read(8) - 1))
                        return true;
            }
            r.Read(2);
            const int rangeBits = int(r.Read(4));
            for (long c : classOf)
                if (c >= 0)
                    r.Skip(uint64_t(classDimensions[size_t(c)]) * uint64_t(std::max(rangeBits, 0)));
        } else {
            return false;
        }
    }
    const long residues = r.Read(6) + 1;
    for (long i = 0; i < residues && !r.Ended(); ++i) {
        const long type = r.Read(16);
        if (type < 0 || type > 2)
            return false;
        r.Read(24);
        r.Read(24);
        r.Read(24);
        std::vector<long> cascades(size_t(std::max(r.Read(6) + 1, 0L)));
        const long classBook = r.Read(8);
        if (IsEmptyBook(books, classBook))
            return true;
        for (long& cascade : cascades) {
            cascade = r.Read(3);
            if (r.Read(1) == 1)
                cascade |= r.Read(5) << 3;
        }
        for (long cascade : cascades)
            for (int stage = 0; stage < 8; ++stage)
                if (cascade >= 0 && (cascade >> stage) & 1)
                    if (IsEmptyBook(books, r.Read(8)))
                        return true;
    }
    return false;
}

namespace {

// The packet types of the identification, comment and setup headers.
constexpr uint8_t kHeaderTypes[3] = {1, 3, 5};

// libvorbis builds its codebooks only when decoding starts: one whose code
// lengths leave a gap or overfill fails there, so vorbisfile opens such a
// stream and fails at the first read.
bool CanStartDecoding(vorbis_info& info)
{
    // Zeroed: libvorbis clears the state after a failed start, and fails on
    // some headers before it has set any of it.
    vorbis_dsp_state dsp{};
    if (vorbis_synthesis_init(&dsp, &info) != 0)
        return false;
    vorbis_dsp_clear(&dsp);
    return true;
}

// One Vorbis stream until its three headers were read.
struct cPendingStream {
    ogg_stream_state stream;
    vorbis_info info;
    vorbis_comment comment;
    int headers = 0; // read so far, in order

    explicit cPendingStream(int serial)
    {
        ogg_stream_init(&stream, serial);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~cPendingStream()
    {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        ogg_stream_clear(&stream);
    }
    cPendingStream(const cPendingStream&) = delete;
    cPendingStream& operator=(const cPendingStream&) = delete;
};

} // namespace

VorbisHeaders CheckVorbisHeaders(cDataWindow& window)
{
    const int32_t start = window.GetPosition();
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::map<int, std::unique_ptr<cPendingStream>> pending;
    bool found = false;
    uint64_t taken = 0;
    VorbisHeaders verdict = VorbisHeaders::kDecodable;
    bool more = true;
    while (verdict == VorbisHeaders::kDecodable && more) {
        char* buffer = ogg_sync_buffer(&sync, 4096);
        const uint32_t got = buffer ? window.Read(buffer, 4096) : 0;
        taken += got;
        // A stream starts at once: vorbisfile too looks no further for one
        // (so a WAV file is not read whole here).
        more = got > 0 && (found || taken < kStartSearch);
        ogg_sync_wrote(&sync, long(got));
        ogg_page page;
        int paged = 0;
        // A damaged stretch (-1) is skipped; the pages after it still count.
        while (verdict == VorbisHeaders::kDecodable && (paged = ogg_sync_pageout(&sync, &page)) != 0) {
            if (paged < 0)
                continue;
            const int serial = ogg_page_serialno(&page);
            if (ogg_page_bos(&page)) {
                // Only streams that start with a Vorbis identification header.
                if (page.body_len < 7 || page.body[0] != 1 || std::memcmp(page.body + 1, "vorbis", 6) != 0 ||
                    pending.count(serial))
                    continue;
                pending[serial] = std::make_unique<cPendingStream>(serial);
                found = true;
            }
            auto it = pending.find(serial);
            if (it == pending.end())
                continue;
            cPendingStream& s = *it->second;
            ogg_stream_pagein(&s.stream, &page);
            ogg_packet packet;
            bool done = false;
            int out = 0;
            while (!done && (out = ogg_stream_packetout(&s.stream, &packet)) != 0) {
                // A hole (-1) among the headers, which vorbisfile refuses
                // too, or a header out of its place. Packet numbers count
                // the hole, so only the types tell which header came.
                if (out < 0 || packet.bytes < 1 || packet.packet[0] != kHeaderTypes[s.headers] ||
                    vorbis_synthesis_headerin(&s.info, &s.comment, &packet) != 0)
                    verdict = VorbisHeaders::kBroken;
                else if (++s.headers < 3)
                    continue;
                else if (IsUndecodableVorbisSetup(packet.packet, size_t(packet.bytes)))
                    verdict = VorbisHeaders::kUndecodable;
                else if (!CanStartDecoding(s.info))
                    verdict = VorbisHeaders::kBroken;
                done = true;
            }
            if (done)
                pending.erase(it);
        }
    }
    if (verdict == VorbisHeaders::kDecodable && (!found || !pending.empty()))
        verdict = VorbisHeaders::kBroken;
    pending.clear();
    ogg_sync_clear(&sync);
    window.Seek(start, cDataWindow::kBegin);
    return verdict;
}
