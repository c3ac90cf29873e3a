/*
 * Small vector maths on plane points: normalising in place, evaluating a cubic Bezier curve and
 * comparing distances without a square root.
 */
#include "sources/minigames/curve_math.h"

#include <cmath>

void Vec2Normalize(cVec2& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length < 0.0001f)
        return;
    v.x /= length;
    v.y /= length;
}

cVec2 CubicBezier2(const cVec2& p0, const cVec2& p1, const cVec2& p2, const cVec2& p3, float t)
{
    if (t > 1.0f)
        return p3;
    if (t < 0.0f)
        return p0;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * t * u * u;
    const float c = 3.0f * t * t * u;
    const float d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

float PlaneDistanceSquared(const cVector3& a, const cVector3& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
