// Decoding a 60 s stereo Ogg Vorbis sound through the engine's source, the
// way channels read it (a data window over a locked stream, reads of one
// 200 ms refill each), beside vorbisfile alone reading the same bytes from
// memory. "ratio" is vorbisfile's time over ours: 1.0 means as fast.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "basic/source/critical_section.h"
#include "basic/source/win32/memory_stream.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/ogg_vorbis_decoder.h"
#include "tests/sound/sound_fixtures.h"

namespace {

// A generated sound is encoded once and kept in memory, then each iteration decodes it from start
// to end through the engine and through vorbisfile, into the same buffer. Both sides open a new
// decoder each time and ask for refills of equal size, so opening is timed too. They return the
// number of PCM bytes produced, and the results count only if these agree. The engine's span alone
// is the iteration time.
constexpr uint32_t kRate = 44100;
// A stereo sample pair takes 4 bytes, so a second is 176,400 bytes and a fifth of it 35,280.
constexpr uint32_t kRefillBytes = kRate * 4 / 5; // 200 ms of 16-bit stereo

const std::vector<uint8_t>& Sound()
{
    static const std::vector<uint8_t> bytes = [] {
        // A chord that changes every second, so the encoder has work to do.
        std::vector<int16_t> pcm(size_t(60) * kRate * 2);
        for (size_t i = 0; i < pcm.size() / 2; ++i) {
            const double t = double(i) / kRate;
            // The integer division gives the whole second, so the base tone steps through 220,
            // 275, 330, 385 and 440 Hz and then starts again.
            const double f = 220.0 * (1 + (i / kRate) % 5 * 0.25);
            // The two amplitudes add up to at most 9000, well inside the 16-bit range.
            const double v = 6000 * std::sin(2 * M_PI * f * t) + 3000 * std::sin(2 * M_PI * 1.5 * f * t);
            pcm[2 * i] = static_cast<int16_t>(v);
            pcm[2 * i + 1] = static_cast<int16_t>(-v);
        }
        return sound_test::EncodeOgg(pcm, 2, kRate, 0.5f);
    }();
    return bytes;
}

// vorbisfile over plain memory.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    // MemRead and MemSeek keep this between 0 and the size, so the subtraction in MemRead cannot
    // wrap below zero.
    size_t position = 0;
};

size_t MemRead(void* out, size_t size, size_t count, void* source)
{
    auto* m = static_cast<MemoryFile*>(source);
    const size_t n = std::min(size * count, m->bytes->size() - m->position);
    std::memcpy(out, m->bytes->data() + m->position, n);
    m->position += n;
    // Counts whole items as fread does; zero at the end of the data tells vorbisfile that nothing
    // is left.
    return size ? n / size : 0;
}

int MemSeek(void* source, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<MemoryFile*>(source);
    // Any whence other than SEEK_SET and SEEK_CUR counts from the end. The target is clamped
    // instead of refused: 10 bytes before the start lands on 0 and still reports success.
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(m->position) : int64_t(m->bytes->size());
    m->position = static_cast<size_t>(std::clamp<int64_t>(base + offset, 0, int64_t(m->bytes->size())));
    return 0;
}

long MemTell(void* source)
{
    return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

uint64_t DecodeWithVorbisfile(std::vector<char>& buffer)
{
    MemoryFile file{&Sound()};
    OggVorbis_File vf;
    // There is no close callback because the bytes belong to Sound() and outlive the decoder.
    if (ov_open_callbacks(&file, &vf, nullptr, 0, {MemRead, MemSeek, nullptr, MemTell}) != 0)
        return 0;
    uint64_t total = 0;
    int section = 0;
    for (;;) {
        uint32_t filled = 0;
        while (filled < kRefillBytes) {
            // The last numbers ask for little-endian, 2-byte, signed samples. One call may return
            // far less than requested, so the inner loop repeats until the refill is full. Zero is
            // the end and a negative value an error; both leave the refill short, which ends the
            // decode below.
            const long got = ov_read(&vf, buffer.data() + filled, int(kRefillBytes - filled), 0, 2, 1, &section);
            if (got <= 0)
                break;
            filled += uint32_t(got);
        }
        total += filled;
        if (filled < kRefillBytes)
            break;
    }
    ov_clear(&vf);
    return total;
}

uint64_t DecodeWithEngine(cMemoryStream& stream, cCriticalSection& lock, std::vector<char>& buffer)
{
    cDataWindow window(&stream, &lock, 0, static_cast<int32_t>(stream.GetSize()));
    std::unique_ptr<cSndSource> source = cOggVorbisDecoder::Create(window);
    if (!source)
        return 0;
    cSndCursor cursor;
    uint64_t total = 0;
    // The cursor carries the reading state from one call to the next. The check for an empty read
    // ends the loop even if the source gives nothing without setting end.
    while (!cursor.end) {
        const uint32_t got = source->Read(cursor, buffer.data(), kRefillBytes);
        total += got;
        if (got == 0)
            break;
    }
    return total;
}

void BM_OggDecode(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Sound();
    cMemoryStream stream;
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    cCriticalSection lock;
    std::vector<char> buffer(kRefillBytes);

    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double engine = 0, reference = 0;
    uint64_t engineBytes = 0, referenceBytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engineBytes = DecodeWithEngine(stream, lock, buffer);
        const auto t1 = Clock::now();
        referenceBytes = DecodeWithVorbisfile(buffer);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(buffer.data());
        engine += seconds(t1 - t0);
        reference += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    // Only lengths are compared, not samples. The zero test is needed because both functions
    // return 0 when they cannot open the sound, and would then agree.
    if (engineBytes != referenceBytes || engineBytes == 0)
        state.SkipWithError("the two decoders disagree on the length");
    // Turns bytes back into seconds of sound over all iterations. Decoding 60 s in 0.1 s gives 600
    // times real time.
    const double audioSeconds = double(engineBytes) / (kRate * 4) * state.iterations();
    state.counters["engine_x_realtime"] = audioSeconds / engine;
    state.counters["vorbisfile_x_realtime"] = audioSeconds / reference;
    state.counters["ratio"] = reference / engine;
    state.SetBytesProcessed(static_cast<int64_t>(engineBytes) * state.iterations());
}
BENCHMARK(BM_OggDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
