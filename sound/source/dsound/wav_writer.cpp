/*
 * Builds the header in memory, then sends header, samples and pad byte in that order and stops at
 * the first write that falls short.
 */
#include "sound/source/dsound/wav_writer.h"

#include "basic/source/byte_writer.h"
#include "basic/source/win32/data_stream.h"
#include "sound/source/dsound/wav_decoder.h"

bool WriteWav(cDataStream& out, const cSndFormat& format, const void* pcm, uint32_t bytes)
{
    const platform::PcmFormat& f = format.header;
    const bool plain = f.tag == platform::kPcmTag;
    const uint32_t fmtBytes = plain ? 16 : static_cast<uint32_t>(18 + format.extra.size());
    // Counts what follows the RIFF size field: 5 data bytes with the PCM tag give 4 + 8 + 16 + 8 +
    // 5 + 1 = 42. In 64 bits the sum cannot wrap before the check.
    const uint64_t riffBytes = 4 + 8 + uint64_t(fmtBytes) + 8 + bytes + (bytes & 1);
    if (riffBytes > UINT32_MAX)
        return false;

    cByteWriter head;
    head.U32(kRiffId).U32(static_cast<uint32_t>(riffBytes)).U32(kWaveId);
    head.U32(kFmtId).U32(fmtBytes);
    head.U16(f.tag).U16(f.channels).U32(f.sampleRate).U32(f.byteRate).U16(f.blockAlign).U16(f.bitsPerSample);
    if (!plain)
        head.U16(static_cast<uint16_t>(format.extra.size())).Raw(format.extra.data(), format.extra.size());
    // This size leaves out the pad byte, though the RIFF size counts it.
    head.U32(kDataId).U32(bytes);
    if (!head.WriteTo(out))
        return false;
    if (bytes && out.Write(pcm, bytes) != bytes)
        return false;
    const uint8_t pad = 0; // chunks are word-aligned in the file
    return (bytes & 1) == 0 || out.Write(&pad, 1) == 1;
}
