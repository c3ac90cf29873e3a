#include "sound/source/dsound/wav_writer.h"

#include <vector>

#include "basic/source/win32/data_stream.h"
#include "sound/source/dsound/wav_decoder.h"

namespace {

void PutU16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& b, uint32_t v)
{
    PutU16(b, static_cast<uint16_t>(v));
    PutU16(b, static_cast<uint16_t>(v >> 16));
}

} // namespace

bool WriteWav(cDataStream& out, const cSndFormat& format, const void* pcm, uint32_t bytes)
{
    const platform::PcmFormat& f = format.header;
    const bool plain = f.tag == platform::kPcmTag;
    const uint32_t fmtBytes = plain ? 16 : static_cast<uint32_t>(18 + format.extra.size());
    const uint64_t riffBytes = 4 + 8 + uint64_t(fmtBytes) + 8 + bytes + (bytes & 1);
    if (riffBytes > UINT32_MAX)
        return false;

    std::vector<uint8_t> head;
    PutU32(head, kRiffId);
    PutU32(head, static_cast<uint32_t>(riffBytes));
    PutU32(head, kWaveId);
    PutU32(head, kFmtId);
    PutU32(head, fmtBytes);
    PutU16(head, f.tag);
    PutU16(head, f.channels);
    PutU32(head, f.sampleRate);
    PutU32(head, f.byteRate);
    PutU16(head, f.blockAlign);
    PutU16(head, f.bitsPerSample);
    if (!plain) {
        PutU16(head, static_cast<uint16_t>(format.extra.size()));
        head.insert(head.end(), format.extra.begin(), format.extra.end());
    }
    PutU32(head, kDataId);
    PutU32(head, bytes);
    if (out.Write(head.data(), static_cast<uint32_t>(head.size())) != head.size())
        return false;
    if (bytes && out.Write(pcm, bytes) != bytes)
        return false;
    const uint8_t pad = 0;  // chunks are word-aligned in the file
    return (bytes & 1) == 0 || out.Write(&pad, 1) == 1;
}
