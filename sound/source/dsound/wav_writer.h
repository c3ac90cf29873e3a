#pragma once
// Writes PCM as a RIFF WAVE file: "fmt " (16 bytes for PCM, else the whole
// record with its extra bytes), then "data".

#include <cstdint>

#include "sound/source/dsound/snd_source.h"

class cDataStream;

// False when a write comes up short or the data is too big for RIFF.
bool WriteWav(cDataStream& out, const cSndFormat& format, const void* pcm, uint32_t bytes);
