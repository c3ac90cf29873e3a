#include "sound/source/dsound/wav_decoder.h"

#include <algorithm>
#include <cstring>

namespace {

bool ReadU32(cDataWindow& window, uint32_t& value)
{
    uint8_t b[4];
    if (window.Read(b, 4) != 4)
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

uint16_t U16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32At(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

} // namespace

bool FindWavChunk(cDataWindow& window, cWavChunk& chunk, const cWavChunk* parent, uint32_t id)
{
    window.Seek(parent ? parent->dataStart : 0, cDataWindow::kBegin);
    for (;;) {
        if (!ReadU32(window, chunk.id) || !ReadU32(window, chunk.size))
            return false;
        chunk.dataStart = window.GetPosition();
        chunk.form = 0;
        ReadU32(window, chunk.form);  // may be short: a tiny last chunk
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
    if (!ReadU32(window, riff.id) || !ReadU32(window, riff.size) || !ReadU32(window, riff.form))
        return false;
    if (riff.id != kRiffId || riff.form != kWaveId)
        return false;
    riff.dataStart = window.GetPosition();

    cWavChunk fmt;
    if (!FindWavChunk(window, fmt, &riff, kFmtId) || fmt.size < 16)
        return false;
    window.Seek(fmt.dataStart, cDataWindow::kBegin);
    uint8_t pcm[16];
    if (window.Read(pcm, sizeof pcm) != sizeof pcm)
        return false;
    format.header.tag = U16At(pcm);
    format.header.channels = U16At(pcm + 2);
    format.header.sampleRate = U32At(pcm + 4);
    format.header.byteRate = U32At(pcm + 8);
    format.header.blockAlign = U16At(pcm + 12);
    format.header.bitsPerSample = U16At(pcm + 14);
    format.extra.clear();
    if (format.header.tag != platform::kPcmTag) {
        uint8_t cb[2];
        if (window.Read(cb, 2) != 2)
            return false;
        const uint16_t extra = U16At(cb);
        if (extra > 0xFFFF - sizeof(platform::PcmFormat))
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
    m_window = window;
    cWavChunk riff;
    if (!ReadWavHeader(m_window, riff, m_format))
        return false;
    // Without a "data" chunk there is nothing to play; refuse the file.
    cWavChunk data;
    if (!FindWavChunk(m_window, data, &riff, kDataId) || data.size < 4)
        return false;
    // The walker has read 4 bytes past the size as a form type, and the PCM
    // is taken from there: the first 4 bytes of the chunk are not played.
    m_dataStart = data.dataStart + 4;
    m_window.Cut(static_cast<int64_t>(m_dataStart) + (data.size - 4));
    return true;
}

uint32_t cWavDecoder::GetLength()
{
    return static_cast<uint32_t>(std::max(0, m_window.GetSize() - m_dataStart));
}

float cWavDecoder::GetDuration()
{
    const double perSecond = double(m_format.header.blockAlign) * m_format.header.sampleRate;
    return perSecond > 0 ? static_cast<float>(GetLength() / perSecond) : 0.0f;
}

uint32_t cWavDecoder::Read(cSndCursor& cursor, void* buffer, uint32_t n)
{
    auto* out = static_cast<uint8_t*>(buffer);
    const uint64_t length = GetLength();
    m_window.Seek(m_dataStart + static_cast<int64_t>(std::min(cursor.position, length)), cDataWindow::kBegin);
    uint32_t done = 0;
    bool rewound = false;
    bool empty = false;
    while (done < n) {
        const uint32_t got = m_window.Read(out + done, n - done);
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
        m_window.Seek(m_dataStart, cDataWindow::kBegin);
        rewound = true;
    }
    cursor.position = static_cast<uint64_t>(std::max(0, m_window.GetPosition() - m_dataStart));
    cursor.end = empty || (!cursor.loop && (m_window.AtEnd() || done < n));
    return done;
}
