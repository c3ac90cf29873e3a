// cftool check's look inside pictures, sounds and movies: the account of
// a damaged picture and the decoders behind it.
#include "tests/fuzz/fuzz_support.h"

// The check is built into cftool alone; the target builds it itself.
#include "tools/cftool/media_check.cpp"

void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream bytes = fuzz::StreamOf(data, size);
    cftool::PictureReport(bytes);
    cftool::SoundProblem(bytes);
    cftool::MovieProblem(bytes);
}
