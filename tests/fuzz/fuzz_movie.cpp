// Ogg Theora movies: the tracks, a few frames and their sound.
#include "tests/fuzz/fuzz_support.h"

#include <vector>

#include "sound/source/dsound/data_window.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/ogv_decoder.h"
#include "video/source/video_frame.h"

// Rewinds the movie, then in each step reads up to 8192 bytes of sound, moves the decoder on by
// 0.1 second if the cursor has one, and writes the current picture into one reused frame.
void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cDataWindow window(&stream, nullptr, 0, static_cast<int32_t>(size));
    cMovieSoundStream movie(window);
    cSndCursor cursor;
    movie.Rewind(cursor);
    cVideoFrame frame(movie.GetVideoWidth(), movie.GetVideoHeight());
    std::vector<uint8_t> sound(8192);
    // Sixteen steps of 0.1 second cover at most 1.6 seconds of picture.
    for (int step = 0; step < 16 && !cursor.end; ++step) {
        movie.Read(cursor, sound.data(), static_cast<uint32_t>(sound.size()));
        if (cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(cursor))
            decoder->AdvanceTime(0.1);
        movie.WriteFrameRGB(cursor, frame);
    }
}
