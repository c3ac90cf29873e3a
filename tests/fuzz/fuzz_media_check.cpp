// cftool check's look inside pictures, sounds and movies: the PNG chunk
// walk and the decoders behind them.
#include "tests/fuzz/fuzz_support.h"

// The check is built into cftool alone; the target builds it itself.
#include "tools/cftool/media_check.cpp"

void FuzzOne(const uint8_t* data, size_t size)
{
    cftool::IsWholePng(data, size);
    cMemoryStream bytes = fuzz::StreamOf(data, size);
    cftool::PictureProblem(bytes);
    cftool::SoundProblem(bytes);
    cftool::MovieProblem(bytes);
}
