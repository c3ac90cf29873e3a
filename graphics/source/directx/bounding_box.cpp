/*
 * Grows, transforms and tests axis-aligned boxes. Points and boxes are merged through Min3 and
 * Max3, where the reversed limits of an empty box need no special case. The ray test narrows one
 * entry and exit interval axis by axis with Slab, while the segment test compares centre distances
 * with half sizes on separating axes.
 */
#include "graphics/source/directx/bounding_box.h"

#include <algorithm>
#include <cmath>

#include "graphics/source/directx/matrix.h"

namespace {

cVector3 Min3(const cVector3& a, const cVector3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

cVector3 Max3(const cVector3& a, const cVector3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Entry and exit parameters of one slab.
void Slab(float origin, float direction, float low, float high, float* t0, float* t1)
{
    // With a negative direction the high side is met first, so the limits swap and t0 stays the
    // entry: origin 0, direction -2 and a slab from -6 to -2 give 1 and 3. A direction of +0
    // relies on float infinities: an origin inside gives minus and plus infinity, which leaves the
    // decision to the other axes.
    if (direction >= 0.0f) {
        *t0 = (low - origin) / direction;
        *t1 = (high - origin) / direction;
    } else {
        *t0 = (high - origin) / direction;
        *t1 = (low - origin) / direction;
    }
}

} // namespace

cBoundingBox::cBoundingBox(const cVector3& a, const cVector3& b) : min(Min3(a, b)), max(Max3(a, b)) {}

void cBoundingBox::AddPoint(const cVector3& p)
{
    min = Min3(min, p);
    max = Max3(max, p);
}

void cBoundingBox::AddBox(const cBoundingBox& b)
{
    min = Min3(min, b.min);
    max = Max3(max, b.max);
}

cVector3 cBoundingBox::GetCorner(int index) const
{
    switch (index) {
    case 0: return {min.x, min.y, min.z};
    case 1: return {min.x, min.y, max.z};
    case 2: return {max.x, min.y, min.z};
    case 3: return {min.x, max.y, min.z};
    case 4: return {max.x, max.y, min.z};
    case 5: return {max.x, min.y, max.z};
    case 6: return {min.x, max.y, max.z};
    default: return {max.x, max.y, max.z};
    }
}

void cBoundingBox::Transform(const cMatrix& m)
{
    // The corners of an empty box are +-FLT_MAX; transforming them would
    // only make infinities.
    if (IsEmpty())
        return;
    cBoundingBox result;
    // A rotation can make any corner the outermost one, so all eight are needed. The result is
    // built aside because GetCorner still reads the old box.
    for (int i = 0; i < 8; ++i)
        result.AddPoint(Vec3TransformCoord(GetCorner(i), m));
    *this = result;
}

bool cBoundingBox::IntersectRay(const cRay& ray, float* distance) const
{
    const cVector3& o = ray.origin;
    const cVector3& d = ray.direction;
    float t0x, t1x, t0y, t1y, t0z, t1z;
    Slab(o.x, d.x, min.x, max.x, &t0x, &t1x);
    Slab(o.y, d.y, min.y, max.y, &t0y, &t1y);
    // The intervals must overlap: x from 1 to 3 and y from 4 to 6 miss, as the ray leaves one slab
    // before it enters the other.
    if (t1y < t0x || t1x < t0y)
        return false;
    float tNear = std::max(t0x, t0y);
    float tFar = std::min(t1x, t1y);
    Slab(o.z, d.z, min.z, max.z, &t0z, &t1z);
    if (t1z < tNear || tFar < t0z)
        return false;
    tNear = std::max(tNear, t0z);
    tFar = std::min(tFar, t1z);
    // An origin inside the box has its entry behind it, so an entry of -1 and an exit of 2 report
    // 2. Callers that only want the hit may pass null.
    if (distance)
        *distance = tNear >= 0.0f ? tNear : tFar;
    return true;
}

bool cBoundingBox::IntersectsSegment(const cRay& ray) const
{
    const float length = Vec3Length(ray.direction);
    const cVector3 n = Vec3Normalized(ray.direction);
    const cVector3 e = (max - min) * 0.5f;
    const cVector3 c = (max + min) * 0.5f;
    const cVector3 mid = ray.origin + ray.direction * 0.5f;
    const cVector3 t = c - mid;

    // On a box axis the reach of the segment and the half size add up: n.x = 1, length 2 and e.x =
    // 1 separate the two once the centres are more than 3 apart.
    if (std::fabs(t.x) > std::fabs(n.x) * length + e.x)
        return false;
    if (std::fabs(t.y) > std::fabs(n.y) * length + e.y)
        return false;
    if (std::fabs(t.z) > std::fabs(n.z) * length + e.z)
        return false;
    // The last three axes are the cross products of the direction with the box axes. The segment
    // has no extent along them, so its length drops out and only the box's half sizes count.
    if (std::fabs(t.y * n.z - t.z * n.y) > e.y * std::fabs(n.z) + e.z * std::fabs(n.y))
        return false;
    if (std::fabs(t.z * n.x - t.x * n.z) > e.x * std::fabs(n.z) + e.z * std::fabs(n.x))
        return false;
    if (std::fabs(t.x * n.y - t.y * n.x) > e.x * std::fabs(n.y) + e.y * std::fabs(n.x))
        return false;
    return true;
}

void cBoundingBox::ClampInside(const cBoundingBox& inner, cVector2& offset) const
{
    if (min.x > inner.min.x + offset.x)
        offset.x = min.x - inner.min.x;
    // Runs after the min test and reads the offset that test may have changed, so the max side has
    // the last word. A max of 100 and an inner max of 110 with offset 0 give -10.
    if (max.x < inner.max.x + offset.x)
        offset.x = max.x - inner.max.x;
    if (min.y > inner.min.y + offset.y)
        offset.y = min.y - inner.min.y;
    if (max.y < inner.max.y + offset.y)
        offset.y = max.y - inner.max.y;
}
