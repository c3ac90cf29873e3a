// Playing a 640x480 Theora movie with sound through the engine's track: the
// demuxer over a locked data window, the decode, and each frame converted
// into the frame texture's BGRA texels. Beside it libtheora alone decodes
// the same packets (same post-processing level) into its Y'CbCr planes and
// converts nothing. "ratio" is libtheora's time over ours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include "basic/source/critical_section.h"
#include "basic/source/win32/memory_stream.h"
#include "sound/source/dsound/data_window.h"
#include "tests/video/movie_fixture.h"
#include "video/source/ogv_decoder.h"
#include "video/source/video_frame.h"

namespace {

// The movie is encoded once per process, and each iteration plays it through the engine and then
// through libtheora, timing the two passes apart. The engine pass has to come first because it
// reports the post-processing level that the libtheora pass sets on its own decoder. Both passes
// build and free their decoders inside the timed span, so header parsing and set-up count on both
// sides. The engine's span becomes the iteration time, while the libtheora span shows only in the
// counters.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 25;
constexpr int kFrames = 100;

const std::vector<uint8_t>& Movie()
{
    // Encoded on the first call and kept until the process ends. BM_MovieDecode makes that call
    // before its loop, so encoding stays out of the timings.
    static const std::vector<uint8_t> bytes = [] {
        video_test::MovieParams params;
        params.width = kWidth;
        params.height = kHeight;
        params.fps = kFps;
        params.frames = kFrames;
        params.detailed = true;
        params.channels = 2;
        params.rate = 44100;
        // Gives the sound the length of the picture: 100 frames at 25 per second is 4.0 s. The
        // cast keeps the fraction should the two constants stop dividing evenly.
        params.seconds = double(kFrames) / kFps;
        return video_test::EncodeMovie(params);
    }();
    return bytes;
}

struct EngineRun {
    int frames = 0;
    int ppLevel = 0;
};

// Builds a new window and decoder on every call, the window covering the whole stream from offset
// 0. Without a Theora track it returns zero frames, which BM_MovieDecode reports as an error. The
// loop also stops after 200 requests, so a track that keeps claiming more frames cannot hang the
// benchmark.
EngineRun PlayWithEngine(cMemoryStream& stream, cCriticalSection& lock, cVideoFrame& frame)
{
    cDataWindow window(&stream, &lock, 0, static_cast<int32_t>(stream.GetSize()));
    cOgvDecoder decoder(window, &lock);
    EngineRun run;
    cTheoraTrack* theora = decoder.GetTheora();
    if (!theora)
        return run;
    run.ppLevel = theora->GetPostProcessingLevel();
    // Each frame asked for when it is due, as the display does.
    for (int f = 0; theora->HasMoreFrames() && f < kFrames * 2; ++f) {
        // Asks for the middle of a frame's time slot: f = 3 gives 3.5 / 25 = 0.14 s, between 0.12
        // and 0.16, so rounding cannot tip it into a neighbouring frame.
        theora->WriteFrameRGB((f + 0.5) / kFps, frame);
        benchmark::DoNotOptimize(frame.texels.data());
    }
    run.frames = theora->GetFrameCounter();
    return run;
}

int DecodeWithLibtheora(const std::vector<uint8_t>& bytes, int ppLevel)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole movie goes into the sync buffer at once, so the page loop below never has to feed
    // more data and ends when no whole page is left.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

    th_info info;
    th_comment comment;
    th_info_init(&info);
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    ogg_stream_state stream{};
    bool haveStream = false;
    int headers = 0;
    int frames = 0;
    ogg_page page;
    ogg_packet packet;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (!haveStream) {
            if (!ogg_page_bos(&page))
                continue;
            // Each first page of a logical stream is tried in a stream state of its own, since
            // only its first packet tells whether it is Theora or the sound.
            ogg_stream_state probe;
            ogg_stream_init(&probe, ogg_page_serialno(&page));
            ogg_stream_pagein(&probe, &page);
            if (ogg_stream_packetout(&probe, &packet) == 1 &&
                th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                // The plain copy hands the probe's buffers over to stream. The probe must
                // therefore not be cleared on this path; the clear after the loop frees them.
                stream = probe;
                haveStream = true;
                headers = 1;
            } else {
                ogg_stream_clear(&probe);
            }
            continue;
        }
        // Sound pages are interleaved with the picture's and carry another serial number.
        if (ogg_page_serialno(&page) != stream.serialno)
            continue;
        ogg_stream_pagein(&stream, &page);
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            // Theora has three header packets. The probe took the first, and the decoder can be
            // allocated only once the third has filled setup.
            if (headers < 3) {
                if (th_decode_headerin(&info, &comment, &setup, &packet) > 0)
                    ++headers;
                if (headers == 3) {
                    decoder = th_decode_alloc(&info, setup);
                    th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &ppLevel, sizeof(ppLevel));
                }
                continue;
            }
            ogg_int64_t granule = 0;
            // Only negative results are errors. A repeated frame gives a positive code, so it
            // still counts towards the expected 100.
            if (th_decode_packetin(decoder, &packet, &granule) < 0)
                continue;
            th_ycbcr_buffer yuv;
            // The planes belong to the decoder and nothing is copied out here, which is why yuv
            // needs no freeing.
            th_decode_ycbcr_out(decoder, yuv);
            benchmark::DoNotOptimize(yuv[0].data);
            ++frames;
        }
    }
    if (decoder)
        th_decode_free(decoder);
    th_setup_free(setup);
    if (haveStream)
        ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_sync_clear(&sync);
    return frames;
}

void BM_MovieDecode(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Movie();
    cMemoryStream stream;
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    cCriticalSection lock;
    cVideoFrame frame(kWidth, kHeight);

    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double engine = 0, reference = 0;
    EngineRun run;
    int referenceFrames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run = PlayWithEngine(stream, lock, frame);
        const auto t1 = Clock::now();
        referenceFrames = DecodeWithLibtheora(bytes, run.ppLevel);
        const auto t2 = Clock::now();
        engine += seconds(t1 - t0);
        reference += seconds(t2 - t1);
        // Leaves the libtheora pass out of the reported time; UseManualTime at the registration
        // makes this value count.
        state.SetIterationTime(seconds(t1 - t0));
    }
    if (run.frames != kFrames || referenceFrames != kFrames)
        state.SkipWithError("a decoder did not see every frame");
    // Both times are sums over all iterations, so they are divided by all frames played: 3 s over
    // 10 iterations is 1000 frames, or 3 ms each.
    const double frames = double(kFrames) * state.iterations();
    state.counters["engine_ms_per_frame"] = 1000.0 * engine / frames;
    state.counters["libtheora_ms_per_frame"] = 1000.0 * reference / frames;
    state.counters["pp_level"] = run.ppLevel;
    state.counters["ratio"] = reference / engine;
}
BENCHMARK(BM_MovieDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
