#pragma once
// A sound decoder made over the input, read to its end and then looping.

#include "tests/fuzz/fuzz_support.h"

#include <memory>
#include <vector>

#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd_source.h"

namespace fuzz {

inline void ReadAllOf(std::unique_ptr<cSndSource> (*create)(cDataWindow&), const uint8_t* data, size_t size)
{
    cMemoryStream stream = StreamOf(data, size);
    cDataWindow window(&stream, nullptr, 0, static_cast<int32_t>(size));
    std::unique_ptr<cSndSource> source = create(window);
    if (!source)
        return;
    source->GetLength();
    source->GetDuration();
    source->GetDamage();
    cSndCursor cursor;
    std::vector<uint8_t> buffer(16384);
    // Bounded: a crafted length may promise far more than any test needs.
    for (int reads = 0; reads < 256 && !cursor.end; ++reads)
        if (source->Read(cursor, buffer.data(), static_cast<uint32_t>(buffer.size())) == 0)
            break;
    // Music loops: a looping cursor too, which reads a short stream past
    // its end and on from its start.
    cSndCursor looping;
    looping.loop = true;
    for (int reads = 0; reads < 4 && !looping.end; ++reads)
        if (source->Read(looping, buffer.data(), static_cast<uint32_t>(buffer.size())) == 0)
            break;
}

} // namespace fuzz
