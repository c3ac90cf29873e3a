#include "graphics/source/directx/oriented_box.h"

#include <algorithm>
#include <cmath>

void cOrientedBox::Reset()
{
    m_box.Reset();
    m_dirty = true;
}

void cOrientedBox::AddPoint(const cVector3& p)
{
    m_box.AddPoint(p);
    m_dirty = true;
}

void cOrientedBox::SetLocalBox(const cBoundingBox& box)
{
    m_box = box;
    m_dirty = true;
}

void cOrientedBox::SetMatrix(const cMatrix& m)
{
    m_matrix = m;
    m_hasSecond = false;
    m_dirty = true;
}

void cOrientedBox::SetMatrices(const cMatrix& m1, const cMatrix& m2)
{
    m_matrix = m1;
    m_second = m2;
    m_hasSecond = true;
    m_dirty = true;
}

void cOrientedBox::Update()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    const cVector3 half = (m_box.max - m_box.min) * 0.5f;
    const cVector3 localCenter = (m_box.max + m_box.min) * 0.5f;
    m_center = Vec3TransformCoord(localCenter, m_matrix);
    const float extents[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        m_halfAxes[i] = m_matrix.GetRow3(i) * extents[i];
        m_axes[i] = Vec3Normalized(m_halfAxes[i]);
    }
}

void cOrientedBox::CollectAxes(const cOrientedBox& other, cVector3 axes[15]) const
{
    for (int i = 0; i < 3; ++i) {
        axes[i] = m_axes[i];
        axes[3 + i] = other.m_axes[i];
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            axes[6 + i * 3 + j] = Vec3Cross(m_axes[i], other.m_axes[j]);
}

void cOrientedBox::Project(const cVector3& axis, float* low, float* high) const
{
    const float centre = Vec3Dot(m_center, axis);
    const float radius = std::fabs(Vec3Dot(m_halfAxes[0], axis)) + std::fabs(Vec3Dot(m_halfAxes[1], axis)) +
                         std::fabs(Vec3Dot(m_halfAxes[2], axis));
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
        const float inside = MedianOf3(highB, lowA, highA) - MedianOf3(lowB, lowA, highA);
        largest = std::max(largest, inside);
    }
    return largest;
}
