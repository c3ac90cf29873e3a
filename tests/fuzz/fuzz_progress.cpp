// The saved game progress of a slot file, through the strict stream the
// slot reader uses.
#include "tests/fuzz/fuzz_support.h"

#include "sources/game_progress.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cStrictMemoryStream stream;
    if (size > 0)
        stream.Write(data, static_cast<uint32_t>(size));
    stream.Seek(0, cDataStream::kSeekBegin);
    cGameProgress progress;
    try {
        progress.Load(stream);
    } catch (const cStreamReadError&) {
        // a short slot: the reader resets to the defaults
    }
}
