#pragma once
// The basket's collision mask: a byte grid in scene units, row = y and
// column = x, larger than the screen so a ball thrown high still flies.
// Cells are walls, free space or the basket; a point outside is a wall.

#include "graphics/source/directx/vector.h"

#include <cstdint>
#include <vector>

class cMaskPicture;

class cBasketMask {
public:
    enum Cell : uint8_t { kWall = 0, kFree = 1, kBasket = 2 };
    static constexpr int32_t kColumns = 2048;
    static constexpr int32_t kRows = 1536;

    // Walls everywhere except the free shaft above the screen, rows 0 to
    // 1336 of columns 41 to 984.
    cBasketMask();

    // The screen part from the picture, over the columns and rows both
    // have (at most 1024 x 768): the blue byte's lowest bit is free (1) or
    // wall (0); a pixel whose green and red differ is basket.
    void ReadPicture(const cMaskPicture& picture);

    // The cell under the point, truncated towards zero.
    Cell At(float x, float y) const;
    Cell AtCell(int32_t column, int32_t row) const;

    // The bounce of a ball at p moving with v: probes 15 units ahead over a
    // half circle, reflects off the mean wall direction and keeps the
    // speed, less a quarter of the horizontal and 35 % of the vertical.
    // False (out untouched) when it does not move, meets no wall, or the
    // walls give no direction.
    bool BounceOffMask(const cVector3& p, const cVector3& v, cVector3& out) const;

private:
    std::vector<uint8_t> mCells; // row-major, kRows x kColumns
};
