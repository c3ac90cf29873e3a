/*
 * Decompresses one PVRTC level in three passes. The first finds each block's place in the data
 * through Twiddle and unpacks its two colours and its modulation into grids that span the level.
 * The second turns modulation into weights and fills pixels without a stored value from their
 * neighbours, which may lie in other blocks, so it needs the first pass finished. The third blends
 * the colours of the four nearest blocks for each pixel and mixes A with B by the weight.
 * Neighbours wrap round at the grid's edges in the last two passes.
 */
#include "graphics/source/directx/pvrtc_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "basic/source/byte_reader.h"

namespace {

struct Rgba {
    int r, g, b, a; // 8-bit channels
};

bool IsPowerOfTwo(uint32_t v)
{
    // Clearing the lowest set bit leaves 0 only when there was just one; 0 itself is refused.
    return v && !(v & (v - 1));
}

int Expand5(int v)
{
    // Repeating the top bits at the bottom stretches the range evenly: 0 stays 0, 16 becomes 132
    // and 31 becomes 255.
    return (v << 3) | (v >> 2);
}

int Expand4To5(int v)
{
    return (v << 1) | (v >> 3);
}

int Expand3To5(int v)
{
    return (v << 2) | (v >> 1);
}

// Colour B: the high half of the colour word.
Rgba ColorB(uint32_t word)
{
    const int c = int(word >> 16);
    int r, g, b, a;
    if (c & 0x8000) {
        r = (c >> 10) & 31;
        g = (c >> 5) & 31;
        b = c & 31;
        a = 15;
    } else {
        // Three stored bits give an even alpha from 0 to 14, so this form never gets fully opaque:
        // 14 widens to 238 on return.
        a = ((c >> 12) & 7) << 1;
        r = Expand4To5((c >> 8) & 15);
        g = Expand4To5((c >> 4) & 15);
        b = Expand4To5(c & 15);
    }
    return {Expand5(r), Expand5(g), Expand5(b), (a << 4) | a};
}

// Colour A: the low half, whose bit 0 is the modulation mode.
Rgba ColorA(uint32_t word)
{
    const int c = int(word & 0xffff);
    int r, g, b, a;
    if (c & 0x8000) {
        r = (c >> 10) & 31;
        g = (c >> 5) & 31;
        // Blue has one bit less than in colour B, because the mode flag takes the lowest one.
        b = Expand4To5((c >> 1) & 15);
        a = 15;
    } else {
        a = ((c >> 12) & 7) << 1;
        r = Expand4To5((c >> 8) & 15);
        g = Expand4To5((c >> 4) & 15);
        b = Expand3To5((c >> 1) & 7);
    }
    return {Expand5(r), Expand5(g), Expand5(b), (a << 4) | a};
}

// Block index of (x, y) in twiddled order: y in the low bit of each pair,
// the longer side's surplus bits on top.
uint32_t Twiddle(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY)
{
    const uint32_t shorter = std::min(blocksX, blocksY);
    uint32_t result = 0;
    uint32_t shift = 0;
    for (uint32_t bit = 1; bit < shorter; bit <<= 1, ++shift) {
        if (y & bit)
            result |= 1u << (2 * shift);
        if (x & bit)
            result |= 2u << (2 * shift);
    }
    // Bits of the longer side that have no partner go on top unmixed. In a grid of 4 x 2 blocks,
    // (3, 1) gets 3 from the loop and 1 << 2 from here, which makes 7, the last block. With equal
    // sides this is 0.
    const uint32_t rest = (blocksX > blocksY ? x : y) >> shift;
    return result | rest << (2 * shift);
}

// Eighths of colour B by stored value: 2 means five parts of B and three of A.
constexpr int kWeights[4] = {0, 3, 5, 8};

// Per pixel of the block grid: modulation index 0..3, or how an unstored
// 2-bpp value is found from its neighbours.
enum Fill : uint8_t { kStored, kBoth, kHorizontal, kVertical };

} // namespace

size_t PvrtcLevelBytes(uint32_t width, uint32_t height, bool twoBitsPerPixel)
{
    // Small levels are padded to 2 x 2 blocks, so a 4 x 4 level at 4 bits still takes 32 bytes.
    const uint64_t w = std::max<uint64_t>(width, twoBitsPerPixel ? 16 : 8);
    const uint64_t h = std::max<uint64_t>(height, 8);
    return size_t((w * h * (twoBitsPerPixel ? 2 : 4) + 7) / 8);
}

