// "cftool movie": an Ogg Theora movie with a Vorbis sound track from one
// picture, for the sample content's movies.
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "graphics/source/directx/picture_problem.h"
#include "platform/d3dx/image_file.h"
#include "tools/cftool/command.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace cftool {
namespace {

// RunMovie turns away seconds of 0 or less or above 600, and an fps outside 1 to 60, so Encode can
// divide by fps.
struct Options {
    float seconds = 4.0f;
    int fps = 10;
    float tone = 220.0f; // the sound: a soft chord on this root, in Hz
};

// Gathers the pages of both streams in one byte vector. The order of the calls is the order of the
// pages in the file, so Encode decides the interleaving by when it calls.
class cOggWriter {
public:
    void Page(const ogg_page& page)
    {
        // Copied at once, because libogg's page points into the stream's own buffers, which later
        // calls reuse.
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }
    // Forces out what is waiting even if it fills no page; used for the headers and at the end.
    void Flush(ogg_stream_state& stream)
    {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) > 0)
            Page(page);
    }
    // Takes only the pages libogg holds to be complete, so that small packets go on sharing a
    // page.
    void Ready(ogg_stream_state& stream)
    {
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) > 0)
            Page(page);
    }
    std::vector<uint8_t> bytes;
};

// The picture's brightness over the movie: in over the first second, out
// over the last, and a slow drift to the right so that it moves.
void FrameYuv(const platform::DecodedImage& image, int frame, int frames, int fps, std::vector<uint8_t>& y,
              std::vector<uint8_t>& u, std::vector<uint8_t>& v)
{
    const int w = int(image.width()), h = int(image.height());
    const float t = float(frame) / float(fps), total = float(frames) / float(fps);
    // For 4 s at 10 fps, frame 5 lies at 0.5 s and gets half the light, frame 20 the whole, frame
    // 39 about a tenth. A movie shorter than 2 s does not reach full light.
    const float light = std::clamp(std::min(t, total - t), 0.0f, 1.0f);
    // Two pixels a frame, starting over after an eighth of the width: at 320 wide the shift runs
    // from 0 to 38 and is 0 again at frame 20.
    const int shift = frame * 2 % std::max(1, w / 8);
    const std::vector<uint8_t>& p = image.levels[0].bytes;
    const uint32_t pitch = image.levels[0].pitch;
    auto rgb = [&](int x, int row, float* r, float* g, float* b) {
        // The sixteenth centres the drift: at 320 wide the source column lies between 20 to the
        // right of x and 18 to its left. Past the border the edge column is repeated.
        const int sx = std::clamp(x - shift + w / 16, 0, w - 1);
        // A8R8G8B8 lies in memory as blue, green, red, alpha; RunMovie lets no other format
        // through.
        const uint8_t* px = &p[size_t(row) * pitch + size_t(sx) * 4];
        *b = px[0] * light, *g = px[1] * light, *r = px[2] * light;
    };
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            float r, g, b;
            rgb(x, row, &r, &g, &b);
            // Black gives 16 and white 235, the limited range of video luma.
            y[size_t(row) * w + x] = uint8_t(std::clamp(16.0f + 0.257f * r + 0.504f * g + 0.098f * b, 0.0f, 255.0f));
        }
    for (int row = 0; row < h / 2; ++row)
        for (int x = 0; x < w / 2; ++x) {
            float r, g, b;
            // One colour sample for each block of 2 by 2 pixels, taken from its top left pixel
            // without averaging. Grey gives 128 in both planes.
            rgb(x * 2, row * 2, &r, &g, &b);
            u[size_t(row) * (w / 2) + x] =
                uint8_t(std::clamp(128.0f - 0.148f * r - 0.291f * g + 0.439f * b, 0.0f, 255.0f));
            v[size_t(row) * (w / 2) + x] =
                uint8_t(std::clamp(128.0f + 0.439f * r - 0.368f * g - 0.071f * b, 0.0f, 255.0f));
        }
}

