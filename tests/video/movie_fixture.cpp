/*
 * Synthetic pictures and a sine tone are encoded with libtheora and libvorbis into one Ogg byte
 * vector, and such a vector can be searched and damaged. EncodeMovie writes the identification
 * page of each wanted track, then the remaining headers, then the whole picture and last the whole
 * sound; the two are not interleaved. Packets go into one ogg_stream_state per track, and Flush,
 * Pages and AppendPage turn them into bytes. FindPacket gives an offset that DamageSealed can use
 * to alter a byte while keeping the page checksum valid.
 */
#include "tests/video/movie_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

namespace video_test {
namespace {

// The page only points into buffers owned by libogg, which later calls on the stream may reuse, so
// header and body are copied at once.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Flushing forces out partly filled pages too, so the stream holds no packet afterwards. That
// matters after the headers, because the first data packet has to begin on a new page.
void Flush(std::vector<uint8_t>& out, ogg_stream_state& os)
{
    ogg_page page;
    while (ogg_stream_flush(&os, &page) > 0)
        AppendPage(out, page);
}

// Small pages, as muxers write them, so the sound's time is known often.
void Pages(std::vector<uint8_t>& out, ogg_stream_state& os)
{
    // A page comes out once about 1024 bytes are waiting. The rest stays in the stream until more
    // packets or the final Flush.
    ogg_page page;
    while (ogg_stream_pageout_fill(&os, &page, 1024) > 0)
        AppendPage(out, page);
}

// Rings and stripes drifting across the frame, with some grain.
void DetailedPlanes(const MovieParams& params, int f, std::vector<uint8_t>& y, std::vector<uint8_t>& u,
                    std::vector<uint8_t>& v)
{
    // The seed depends only on the frame number, so the grain differs between frames but is the
    // same on each run. The unsigned arithmetic wraps by design.
    uint32_t seed = 0x9e3779b9u * static_cast<uint32_t>(f + 1);
    for (int row = 0; row < params.height; ++row) {
        for (int col = 0; col < params.width; ++col) {
            seed = seed * 1664525u + 1013904223u;
            // The centre of the rings moves 3 pixels right and 2 up per frame: in a 32 x 32
            // picture it is at (16, 16) for frame 0 and (22, 12) for frame 2.
            const double dx = col - params.width / 2 - 3 * f, dy = row - params.height / 2 + 2 * f;
            const double ring = std::sin(std::sqrt(dx * dx + dy * dy) * 0.15);
            const double stripe = std::sin((col + 4 * f) * 0.07) * std::cos((row - 3 * f) * 0.05);
            // The top three bits of the seed give 0 to 7, so the grain is -4 to 3. The waves can
            // reach 128 + 110 = 238, so the sum is clamped to the video range of 16 to 235.
            const int value = 128 + static_cast<int>(70 * ring + 40 * stripe) + static_cast<int>(seed >> 29) - 4;
            y[static_cast<size_t>(row) * params.width + col] = static_cast<uint8_t>(std::clamp(value, 16, 235));
        }
    }
    // Chroma has half the size in both directions (4:2:0), and the caller's planes must hold cw x
    // ch bytes.
    const int cw = params.width / 2, ch = params.height / 2;
    for (int row = 0; row < ch; ++row) {
        for (int col = 0; col < cw; ++col) {
            const size_t i = static_cast<size_t>(row) * cw + col;
            u[i] = static_cast<uint8_t>(128 + 60 * std::sin((col + f) * 0.05));
            v[i] = static_cast<uint8_t>(128 + 60 * std::cos((row - f) * 0.04));
        }
    }
}

} // namespace

std::vector<uint8_t> EncodeMovie(const MovieParams& params)
{
    std::vector<uint8_t> out;
    ogg_stream_state to{}, vo{};
    th_enc_ctx* enc = nullptr;
    // These four are set up only when their track is encoded, so each later use and each clear has
    // to stay behind the same condition.
    th_info ti;
    th_comment tc;
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd{};
    vorbis_block vb{};
    const bool sound = params.channels > 0;
    ogg_packet op;

    if (params.video) {
        // The serial number tells the tracks apart in the file, so it must differ from the 2 given
        // to the sound.
        ogg_stream_init(&to, 1);
        th_info_init(&ti);
        ti.frame_width = params.width;
        ti.frame_height = params.height;
        ti.pic_width = params.width;
        ti.pic_height = params.height;
        ti.fps_numerator = params.fps;
        ti.fps_denominator = 1;
        ti.pixel_fmt = TH_PF_420;
        ti.quality = 48;
        // The low 6 bits of a granule position count the frames since the last key frame, which
        // keeps key frames at most 64 apart.
        ti.keyframe_granule_shift = 6;
        enc = th_encode_alloc(&ti);
        th_comment_init(&tc);
        bool first = true;
        while (th_encode_flushheader(enc, &tc, &op) > 0) {
            ogg_stream_packetin(&to, &op);
            // Ogg wants the identification header alone on its track's first page, so that page is
            // flushed before the next header goes in.
            if (first) {
                ogg_page page;
                ogg_stream_flush(&to, &page);
                AppendPage(out, page);
                first = false;
            }
        }
    }
    if (sound) {
        ogg_stream_init(&vo, 2);
        vorbis_info_init(&vi);
        vorbis_encode_init_vbr(&vi, params.channels, params.rate, 0.3f);
        vorbis_comment_init(&vc);
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
        ogg_packet h0, h1, h2;
        vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
        ogg_stream_packetin(&vo, &h0);
        ogg_page page;
        ogg_stream_flush(&vo, &page);
        AppendPage(out, page);
        // The other two headers wait in the stream, because the first pages of all tracks must
        // come before any further page.
        ogg_stream_packetin(&vo, &h1);
        ogg_stream_packetin(&vo, &h2);
    }
    if (params.video)
        Flush(out, to);
    if (sound)
        Flush(out, vo);

    if (params.video) {
        const int cw = params.width / 2, ch = params.height / 2;
        std::vector<uint8_t> y(params.width * params.height), u(cw * ch), v(cw * ch);
        for (int f = 0; f < params.frames; ++f) {
            if (params.detailed) {
                DetailedPlanes(params, f, y, u, v);
            } else {
                // The luma wraps at 256: starting at 16 with a step of 40, frame 6 would be 256
                // and becomes 0.
                std::memset(y.data(), (params.luma + f * params.lumaStep) & 255, y.size());
                std::memset(u.data(), params.u, u.size());
                std::memset(v.data(), params.v, v.size());
            }
            th_ycbcr_buffer buf;
            buf[0] = {params.width, params.height, params.width, y.data()};
            buf[1] = {cw, ch, cw, u.data()};
            buf[2] = {cw, ch, cw, v.data()};
            th_encode_ycbcr_in(enc, buf);
            // The last frame is flagged so that its packet carries the end-of-stream mark.
            while (th_encode_packetout(enc, f == params.frames - 1, &op) > 0)
                ogg_stream_packetin(&to, &op);
        }
        Flush(out, to);
    }
    if (sound) {
        const long total = static_cast<long>(params.seconds * params.rate);
        long done = 0;
        while (done < total) {
            // Half a second at 22050 Hz is 11025 samples: ten blocks of 1024 and one of 785.
            const int n = static_cast<int>(std::min<long>(1024, total - done));
            float** buffer = vorbis_analysis_buffer(&vd, n);
            // The phase comes from the sample's place in the whole track, so the sine has no jump
            // between blocks. All channels get the same signal.
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < params.channels; ++c)
                    buffer[c][i] = 0.5f * static_cast<float>(std::sin((done + i) * 440.0 * 6.2831853 / params.rate));
            vorbis_analysis_wrote(&vd, n);
            done += n;
            while (vorbis_analysis_blockout(&vd, &vb) == 1) {
                vorbis_analysis(&vb, nullptr);
                vorbis_bitrate_addblock(&vb);
                while (vorbis_bitrate_flushpacket(&vd, &op))
                    ogg_stream_packetin(&vo, &op);
            }
            Pages(out, vo);
        }
        // Writing zero samples tells libvorbis that the sound is over. The loop after it collects
        // the blocks still held back; without them the tail and the end-of-stream mark would be
        // missing.
        vorbis_analysis_wrote(&vd, 0);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op))
                ogg_stream_packetin(&vo, &op);
        }
        Flush(out, vo);
        // The block and the analysis state refer to the vorbis_info, so that is cleared after
        // them.
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
        ogg_stream_clear(&vo);
    }
    if (params.video) {
        th_encode_free(enc);
        th_comment_clear(&tc);
        th_info_clear(&ti);
        ogg_stream_clear(&to);
    }
    return out;
}

// Zero can stand for not found, because a movie begins with a page header and no packet starts
// there.
size_t FindPacket(const std::vector<uint8_t>& movie, const std::string& start)
{
    const auto found = std::search(movie.begin(), movie.end(), start.begin(), start.end());
    return found == movie.end() ? 0 : size_t(found - movie.begin());
}

void DamageSealed(std::vector<uint8_t>& movie, size_t at, uint8_t bits)
{
    movie[at] ^= bits;
    const std::string capture = "OggS";
    size_t page = at;
    while (page > 0 && !std::equal(capture.begin(), capture.end(), movie.begin() + long(page)))
        --page;
    // The page header: 27 bytes, then one lacing value per segment.
    const size_t headerSize = 27 + movie[page + 26];
    size_t bodySize = 0;
    for (size_t i = 0; i < movie[page + 26]; ++i)
        bodySize += movie[page + 27 + i];
    // The page points into the movie itself, so the new checksum is written in place.
    ogg_page sealed{movie.data() + page, long(headerSize), movie.data() + page + headerSize, long(bodySize)};
    ogg_page_checksum_set(&sealed);
}

} // namespace video_test
