#pragma once
// A picture a minigame reads as data (a collision mask, a colour map): the
// top level of a texture resource read once through its lock and kept as
// B, G, R, A bytes. Rows are counted the way the scene's y runs: grid row
// 0 is the bottom row of the picture (texture row height - 1).

#include <cstdint>
#include <string>
#include <vector>

class cMaskPicture {
public:
    // Reads the texture of that name; false (and an empty picture) when it
    // is missing, cannot be locked or has no 4-byte pixels.
    bool Read(const std::string& textureName);

    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    bool IsEmpty() const { return mWidth == 0 || mHeight == 0; }
    // The 4 bytes of column x in grid row y; null outside the picture.
    const uint8_t* Pixel(int32_t x, int32_t y) const;

private:
    std::vector<uint8_t> mBytes;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
};
