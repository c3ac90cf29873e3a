#pragma once
// Cursor pictures as decoded from cursor files (.cur, .ico, .ani).

#include <cstdint>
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

} // namespace platform