bool Encode(const platform::DecodedImage& image, const Options& options, std::vector<uint8_t>* out)
{
    const int w = int(image.width()), h = int(image.height());
    // 4 s at 10 fps make 40 frames; a time that rounds to none still gets one.
    const int frames = std::max(1, int(std::lround(options.seconds * float(options.fps))));
    const int rate = 22050;
    cOggWriter ogg;

    th_info ti;
    th_info_init(&ti);
    // Theora wants the coded frame in multiples of 16. RunMovie has checked that, so frame and
    // visible picture can be the same size.
    ti.frame_width = ti.pic_width = uint32_t(w);
    ti.frame_height = ti.pic_height = uint32_t(h);
    ti.fps_numerator = uint32_t(options.fps);
    ti.fps_denominator = 1;
    ti.pixel_fmt = TH_PF_420;
    ti.quality = 40;
    ti.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&ti);
    th_info_clear(&ti);
    if (!enc)
        return false;
    th_comment tc;
    th_comment_init(&tc);
    ogg_stream_state video{}, sound{};
    // The serial numbers must differ: they tell a reader which stream a page belongs to.
    ogg_stream_init(&video, 1);
    ogg_stream_init(&sound, 2);
    ogg_packet op;
    // Each stream's first header alone on the first pages, as players expect.
    if (th_encode_flushheader(enc, &tc, &op) > 0) {
        ogg_stream_packetin(&video, &op);
        ogg.Flush(video);
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 1, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&sound, &h0);
    ogg.Flush(sound);
    // Goes on where the first call stopped: the remaining Theora headers come out one by one until
    // the call returns 0.
    while (th_encode_flushheader(enc, &tc, &op) > 0)
        ogg_stream_packetin(&video, &op);
    ogg_stream_packetin(&sound, &h1);
    ogg_stream_packetin(&sound, &h2);
    // Flushed so that the first frame and the first sound packet begin on pages of their own, as
    // both formats require.
    ogg.Flush(video);
    ogg.Flush(sound);

    // Moves each finished block through analysis and the bitrate manager into the sound stream. It
    // must run after every vorbis_analysis_wrote, the closing one included, or packets stay behind
    // in the encoder.
    auto drainSound = [&]() {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op))
                ogg_stream_packetin(&sound, &op);
        }
    };
    std::vector<uint8_t> y(size_t(w) * h), u(size_t(w / 2) * (h / 2)), v(u.size());
    long samples = 0;
    // Root, major third and fifth: a tone of 220 gives 220, 275 and 330 Hz.
    const double ratios[3] = {1.0, 1.25, 1.5};
    for (int f = 0; f < frames; ++f) {
        FrameYuv(image, f, frames, options.fps, y, u, v);
        th_ycbcr_buffer buffer;
        buffer[0] = {w, h, w, y.data()};
        buffer[1] = {w / 2, h / 2, w / 2, u.data()};
        buffer[2] = {w / 2, h / 2, w / 2, v.data()};
        th_encode_ycbcr_in(enc, buffer);
        // The flag on the last frame makes the encoder mark its packet as the end of the stream.
        while (th_encode_packetout(enc, f == frames - 1, &op) > 0)
            ogg_stream_packetin(&video, &op);
        // The sound of this frame's time, so the pages interleave.
        const long until = long(double(f + 1) * rate / options.fps);
        // Counted from the movie's start, so rounding does not add up: at 24 fps the first frame
        // gets 918 samples and the second 919.
        const int n = int(until - samples);
        float** channel = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i) {
            const double t = double(samples + i) / rate;
            // Fades in over the first half second and out over the last.
            const double envelope = std::min({1.0, t * 2.0, (double(options.seconds) - t) * 2.0});
            double s = 0;
            for (double ratio : ratios)
                s += std::sin(t * options.tone * ratio * 6.283185307);
            // The three sines together stay within 0.45 of full scale. When the frame count was
            // rounded up, the last samples lie past the asked time and the envelope is negative;
            // the max makes them silent.
            channel[0][i] = float(0.15 * std::max(0.0, envelope) * s);
        }
        samples = until;
        vorbis_analysis_wrote(&vd, n);
        drainSound();
        ogg.Ready(video);
        ogg.Ready(sound);
    }
    // Zero samples tell Vorbis that the input has ended, which releases the last blocks.
    vorbis_analysis_wrote(&vd, 0);
    drainSound();
    ogg.Flush(video);
    ogg.Flush(sound);

    // The block refers to the dsp state and that to the info, so they are cleared in this order.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    th_comment_clear(&tc);
    th_encode_free(enc);
    ogg_stream_clear(&video);
    ogg_stream_clear(&sound);
    *out = std::move(ogg.bytes);
    return true;
}

int RunMovie(int argc, char** argv)
{
    Options options;
    std::vector<const char*> files;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--seconds" || word == "--fps" || word == "--tone") && i + 1 < argc) {
            // Text that is no number reads as 0, which the range test below rejects for seconds
            // and fps. A fraction in --fps is cut off: 29.97 becomes 29.
            const float value = std::strtof(argv[++i], nullptr);
            if (word == "--seconds")
                options.seconds = value;
            else if (word == "--fps")
                options.fps = int(value);
            else
                options.tone = value;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.size() != 2 || options.seconds <= 0 || options.seconds > 600 || options.fps < 1 || options.fps > 60) {
        std::fprintf(stderr, "usage: cftool movie PICTURE.png OUT.ogv [--seconds 4] [--fps 10] [--tone 220]\n");
        return 2;
    }
    cMemoryStream bytes;
    platform::DecodedImage image;
    if (!ReadFileToStream(files[0], nullptr, bytes)) {
        std::fprintf(stderr, "cftool movie: cannot open '%s'\n", files[0]);
        return 1;
    }
    if (!platform::DecodeImageFile(bytes.GetData(), bytes.GetSize(), &image) ||
        image.format != platform::Format::kA8R8G8B8) {
        const std::string problem = PictureProblem(bytes.GetData(), bytes.GetSize());
        std::fprintf(stderr, "cftool movie: '%s' is no picture this tool reads%s%s\n", files[0],
                     problem.empty() ? "" : ": ", problem.c_str());
        return 1;
    }
    if (image.width() % 16 != 0 || image.height() % 16 != 0) {
        std::fprintf(stderr, "cftool movie: '%s': width and height must be multiples of 16\n", files[0]);
        return 1;
    }
    std::vector<uint8_t> movie;
    cMemoryStream stream;
    // The comma expression counts as false, so after the copy the chain goes on to the save; a
    // failed Encode skips both.
    if (!Encode(image, options, &movie) || (stream.Write(movie.data(), uint32_t(movie.size())), false) ||
        !WriteStreamToFile(files[1], nullptr, stream)) {
        std::fprintf(stderr, "cftool movie: cannot write '%s'\n", files[1]);
        return 1;
    }
    std::printf("%s: %ux%u, %.1f s\n", files[1], image.width(), image.height(), double(options.seconds));
    return 0;
}

const Registrar g_movie{
    {"movie", "PICTURE.png OUT.ogv [--seconds S]", "writes a Theora movie with sound from a picture", &RunMovie}};

} // namespace
} // namespace cftool