bool DecompressPvrtc(const uint8_t* data, size_t size, uint32_t width, uint32_t height, bool twoBitsPerPixel,
                     uint8_t* rgba)
{
    // The block reads below rely on this size test and have no check of their own against `size`.
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || size < PvrtcLevelBytes(width, height, twoBitsPerPixel))
        return false;
    const uint32_t bw = twoBitsPerPixel ? 8 : 4;
    const uint32_t bh = 4;
    // The same minimum as in PvrtcLevelBytes. The grid can thus be larger than the picture, and
    // the last pass writes out only its top left width x height pixels.
    const uint32_t blocksX = std::max<uint32_t>(width / bw, 2);
    const uint32_t blocksY = std::max<uint32_t>(height / bh, 2);
    const uint32_t gridW = blocksX * bw;
    const uint32_t gridH = blocksY * bh;
    const size_t blockCount = size_t(blocksX) * blocksY;

    std::vector<Rgba> colorA(blockCount), colorB(blockCount);
    std::vector<uint8_t> index(size_t(gridW) * gridH);
    std::vector<uint8_t> fill(size_t(gridW) * gridH, kStored);
    std::vector<uint8_t> punch(size_t(gridW) * gridH, 0);

    for (uint32_t by = 0; by < blocksY; ++by) {
        for (uint32_t bx = 0; bx < blocksX; ++bx) {
            const size_t at = Twiddle(bx, by, blocksX, blocksY);
            if (at >= blockCount)
                return false;
            const uint8_t* block = data + at * 8;
            uint32_t bits = GetU32(block);
            const uint32_t color = GetU32(block + 4);
            const bool mode = color & 1;
            colorA[size_t(by) * blocksX + bx] = ColorA(color);
            colorB[size_t(by) * blocksX + bx] = ColorB(color);
            // Position in the grids, which run row by row across the whole level and not block by
            // block.
            auto pixel = [&](uint32_t x, uint32_t y) { return size_t(by * bh + y) * gridW + bx * bw + x; };

            if (!twoBitsPerPixel) {
                for (uint32_t y = 0; y < 4; ++y) {
                    for (uint32_t x = 0; x < 4; ++x, bits >>= 2) {
                        const uint32_t v = bits & 3;
                        const size_t p = pixel(x, y);
                        if (!mode) {
                            index[p] = uint8_t(v);
                        } else {
                            // Punch-through: half way, or half way and clear.
                            index[p] = v == 0 ? 0 : v == 3 ? 3 : 4;
                            // Value 2 weighs the same as 1, but the last pass clears its alpha.
                            punch[p] = v == 2;
                        }
                    }
                }
            } else if (!mode) {
                // One bit per pixel leaves only the ends: all colour A or all colour B.
                for (uint32_t y = 0; y < 4; ++y)
                    for (uint32_t x = 0; x < 8; ++x, bits >>= 1)
                        index[pixel(x, y)] = (bits & 1) ? 3 : 0;
            } else {
                Fill unstored = kBoth;
                // Bit 0 set means averaging along one axis only, and bit 20 says which. Both must
                // be read before they are overwritten below.
                if (bits & 1) {
                    unstored = (bits & (1u << 20)) ? kVertical : kHorizontal;
                    // The flag bits stand in for the low bits of two values.
                    bits = (bits & (1u << 21)) ? bits | (1u << 20) : bits & ~(1u << 20);
                }
                // The first value's low bit was the flag, so it becomes a copy of the high bit,
                // and that value can only be 0 or 3.
                bits = (bits & 2) ? bits | 1u : bits & ~1u;
                for (uint32_t y = 0; y < 4; ++y) {
                    for (uint32_t x = 0; x < 8; ++x) {
                        const size_t p = pixel(x, y);
                        // Only every second pixel, as on a chequerboard, has a 2-bit value: 16
                        // values use up the 32 bits.
                        if (((x ^ y) & 1) == 0) {
                            index[p] = uint8_t(bits & 3);
                            bits >>= 2;
                        } else {
                            fill[p] = unstored;
                        }
                    }
                }
            }
        }
    }

    // Modulation weights 0..8 of every grid pixel.
    std::vector<uint8_t> weight(size_t(gridW) * gridH);
    // Adding the grid size first keeps the remainder from going negative at -1. The sides of the
    // grid are even, so the chequerboard goes on across the wrap and a pixel without a value has
    // four neighbours that do have one.
    auto stored = [&](int64_t x, int64_t y) {
        const size_t p = size_t((y + gridH) % gridH) * gridW + size_t((x + gridW) % gridW);
        // Index 4 is the punch-through half and lies outside kWeights; its weight is 4 of 8.
        return int(index[p] == 4 ? 4 : kWeights[index[p]]);
    };
    for (uint32_t y = 0; y < gridH; ++y) {
        for (uint32_t x = 0; x < gridW; ++x) {
            const size_t p = size_t(y) * gridW + x;
            int w;
            switch (fill[p]) {
            // The added 2 rounds to the nearest: 0, 3, 5 and 8 give 18 / 4, which is 4.
            case kBoth: w = (stored(x - 1, y) + stored(x + 1, y) + stored(x, y - 1) + stored(x, y + 1) + 2) / 4; break;
            case kHorizontal: w = (stored(x - 1, y) + stored(x + 1, y) + 1) / 2; break;
            case kVertical: w = (stored(x, y - 1) + stored(x, y + 1) + 1) / 2; break;
            default: w = stored(x, y); break;
            }
            weight[p] = uint8_t(w);
        }
    }

    // Colours A and B sit at the block centres and blend bilinearly between.
    const int area = int(bw * bh);
    for (uint32_t y = 0; y < height; ++y) {
        const int64_t sy = int64_t(y) - bh / 2;
        // Rounds down where plain division would round towards 0. For y = 0, sy is -2, the cell is
        // -1 and iy is 2, so the pixel blends the last block row with the first.
        const int64_t cellY = (sy >= 0 ? sy : sy - (bh - 1)) / int64_t(bh);
        const int iy = int(sy - cellY * bh);
        const uint32_t y0 = uint32_t((cellY + blocksY) % blocksY);
        const uint32_t y1 = (y0 + 1) % blocksY;
        for (uint32_t x = 0; x < width; ++x) {
            const int64_t sx = int64_t(x) - bw / 2;
            const int64_t cellX = (sx >= 0 ? sx : sx - (bw - 1)) / int64_t(bw);
            const int ix = int(sx - cellX * bw);
            const uint32_t x0 = uint32_t((cellX + blocksX) % blocksX);
            const uint32_t x1 = (x0 + 1) % blocksX;
            // The four weights add up to `area`. At a block's centre ix and iy are 0 and wP is all
            // of it.
            const int wP = (int(bw) - ix) * (int(bh) - iy), wQ = ix * (int(bh) - iy);
            const int wR = (int(bw) - ix) * iy, wS = ix * iy;
            auto blend = [&](const std::vector<Rgba>& c, int Rgba::*channel) {
                return (c[size_t(y0) * blocksX + x0].*channel * wP + c[size_t(y0) * blocksX + x1].*channel * wQ +
                        c[size_t(y1) * blocksX + x0].*channel * wR + c[size_t(y1) * blocksX + x1].*channel * wS +
                        area / 2) /
                       area;
            };
            // Grid rows are gridW apart but output rows only `width`, so the two positions differ
            // for small levels.
            const size_t p = size_t(y) * gridW + x;
            const int m = weight[p];
            uint8_t* out = rgba + (size_t(y) * width + x) * 4;
            int Rgba::*channels[4] = {&Rgba::r, &Rgba::g, &Rgba::b, &Rgba::a};
            for (int c = 0; c < 4; ++c) {
                const int a = blend(colorA, channels[c]);
                const int b = blend(colorB, channels[c]);
                // Weight 0 gives pure A and 8 pure B, rounded to the nearest: 255 and 0 at weight
                // 3 give 1279 / 8, which is 159.
                out[c] = uint8_t((a * (8 - m) + b * m + 4) / 8);
            }
            // Done after the mix, so the pixel keeps its blended colour and loses only its alpha.
            if (punch[p])
                out[3] = 0;
        }
    }
    return true;
}
