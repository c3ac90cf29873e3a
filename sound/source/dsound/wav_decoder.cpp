#include "sound/source/dsound/wav_decoder.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "basic/source/byte_reader.h"

namespace {

// Up to n bytes from the window's position in a reader that ends where the
// window did.
cByteReader ReadWindow(cDataWindow& window, uint8_t* buffer, uint32_t n)
{
    return cByteReader(buffer, window.Read(buffer, n));
}

} // namespace

bool FindWavChunk(cDataWindow& window, cWavChunk& chunk, const cWavChunk* parent, uint32_t id)
{
    window.Seek(parent ? parent->dataStart : 0, cDataWindow::kBegin);
    for (;;) {
        const int32_t start = window.GetPosition();
        uint8_t head[12];
        cByteReader r = ReadWindow(window, head, sizeof head);
        chunk.id = r.U32();
        chunk.size = r.U32();
        if (!r.Ok())
            return false;
        chunk.dataStart = start + 8;
        chunk.form = r.U32(); // may be short, then 0: a tiny last chunk
        if (chunk.id == id)
            return true;
        // 64-bit, so a huge size cannot wrap round to an earlier position:
        // every step moves forward by at least the 8 header bytes.
        const uint64_t next = static_cast<uint64_t>(chunk.dataStart) + chunk.size;
        if (next >= static_cast<uint64_t>(window.GetSize()))
            return false;
        window.Seek(static_cast<int64_t>(next), cDataWindow::kBegin);
    }
}

bool ReadWavHeader(cDataWindow& window, cWavChunk& riff, cSndFormat& format)
{
    window.Seek(0, cDataWindow::kBegin);
    riff = cWavChunk{};
    uint8_t head[12];
    cByteReader r = ReadWindow(window, head, sizeof head);
    riff.id = r.U32();
    riff.size = r.U32();
    riff.form = r.U32();
    if (!r.Ok() || riff.id != kRiffId || riff.form != kWaveId)
        return false;
    riff.dataStart = window.GetPosition();

    cWavChunk fmt;
    if (!FindWavChunk(window, fmt, &riff, kFmtId) || fmt.size < 16)
        return false;
    window.Seek(fmt.dataStart, cDataWindow::kBegin);
    uint8_t bytes[18];
    cByteReader f = ReadWindow(window, bytes, 16);
    format.header.tag = f.U16();
    format.header.channels = f.U16();
    format.header.sampleRate = f.U32();
    format.header.byteRate = f.U32();
    format.header.blockAlign = f.U16();
    format.header.bitsPerSample = f.U16();
    if (!f.Ok())
        return false;
    format.extra.clear();
    if (format.header.tag != platform::kPcmTag) {
        cByteReader cb = ReadWindow(window, bytes + 16, 2);
        const uint16_t extra = cb.U16();
        if (!cb.Ok() || extra > 0xFFFF - sizeof(platform::PcmFormat))
            return false;
        format.extra.resize(extra);
        if (window.Read(format.extra.data(), extra) != extra)
            return false;
    }
    // The size field holds the whole record's size: 18 for PCM, not 0.
    format.header.extraSize = static_cast<uint16_t>(sizeof(platform::PcmFormat) + format.extra.size());
    return true;
}

std::unique_ptr<cSndSource> cWavDecoder::Create(cDataWindow& window)
{
    const int32_t start = window.GetPosition();
    cWavChunk riff;
    cSndFormat format;
    const bool accepted = ReadWavHeader(window, riff, format);
    window.Seek(start, cDataWindow::kBegin);
    if (!accepted)
        return nullptr;
    std::unique_ptr<cWavDecoder> decoder(new cWavDecoder);
    if (!decoder->Open(window))
        return nullptr;
    return decoder;
}

bool cWavDecoder::Open(const cDataWindow& window)
{
    mWindow = window;
    cWavChunk riff;
    if (!ReadWavHeader(mWindow, riff, mFormat))
        return false;
    // Without a "data" chunk there is nothing to play; refuse the file.
    cWavChunk data;
    if (!FindWavChunk(mWindow, data, &riff, kDataId) || data.size < 4)
        return false;
    // The walker has read 4 bytes past the size as a form type, and the PCM
    // is taken from there: the first 4 bytes of the chunk are not played.
    mDataStart = data.dataStart + 4;
    // A file cut short plays what is there; the sizes say what is missing.
    const uint64_t there = static_cast<uint64_t>(mWindow.GetSize());
    const uint64_t dataEnd = static_cast<uint64_t>(data.dataStart) + data.size;
    const uint64_t riffEnd = static_cast<uint64_t>(riff.size) + 8;
    if (dataEnd > there)
        mDamage = "its data chunk says " + std::to_string(data.size) + " bytes, the file holds " +
                  std::to_string(there - static_cast<uint64_t>(data.dataStart)) + ": cut short, it plays those";
    else if (riffEnd > there)
        mDamage = "its RIFF header says " + std::to_string(riffEnd) + " bytes, the file holds " + std::to_string(there);
    mWindow.Cut(static_cast<int64_t>(mDataStart) + (data.size - 4));
    return true;
}

uint32_t cWavDecoder::GetLength()
{
    return static_cast<uint32_t>(std::max(0, mWindow.GetSize() - mDataStart));
}

float cWavDecoder::GetDuration()
{
    const double perSecond = double(mFormat.header.blockAlign) * mFormat.header.sampleRate;
    return perSecond > 0 ? static_cast<float>(GetLength() / perSecond) : 0.0f;
}

uint32_t cWavDecoder::Read(cSndCursor& cursor, void* buffer, uint32_t n)
{
    auto* out = static_cast<uint8_t*>(buffer);
    const uint64_t length = GetLength();
    mWindow.Seek(mDataStart + static_cast<int64_t>(std::min(cursor.position, length)), cDataWindow::kBegin);
    uint32_t done = 0;
    bool rewound = false;
    bool empty = false;
    while (done < n) {
        const uint32_t got = mWindow.Read(out + done, n - done);
        done += got;
        if (got > 0)
            rewound = false;
        if (done == n || !cursor.loop)
            break;
        if (rewound) {
            // Nothing even from the start: there is no data to loop over.
            empty = true;
            break;
        }
        Rewind(cursor);
        mWindow.Seek(mDataStart, cDataWindow::kBegin);
        rewound = true;
    }
    cursor.position = static_cast<uint64_t>(std::max(0, mWindow.GetPosition() - mDataStart));
    cursor.end = empty || (!cursor.loop && (mWindow.AtEnd() || done < n));
    return done;
}
