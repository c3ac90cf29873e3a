/*
 * Stores the collision grid and computes bounces from it. The constructor lays down walls and the
 * shaft, and ReadPicture then overwrites the screen part. BounceOffMask samples the grid around
 * the direction of flight and only reports a new velocity; applying it is left to the caller.
 */
#include "sources/minigames/basket/basket_mask.h"

#include "sources/minigames/mask_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kScreenColumns = 1024;
constexpr int32_t kScreenRows = 768;
constexpr int32_t kShaftTop = 1336;
constexpr int32_t kShaftLeft = 41;
constexpr int32_t kShaftRight = 984;
constexpr int kProbes = 48; // each side of the direction of flight
constexpr float kProbeReach = 15.0f;

} // namespace

cBasketMask::cBasketMask() : mCells(size_t(kColumns) * kRows, kWall)
{
    // The end of a fill is exclusive, hence the + 1: columns 41 to 984 make 944 free cells in each
    // row.
    for (int32_t row = 0; row <= kShaftTop; ++row)
        std::fill(mCells.begin() + row * kColumns + kShaftLeft, mCells.begin() + row * kColumns + kShaftRight + 1,
                  uint8_t(kFree));
}

void cBasketMask::ReadPicture(const cMaskPicture& picture)
{
    const int32_t rows = std::min<int32_t>(kScreenRows, int32_t(picture.GetHeight()));
    const int32_t columns = std::min<int32_t>(kScreenColumns, int32_t(picture.GetWidth()));
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const uint8_t* bgra = picture.Pixel(column, row);
            // The basket test comes first, so the blue bit counts only where green and red are
            // equal: a white pixel gives 255 & 1 = 1, free, and a black one 0, wall.
            mCells[size_t(row) * kColumns + column] = bgra[1] != bgra[2] ? uint8_t(kBasket) : uint8_t(bgra[0] & 1);
        }
    }
}

cBasketMask::Cell cBasketMask::AtCell(int32_t column, int32_t row) const
{
    if (column < 0 || row < 0 || column >= kColumns || row >= kRows)
        return kWall;
    return Cell(mCells[size_t(row) * kColumns + column]);
}

cBasketMask::Cell cBasketMask::At(float x, float y) const
{
    // Far outside, the cast itself would be undefined.
    if (!(std::fabs(x) < 1e9f) || !(std::fabs(y) < 1e9f))
        return kWall;
    return AtCell(int32_t(x), int32_t(y));
}

bool cBasketMask::BounceOffMask(const cVector3& p, const cVector3& v, cVector3& out) const
{
    if (Vec3LengthSq(v) <= 0.00001f)
        return false;
    cVector3 u = v;
    Vec3Normalize(u);
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too
    // before the casts.
    if (!(std::fabs(p.x) < 1e9f) || !(std::fabs(p.y) < 1e9f))
        return false;
    const int32_t px = int32_t(p.x);
    const int32_t py = int32_t(p.y);
    // The 97 probes lie 1.875 degrees apart, from -90 to +90 degrees around the flight.
    constexpr float step = std::numbers::pi_v<float> / 2.0f / float(kProbes);
    cVector3 n{0.0f, 0.0f, 0.0f};
    bool wall = false;
    for (int i = -kProbes; i <= kProbes; ++i) {
        const float a = float(i) * step;
        const cVector3 d{u.x * std::cos(a) - u.y * std::sin(a), u.x * std::sin(a) + u.y * std::cos(a), 0.0f};
        if (AtCell(px + int32_t(kProbeReach * d.x), py + int32_t(kProbeReach * d.y)) != kWall)
            continue;
        wall = true;
        // The weight is the cosine of the probe's angle: 1 straight ahead, 0.5 at 60 degrees and
        // about 0 at the sides, so walls ahead decide the direction.
        const float w = std::max(d.x * u.x + d.y * u.y + d.z * u.z, 0.0f);
        n += d * w;
    }
    // Walls only at the edges of the half circle give no direction to
    // reflect from: the ball flies on.
    if (!wall || Vec3LengthSq(n) <= kZeroLength * kZeroLength)
        return false;
    Vec3Normalize(n);
    const float k = n.x * u.x + n.y * u.y + n.z * u.z;
    // Mirrors the flight at the mean wall direction. Flying right at 400 into a wall dead ahead
    // gives n = u = (1, 0), k = 1 and r = (-1, 0), so out.x is -300.
    const cVector3 r = u - n * (2.0f * k);
    const float speed = Vec3Length(v);
    out = {speed * r.x * 0.75f, speed * r.y * 0.65f, 0.0f};
    return true;
}
