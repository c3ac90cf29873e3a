/*
 * Copies bytes from one stream to another through a buffer of at most 1 MiB, after working out how
 * much the source has to give.
 */
#include "basic/source/win32/data_stream.h"

#include "basic/source/pod_array.h"

#include <algorithm>

uint64_t cDataStream::BytesToCopy(cDataStream& source, uint64_t count)
{
    if (count == kWhole) {
        source.Seek(0, kSeekBegin);
        return source.Size();
    }
    const uint64_t size = source.Size(), pos = source.Tell();
    // A position behind the end gives 0; the unsigned difference would wrap to a huge count.
    return std::min(count, size > pos ? size - pos : 0);
}

void cDataStream::CopyFrom(cDataStream& source, uint64_t count)
{
    if (count == 0)
        return;
    uint64_t n = BytesToCopy(source, count);
    if (n == 0)
        return;
    uint32_t chunk = uint32_t(std::min<uint64_t>(n, 1u << 20));
    cPodArray<char> buffer;
    buffer.Reserve(chunk);
    while (n > 0) {
        uint32_t got = source.Read(buffer.GetData(), chunk);
        if (got == 0)
            break;
        uint32_t put = Write(buffer.GetData(), got);
        n -= got;
        if (put < got)
            break;
        // Shrinks the last round, so that no more than n bytes are read from the source.
        chunk = uint32_t(std::min<uint64_t>(chunk, n));
    }
}
