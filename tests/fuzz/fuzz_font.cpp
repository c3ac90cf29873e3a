// Font files (.font).
#include "tests/fuzz/fuzz_support.h"

#include "graphics/source/default/font_file.h"

// Reads from memory into a fresh font, so no input affects the next.
void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cFontFile font;
    ReadFontFile(stream, font);
}
