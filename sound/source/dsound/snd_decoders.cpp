/*
 * Chooses a decoder by trying the factories in list order; the first source made wins, and null
 * means none took the data.
 */
#include "sound/source/dsound/snd_decoders.h"

#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/ogg_vorbis_decoder.h"
#include "sound/source/dsound/wav_decoder.h"

std::vector<SndDecoderFactory> StandardSndDecoders()
{
    return {&cOggVorbisDecoder::Create, &cWavDecoder::Create};
}

std::unique_ptr<cSndSource> CreateSndSource(const std::vector<SndDecoderFactory>& factories, cDataWindow& window)
{
    for (SndDecoderFactory factory : factories) {
        const int32_t position = window.GetPosition();
        if (std::unique_ptr<cSndSource> source = factory(window))
            return source;
        // A factory that failed may have moved the window.
        window.Seek(position, cDataWindow::kBegin);
    }
    return nullptr;
}
