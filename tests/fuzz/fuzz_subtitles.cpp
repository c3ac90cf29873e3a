// A movie's subtitles: the XML list read into timed entries, then looked up
// over the whole run of the movie and beyond.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/xml/xml_document.h"
#include "video/source/movie_subtitles.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cXmlDocument document(stream);
    cMovieSubtitles subtitles;
    subtitles.AddFrom(document.root);
    for (double t = -1.0; t < 120.0; t += 0.25)
        subtitles.Find(t);
    subtitles.Find(1e300);
}
