#include "sound/source/dsound/ogg_vorbis_decoder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "basic/source/win32/log.h"
#include "sound/source/dsound/ogg_page_walk.h"
#include "sound/source/dsound/vorbis_setup_check.h"

namespace {

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source)
{
    if (size == 0)
        return 0;
    auto* window = static_cast<cDataWindow*>(source);
    const uint64_t bytes = static_cast<uint64_t>(size) * std::min<size_t>(count, SIZE_MAX / size);
    return window->Read(buffer, bytes) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    const int origin = whence == 0 ? cDataWindow::kBegin : whence == 1 ? cDataWindow::kCurrent : cDataWindow::kEnd;
    // Never -1: the window is always seekable.
    return static_cast<cDataWindow*>(source)->Seek(offset, origin);
}

int CloseCallback(void*)
{
    return 0;
}

long TellCallback(void* source)
{
    return static_cast<cDataWindow*>(source)->GetPosition();
}

constexpr ov_callbacks kWindowCallbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};

// What a walk over the pages found missing.
struct cPageDamage {
    int holes = 0;
    int64_t firstHole = 0; // window position
    bool cut = false;
};

// The window's pages from its position to its end, as vorbisfile takes
// them: a stretch that is no page (a damaged one) or a skipped page number
// is a hole, after which the sound plays on; a stream without its last
// page was cut short.
cPageDamage WalkPages(cDataWindow window)
{
    cPageDamage damage;
    std::map<int, long> open; // serial: the page number due next, until the last page
    // A damaged page is skipped, then missed by number: one hole.
    bool inHole = false;
    const auto hole = [&](int64_t at) {
        if (!inHole && damage.holes++ == 0)
            damage.firstHole = at;
        inHole = true;
    };
    WalkOggPages(
        window,
        [&](const ogg_page& page, int64_t at) {
            const int serial = ogg_page_serialno(&page);
            const long number = ogg_page_pageno(&page);
            const auto it = open.find(serial);
            if (it != open.end() && number != it->second)
                hole(at);
            inHole = false;
            if (ogg_page_eos(&page))
                open.erase(serial);
            else
                open[serial] = number + 1;
        },
        [&](int64_t at) {
            // Bytes before the first page or after the last are no sound's.
            if (!open.empty())
                hole(at);
        });
    damage.cut = !open.empty();
    return damage;
}

} // namespace

int OpenOggVorbis(cDataWindow& window, OggVorbis_File& vf, const char* initial, long initialBytes)
{
    return ov_open_callbacks(&window, &vf, initial, initialBytes, kWindowCallbacks);
}

std::unique_ptr<cSndSource> cOggVorbisDecoder::Create(cDataWindow& window)
{
    // The headers first: vorbisfile leaks on broken ones, and takes some
    // whose first audio packet would kill the process.
    switch (CheckVorbisHeaders(window)) {
    case VorbisHeaders::kBroken: return nullptr;
    case VorbisHeaders::kUndecodable:
        CF_LOG_ERROR("Ogg Vorbis stream with a residue book of no dimensions, not played\n");
        return nullptr;
    case VorbisHeaders::kDecodable: break;
    }
    const int32_t start = window.GetPosition();
    OggVorbis_File probe{};
    const int opened = OpenOggVorbis(window, probe);
    window.Seek(start, cDataWindow::kBegin);
    if (opened != 0)
        return nullptr; // vorbisfile clears the file itself on failure
    ov_clear(&probe);
    std::unique_ptr<cOggVorbisDecoder> decoder(new cOggVorbisDecoder);
    if (!decoder->Open(window))
        return nullptr;
    return decoder;
}

