#pragma once
// Cursor pictures as decoded from cursor files (.cur, .ico, .ani).

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct CursorImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0; // the pointing spot, from the top-left pixel
    int32_t hotY = 0;
    // 0xAARRGGBB per pixel, rows top first; alpha 0 is transparent.
    std::vector<uint32_t> pixels;
};

// One picture or an animation: steps through the frames, looping forever.
struct CursorAnimation {
    struct Step {
        uint32_t frame = 0;        // index into frames
        uint32_t milliseconds = 0; // how long the step shows
    };
    std::vector<CursorImage> frames;
    std::vector<Step> steps; // one step of frame 0 for a still cursor
};

// Largest width or height taken from a file.
inline constexpr int32_t kMaxCursorExtent = 256;

// Decodes cursor file bytes: an icon or cursor directory (type 1 or 2;
// bitmap or PNG pictures) or an animated cursor (RIFF "ACON"). Of several
// pictures in one directory the one nearest to 32 by 32 is taken. Every
// count, size and offset is checked against the bytes there are; false,
// with the reason in `error`, when the data is no cursor this can read.
bool DecodeCursorFile(const uint8_t* data, size_t size, CursorAnimation* out, std::string* error);

} // namespace platform
