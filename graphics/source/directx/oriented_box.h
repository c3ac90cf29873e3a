#pragma once
// A box with its own matrix: a local axis-aligned box placed in the world by
// the matrix. The world centre and axes are cached; setters mark them dirty
// and Update recomputes them.

#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/vector.h"

class cOrientedBox {
public:
    cOrientedBox() = default;
    explicit cOrientedBox(const cVector3& point) : mBox(point) {}
    cOrientedBox(const cVector3& a, const cVector3& b) : mBox(a, b) {}

    // Local box empty.
    void Reset();
    void AddPoint(const cVector3& p);
    void SetLocalBox(const cBoundingBox& box);
    void SetMatrix(const cMatrix& m);
    // Keeps a second matrix beside the first; nothing reads it yet.
    void SetMatrices(const cMatrix& m1, const cMatrix& m2);

    // Recomputes the cache when dirty.
    void Update();
    // Separating-axis test on fifteen axes (both boxes' axes and their
    // pairwise cross products).
    bool Intersects(cOrientedBox& other);
    // 0 when separated; else the longest part of the other box's projection
    // that lies inside this box's projection, over the fifteen axes.
    float GetOverlap(cOrientedBox& other);

    const cMatrix& GetMatrix() const { return mMatrix; }
    const cBoundingBox& GetLocalBox() const { return mBox; }
    bool IsDirty() const { return mDirty; }
    // Valid after Update.
    const cVector3& GetCenter() const { return mCenter; }
    const cVector3& GetAxis(int i) const { return mAxes[i]; }
    const cVector3& GetHalfAxis(int i) const { return mHalfAxes[i]; }

private:
    // The fifteen test axes for this box against another (both updated).
    void CollectAxes(const cOrientedBox& other, cVector3 axes[15]) const;
    // The interval of this box's projection on an axis.
    void Project(const cVector3& axis, float* low, float* high) const;

    cMatrix mMatrix;
    cBoundingBox mBox;
    cMatrix mSecond;
    bool mHasSecond = false;
    cVector3 mCenter;
    cVector3 mAxes[3];
    cVector3 mHalfAxes[3];
    bool mDirty = true;
};
