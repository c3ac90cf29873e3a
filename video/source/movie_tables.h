#pragma once
// Integer YUV to RGB tables shared by every movie decoder.

#include <array>
#include <cstdint>

struct cMovieColorTables {
    std::array<int16_t, 256> y{};
    std::array<int16_t, 256> vToR{};
    std::array<int16_t, 256> uToG{};
    std::array<int16_t, 256> vToG{};
    std::array<int16_t, 256> uToB{};
    // Indexed by a signed 16-bit value (offset by 32768).
    std::array<uint8_t, 65536> clamp{};

    uint8_t Clamp(int value) const { return clamp[static_cast<uint16_t>(static_cast<int16_t>(value))]; }
    // B, G, R, 255 as laid out in a 32-bit ARGB texel.
    void ToBgra(uint8_t lumaSample, uint8_t u, uint8_t v, uint8_t* out) const
    {
        const int luma = y[lumaSample];
        out[0] = Clamp(luma + uToB[u]);
        out[1] = Clamp(luma - uToG[u] - vToG[v]);
        out[2] = Clamp(luma + vToR[v]);
        out[3] = 255;
    }
};

// Filled on first use, so decoding works before the module start-up too.
const cMovieColorTables& GetMovieColorTables();

// One row of width texels in the tables' colours: each chroma sample
// serves chromaStep (1 or 2 is the fast case) luma samples side by side.
void ConvertRowToBgra(const uint8_t* rowY, const uint8_t* rowU, const uint8_t* rowV, int width, int chromaStep,
                      uint8_t* out);
