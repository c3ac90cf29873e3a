/*
 * Everything here returns bytes or samples by value and keeps no state between calls. The WAV
 * helpers nest: WavFile lays the format chunk, an optional extra chunk and the data chunk end to
 * end, and Riff puts the outer header around them. Riff and FmtChunk also work alone, so a test
 * can build a broken file around one good part. For Ogg, samples such as those from Tone go
 * through EncodeOgg, which runs the whole encoder in memory.
 */
#pragma once
// Sound files built in code for the tests and the benchmark: RIFF layouts,
// tones, and Ogg Vorbis encoded with libvorbisenc.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

#include "platform/audio/pcm_format.h"
#include "tests/support/byte_writer.h"

namespace sound_test {

using ::ByteWriter;

// A plain PCM "fmt " chunk.
inline std::vector<uint8_t> FmtChunk(const platform::PcmFormat& f)
{
    ByteWriter w;
    w.Tag("fmt ")
        .U32(16)
        .U16(f.tag)
        .U16(f.channels)
        .U32(f.sampleRate)
        .U32(f.byteRate)
        .U16(f.blockAlign)
        .U16(f.bitsPerSample);
    return w.Data();
}

// "RIFF" size "WAVE" around the given chunks.
inline std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks)
{
    ByteWriter w;
    // The size counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself: 136
    // bytes of chunks give 140, in a file of 148.
    w.Tag("RIFF").U32(static_cast<uint32_t>(chunks.size() + 4)).Tag("WAVE");
    w.Raw(chunks.data(), chunks.size());
    return w.Data();
}

// A plain PCM WAV file; extraChunk (a whole chunk) goes between "fmt " and
// "data" when given.
inline std::vector<uint8_t> WavFile(const platform::PcmFormat& format, const std::vector<uint8_t>& pcm,
                                    const std::vector<uint8_t>& extraChunk = {})
{
    ByteWriter w;
    w.Append(FmtChunk(format)).Append(extraChunk);
    // This overload adds no pad byte, so odd-sized pcm gives an odd-sized file; the writer test
    // allows for that.
    w.Chunk("data", static_cast<uint32_t>(pcm.size()), pcm);
    return Riff(w.Data());
}

// Bytes 0, 1, 2, ... (mod 256).
inline std::vector<uint8_t> Ramp(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(i);
    return v;
}

// Interleaved 16-bit sine, the same on every channel.
inline std::vector<int16_t> Tone(uint32_t rate, uint16_t channels, double seconds, double hz, double amplitude = 12000)
{
    const size_t frames = static_cast<size_t>(std::lround(rate * seconds));
    std::vector<int16_t> out(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c)
            out[i * channels + c] = static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    return out;
}

inline std::vector<uint8_t> AsBytes(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> b(samples.size() * 2);
    // The copy keeps the host's byte order, which is the WAV order only on a little-endian
    // machine.
    std::memcpy(b.data(), samples.data(), b.size());
    return b;
}

// An Ogg Vorbis file of the interleaved samples (variable bit rate).
inline std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate,
                                      float quality = 0.4f)
{
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, static_cast<long>(rate), quality) != 0) {
        // The info is cleared even when the set-up fails; the caller then gets an empty vector.
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    ogg_page og;
    ogg_packet op;
    auto put = [&](const ogg_page& page) {
        // A page only points into the stream's own memory, so its bytes are copied before the next
        // call on the stream.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    // Flushing forces out a page that is not full, so the three header packets end on their own
    // page and audio starts on a fresh one, as Vorbis requires.
    while (ogg_stream_flush(&os, &og) != 0)
        put(og);

    const size_t frames = samples.size() / channels;
    size_t at = 0;
    bool eos = false;
    bool ended = false;
    // 10000 frames go in as 4096, 4096 and 1808; the next turn has n == 0 and marks the end. The
    // loop then stops at the page flagged as last, or through ended if no such page came.
    while (!eos) {
        const size_t n = std::min<size_t>(4096, frames - at);
        if (n == 0) {
            if (ended)
                break;
            vorbis_analysis_wrote(&vd, 0);
            ended = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (uint16_t c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(at + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        // One write may complete several blocks or none, so each stage is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    put(og);
                    if (ogg_page_eos(&og))
                        eos = true;
                }
            }
        }
    }
    // The order matters: the block refers to the dsp state and that to the info, so the info goes
    // last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace sound_test
