#pragma once
// An axis-aligned box: min corner then max corner. The empty box has
// min = +FLT_MAX and max = -FLT_MAX, so adding any point makes it valid.
// The same shape serves as a screen rectangle (min x, y = left, top; max x,
// y = right, bottom).

#include <cfloat>

#include "graphics/source/directx/ray.h"
#include "graphics/source/directx/vector.h"

struct cMatrix;

struct cBoundingBox {
    cVector3 min{FLT_MAX, FLT_MAX, FLT_MAX};
    cVector3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    cBoundingBox() = default;
    explicit cBoundingBox(const cVector3& point) : min(point), max(point) {}
    // The box spanned by two corners in any order.
    cBoundingBox(const cVector3& a, const cVector3& b);

    // No point was added: some min is above its max.
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Reset() { *this = cBoundingBox(); }
    cVector3 GetCenter() const { return (min + max) * 0.5f; }
    cVector3 GetSize() const { return max - min; }

    void AddPoint(const cVector3& p);
    void AddBox(const cBoundingBox& b);
    // Corner by index: 0 (min, min, min), 1 (min, min, max), 2 (max, min, min),
    // 3 (min, max, min), 4 (max, max, min), 5 (max, min, max),
    // 6 (min, max, max), anything else (max, max, max).
    cVector3 GetCorner(int index) const;
    // The box around the eight corners transformed by m; an empty box stays
    // empty.
    void Transform(const cMatrix& m);
    // Slab test. On a hit the distance (in units of the ray's direction) is
    // the entry when it lies ahead of the origin, else the exit; a box behind
    // the origin gives a negative distance and still counts as a hit.
    bool IntersectRay(const cRay& ray, float* distance) const;
    // Separating-axis test against the ray taken as a segment around its
    // midpoint, reaching the direction's full length to either side.
    bool IntersectsSegment(const cRay& ray) const;
    // Adjusts a 2D offset so that `inner` moved by it stays inside this box;
    // an inner box wider than this one ends aligned with this box's max.
    void ClampInside(const cBoundingBox& inner, cVector2& offset) const;

    friend bool operator==(const cBoundingBox&, const cBoundingBox&) = default;
};
