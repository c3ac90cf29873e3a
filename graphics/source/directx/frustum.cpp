/*
 * Builds six planes from sums and differences of a matrix's columns, scales them to unit normals
 * and tests boxes against them. SetFromMatrix must run before IntersectsBox, which reads the
 * planes it stored.
 */
#include "graphics/source/directx/frustum.h"

#include <cmath>

#include "graphics/source/directx/matrix.h"

void NormalizePlane(cPlane& plane)
{
    const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
    if (length <= kZeroLength)
        return;
    plane.x /= length;
    plane.y /= length;
    plane.z /= length;
    plane.w /= length;
}

void cFrustum::SetFromMatrix(const cMatrix& m)
{
    // Clip x is the point times column 0 and clip w the point times column 3, so x >= -w becomes
    // c3 + c0 >= 0, the left plane.
    auto column = [&](int j) { return cPlane(m.m[0][j], m.m[1][j], m.m[2][j], m.m[3][j]); };
    const cPlane c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
    auto add = [](const cPlane& a, const cPlane& b) { return cPlane(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); };
    auto sub = [](const cPlane& a, const cPlane& b) { return cPlane(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); };
    mPlanes[kLeft] = add(c3, c0);
    mPlanes[kRight] = sub(c3, c0);
    mPlanes[kTop] = sub(c3, c1);
    mPlanes[kBottom] = add(c3, c1);
    mPlanes[kFar] = sub(c3, c2);
    // Depth runs 0..1, so the near plane is z >= 0.
    mPlanes[kNear] = c2;
    for (cPlane& p : mPlanes)
        NormalizePlane(p);
}

bool cFrustum::IntersectsBox(const cBoundingBox& box) const
{
    for (const cPlane& p : mPlanes) {
        // Takes the corner farthest along the normal: if even that one is behind the plane, the
        // whole box is.
        const float x = p.x >= 0.0f ? box.max.x : box.min.x;
        const float y = p.y >= 0.0f ? box.max.y : box.min.y;
        const float z = p.z >= 0.0f ? box.max.z : box.min.z;
        if (p.x * x + p.y * y + p.z * z + p.w < 0.0f)
            return false;
    }
    return true;
}