bool cOggVorbisDecoder::Open(const cDataWindow& window)
{
    mWindow = window;
    if (OpenOggVorbis(mWindow, mFile) != 0)
        return false;
    mOpen = true;
    const vorbis_info* info = ov_info(&mFile, -1);
    if (!info || info->channels <= 0 || info->channels > 0xFFFF || info->rate <= 0)
        return false;
    platform::PcmFormat& f = mFormat.header;
    f.tag = platform::kPcmTag;
    f.channels = static_cast<uint16_t>(info->channels);
    f.sampleRate = static_cast<uint32_t>(info->rate);
    f.bitsPerSample = 16;
    f.blockAlign = static_cast<uint16_t>(f.channels * 2);
    f.byteRate = f.blockAlign * f.sampleRate;
    f.extraSize = sizeof(platform::PcmFormat);
    // A cut or damaged file plays what decodes; the log says what is not.
    const cPageDamage damage = WalkPages(window);
    const std::string hole = std::to_string(damage.firstHole);
    if (damage.holes == 1)
        mDamage = "a hole in the data at byte " + hole + " (a page damaged or missing)";
    else if (damage.holes > 1)
        mDamage = std::to_string(damage.holes) + " holes in the data, the first at byte " + hole +
                  " (pages damaged or missing)";
    if (damage.cut) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", GetDuration());
        mDamage += std::string(mDamage.empty() ? "" : "; ") + "the stream ends before its last page, at byte " +
                   std::to_string(window.GetSize()) + ": cut short, " +
                   (TotalFrames() > 0 ? "it plays its first " + std::string(seconds) + " seconds"
                                      : "before its first sound: it stays silent");
    }
    return true;
}

cOggVorbisDecoder::~cOggVorbisDecoder()
{
    if (mOpen)
        ov_clear(&mFile);
}

int64_t cOggVorbisDecoder::TotalFrames()
{
    return std::max<ogg_int64_t>(ov_pcm_total(&mFile, -1), 0);
}

uint32_t cOggVorbisDecoder::GetLength()
{
    return static_cast<uint32_t>(TotalFrames()) * mFormat.header.blockAlign;
}

float cOggVorbisDecoder::GetDuration()
{
    return static_cast<float>(std::max(ov_time_total(&mFile, -1), 0.0));
}

uint32_t cOggVorbisDecoder::Read(cSndCursor& cursor, void* buffer, uint32_t n)
{
    auto* out = static_cast<char*>(buffer);
    const int64_t total = TotalFrames();
    // The file is shared by every cursor of the resource. Seeking is costly,
    // so skip it when the last read left the file where this cursor is.
    const auto seekTo = [this](ogg_int64_t frame) {
        if (ov_pcm_tell(&mFile) != frame)
            ov_pcm_seek(&mFile, frame);
    };
    ogg_int64_t counted = static_cast<ogg_int64_t>(std::min<uint64_t>(cursor.position, static_cast<uint64_t>(total)));
    seekTo(counted);
    uint32_t done = 0;
    bool rewound = false;
    bool exhausted = false;
    const uint32_t frame = mFormat.header.blockAlign;
    // ov_read delivers whole frames only: a tail smaller than one stays empty.
    while (n - done >= frame) {
        int section = 0;
        const long got =
            ov_read(&mFile, out + done, static_cast<int>(std::min<uint32_t>(n - done, 1 << 20)), 0, 2, 1, &section);
        if (got > 0) {
            done += static_cast<uint32_t>(got);
            counted += got / frame;
            rewound = false;
            continue;
        }
        // A hole (a damaged or missing page) is passed over: what follows
        // it still plays.
        if (got == OV_HOLE)
            continue;
        // 0 is the end of the data; another error counts as no bytes.
        if (!cursor.loop || rewound) {
            exhausted = true;
            break;
        }
        Rewind(cursor);
        seekTo(0);
        counted = 0;
        rewound = true;
    }
    // A stream whose granule positions lie behind its samples leaves
    // vorbisfile's position before the start, and its time lookup then
    // reads before its table of links: the samples delivered tell instead.
    const ogg_int64_t told = ov_pcm_tell(&mFile);
    if (told >= 0) {
        cursor.position = static_cast<uint64_t>(told);
        cursor.time = static_cast<float>(ov_time_tell(&mFile));
    } else {
        cursor.position = static_cast<uint64_t>(counted);
        cursor.time = static_cast<float>(static_cast<double>(counted) / mFormat.header.sampleRate);
    }
    // A stream that stops short of its stated length still ends; a looping
    // one ends only when even its start yields nothing.
    cursor.end = cursor.loop ? (exhausted && rewound) : (exhausted || static_cast<int64_t>(cursor.position) == total);
    return done;
}
