// Cursor files (.cur, .ico, .ani).
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/win32/cursor_file.h"

// Damaged input may be refused, so neither the result nor error is checked.
void FuzzOne(const uint8_t* data, size_t size)
{
    platform::CursorAnimation animation;
    std::string error;
    DecodeCursorFile(data, size, &animation, &error);
}
