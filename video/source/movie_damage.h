#pragma once
// What a walk over a movie's Ogg pages finds wrong with the file: pages
// damaged or missing, the file cut short, a sound track that does not
// decode. The movie still plays what decodes; this is for the log and for
// cftool check.

#include <string>

#include <theora/codec.h>

class cDataWindow;

// "" when the file is whole. `picture` is the Theora track's header (null
// without a track), for the time at which a cut movie's picture ends;
// `sound` whether a Vorbis track could be set up.
std::string FindMovieDamage(cDataWindow window, const th_info* picture, bool sound);
