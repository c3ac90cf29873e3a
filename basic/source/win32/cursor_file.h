#pragma once
// Cursor files (.cur, .ico, .ani) decoded into the pictures system cursors
// are made from.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/cursor/cursor_image.h"

// Largest width or height taken from a file.
inline constexpr int32_t kMaxCursorExtent = 256;

// Decodes cursor file bytes: an icon or cursor directory (type 1 or 2;
// bitmap or PNG pictures) or an animated cursor (RIFF "ACON"). Of several
// pictures in one directory the one nearest to 32 by 32 is taken. Every
// count, size and offset is checked against the bytes there are; false,
// with the reason in `error`, when the data is no cursor this can read.
bool DecodeCursorFile(const uint8_t* data, size_t size, platform::CursorAnimation* out, std::string* error);
