// Cursor files (.cur, .ico, .ani).
#include "tests/fuzz/fuzz_support.h"

#include "platform/cursor/cursor_image.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    platform::CursorAnimation animation;
    std::string error;
    platform::DecodeCursorFile(data, size, &animation, &error);
}
