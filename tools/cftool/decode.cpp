// cftool decode SOUND OUT.wav: decodes a WAV or Ogg Vorbis file through the
// engine's sound sources and writes the PCM they deliver as a WAV file.

#include <cstdio>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd_decoders.h"
#include "sound/source/dsound/wav_writer.h"
#include "tools/cftool/command.h"
#include "tools/cftool/output_file.h"

namespace {

// Holds the whole sound in memory three times over: the file as read, the decoded PCM and the
// finished WAV. Returns 2 for a wrong argument count, 1 when reading, decoding or writing fails,
// and 0 once the file is written.
int RunDecode(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cftool decode SOUND OUT.wav\n");
        return 2;
    }
    cMemoryStream file;
    if (!ReadFileToStream(argv[0], nullptr, file)) {
        std::fprintf(stderr, "cftool decode: cannot read %s\n", argv[0]);
        return 1;
    }
    // The window takes a pointer to `file`, which is declared first and so is destroyed after both
    // the window and the source.
    cDataWindow window(&file, nullptr, 0, static_cast<int32_t>(file.GetSize()));
    std::unique_ptr<cSndSource> source = CreateSndSource(StandardSndDecoders(), window);
    if (!source) {
        std::fprintf(stderr, "cftool decode: %s is neither Ogg Vorbis nor RIFF WAVE\n", argv[0]);
        return 1;
    }
    std::vector<uint8_t> pcm;
    std::vector<uint8_t> chunk(1 << 16);
    cSndCursor cursor;
    // Either the cursor's end flag or an empty read stops the loop. With full chunks, 150000 bytes
    // of PCM arrive as 65536, 65536 and 18928; only the bytes just read are appended, not the rest
    // of the buffer.
    while (!cursor.end) {
        const uint32_t got = source->Read(cursor, chunk.data(), static_cast<uint32_t>(chunk.size()));
        if (got == 0)
            break;
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + got);
    }
    const cSndFormat& format = source->GetFormat();
    cMemoryStream out;
    if (!WriteWav(out, format, pcm.data(), static_cast<uint32_t>(pcm.size())) ||
        !cftool::WriteOutputFile(argv[1], out)) {
        std::fprintf(stderr, "cftool decode: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %u Hz, %u channel(s), %u bits, %zu bytes, %.3f s\n", argv[1], format.header.sampleRate,
                format.header.channels, format.header.bitsPerSample, pcm.size(), source->GetDuration());
    return 0;
}

cftool::Registrar gDecode{{"decode", "SOUND OUT.wav", "decodes a WAV or Ogg sound to a WAV file", &RunDecode}};

} // namespace
