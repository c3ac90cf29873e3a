/*
 * Places a local axis-aligned box in the world by a matrix and tests it against another by
 * projecting both on shared axes. The setters only store their input and mark the cached world
 * centre and axes dirty. Intersects and GetOverlap call Update on both boxes before CollectAxes
 * and Project read that cache, which is why they take the other box as non-const.
 */
#include "graphics/source/directx/oriented_box.h"

#include <algorithm>
#include <cmath>

void cOrientedBox::Reset()
{
    mBox.Reset();
    mDirty = true;
}

void cOrientedBox::AddPoint(const cVector3& p)
{
    mBox.AddPoint(p);
    mDirty = true;
}

void cOrientedBox::SetLocalBox(const cBoundingBox& box)
{
    mBox = box;
    mDirty = true;
}

void cOrientedBox::SetMatrix(const cMatrix& m)
{
    mMatrix = m;
    mHasSecond = false;
    mDirty = true;
}

void cOrientedBox::SetMatrices(const cMatrix& m1, const cMatrix& m2)
{
    mMatrix = m1;
    mSecond = m2;
    mHasSecond = true;
    mDirty = true;
}

void cOrientedBox::Update()
{
    if (!mDirty)
        return;
    mDirty = false;
    const cVector3 half = (mBox.max - mBox.min) * 0.5f;
    const cVector3 localCenter = (mBox.max + mBox.min) * 0.5f;
    // The centre goes through the whole matrix, the half axes only through rows 0-2, so
    // translation moves the box without changing its extents. With half.x = 2 and row 0 = (0, 3,
    // 0) the half axis is (0, 6, 0) and the unit axis (0, 1, 0).
    mCenter = Vec3TransformCoord(localCenter, mMatrix);
    const float extents[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        mHalfAxes[i] = mMatrix.GetRow3(i) * extents[i];
        mAxes[i] = Vec3Normalized(mHalfAxes[i]);
    }
}

void cOrientedBox::CollectAxes(const cOrientedBox& other, cVector3 axes[15]) const
{
    for (int i = 0; i < 3; ++i) {
        axes[i] = mAxes[i];
        axes[3 + i] = other.mAxes[i];
    }
    // Parallel axes give a zero cross product; both projections are then [0, 0], which neither
    // separates the boxes nor adds overlap.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            axes[6 + i * 3 + j] = Vec3Cross(mAxes[i], other.mAxes[j]);
}

void cOrientedBox::Project(const cVector3& axis, float* low, float* high) const
{
    const float centre = Vec3Dot(mCenter, axis);
    // The farthest corner takes each half axis with the sign that adds to the sum, hence the
    // absolute values.
    const float radius = std::fabs(Vec3Dot(mHalfAxes[0], axis)) + std::fabs(Vec3Dot(mHalfAxes[1], axis)) +
                         std::fabs(Vec3Dot(mHalfAxes[2], axis));
    *low = centre - radius;
    *high = centre + radius;
}

bool cOrientedBox::Intersects(cOrientedBox& other)
{
    Update();
    other.Update();
    cVector3 axes[15];
    CollectAxes(other, axes);
    for (const cVector3& axis : axes) {
        float lowA, highA, lowB, highB;
        Project(axis, &lowA, &highA);
        other.Project(axis, &lowB, &highB);
        if (highA < lowB || highB < lowA)
            return false;
    }
    return true;
}

float cOrientedBox::GetOverlap(cOrientedBox& other)
{
    Update();
    other.Update();
    cVector3 axes[15];
    CollectAxes(other, axes);
    float largest = 0.0f;
    for (const cVector3& axis : axes) {
        float lowA, highA, lowB, highB;
        Project(axis, &lowA, &highA);
        other.Project(axis, &lowB, &highB);
        if (highA < lowB || highB < lowA)
            return 0.0f;
        // Clamps the other interval's ends into this one: [0, 4] against [3, 9] gives 4 - 3 = 1.
        const float inside = MedianOf3(highB, lowA, highA) - MedianOf3(lowB, lowA, highA);
        largest = std::max(largest, inside);
    }
    return largest;
}
