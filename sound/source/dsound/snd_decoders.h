#pragma once
// The decoder factories that turn a sound file's bytes into a PCM source.

#include <memory>
#include <vector>

#include "sound/source/dsound/snd_source.h"

class cDataWindow;

// Makes a source when it accepts the window's data, else null.
using SndDecoderFactory = std::unique_ptr<cSndSource> (*)(cDataWindow& window);

// Ogg Vorbis first, then RIFF WAVE.
std::vector<SndDecoderFactory> StandardSndDecoders();

// The first source a factory makes, trying them in order and seeking the
// window back between them; null when none accepts the data.
std::unique_ptr<cSndSource> CreateSndSource(const std::vector<SndDecoderFactory>& factories, cDataWindow& window);
