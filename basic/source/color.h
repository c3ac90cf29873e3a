#pragma once

#include <cstdint>

// An RGBA colour of four floats, in the order r, g, b, a.
struct cColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // A<<24 | R<<16 | G<<8 | B, each component times 255 truncated toward
    // zero and cut to its low 8 bits.
    uint32_t ToARGB() const;
    // Each byte of the packed value divided by 255.
    static cColor FromARGB(uint32_t argb);

    friend bool operator==(const cColor&, const cColor&) = default;
};
