// Ogg Vorbis sounds, read to the end as a channel would.
#include "tests/fuzz/sound_source_fuzz.h"

#include "sound/source/dsound/ogg_vorbis_decoder.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    fuzz::ReadAllOf(&cOggVorbisDecoder::Create, data, size);
}
