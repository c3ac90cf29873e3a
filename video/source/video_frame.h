#pragma once
// The picture a movie decodes into: 32-bit texels, B, G, R, A in memory,
// rows top-down. Stands where the display's texture goes.

#include <cstdint>
#include <vector>

struct cVideoFrame {
    cVideoFrame() = default;
    cVideoFrame(int w, int h)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pitch(static_cast<uint32_t>(width) * 4),
          texels(static_cast<size_t>(pitch) * height)
    {}
    int width = 0;
    int height = 0;
    uint32_t pitch = 0; // bytes per row
    std::vector<uint8_t> texels;

    uint8_t* Row(int y) { return texels.data() + static_cast<size_t>(pitch) * y; }
};
