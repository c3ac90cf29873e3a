#pragma once
// A view volume: six planes (left, right, top, bottom, far, near) facing
// inward, taken from a view-projection matrix.

#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/vector.h"

struct cMatrix;

// Divides the plane by the length of its normal when that is above
// kZeroLength, else leaves it.
void NormalizePlane(cPlane& plane);

class cFrustum {
public:
    enum Side { kLeft, kRight, kTop, kBottom, kFar, kNear, kPlaneCount };

    // The planes stay unset until SetFromMatrix.
    cFrustum() = default;
    explicit cFrustum(const cMatrix& viewProjection) { SetFromMatrix(viewProjection); }

    void SetFromMatrix(const cMatrix& viewProjection);
    // False when the box lies wholly outside one plane; a box straddling or
    // touching a plane counts as inside.
    bool IntersectsBox(const cBoundingBox& box) const;

    const cPlane& GetPlane(int side) const { return mPlanes[side]; }

private:
    cPlane mPlanes[kPlaneCount];
};
