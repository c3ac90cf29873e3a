/*
 * Answers whether a ray hits an object and how far along, and keeps the boxes used for picking and
 * culling. A hit test tries the local box first and walks triangles only when that passes; the
 * list and indexed walks share one triangle test, and a null nearest pointer means that any hit
 * will do. Setting a shape or model marks the derived boxes dirty; the Update methods rebuild them
 * from the local box and the node's world matrix and clear the matching flag.
 */
#include "game_scene/source/collision.h"

#include "game_scene/source/model_hit_test.h"
#include "game_scene/source/transform_node.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kEpsilon = 0.0001f;
// Start value for nearest searches, so a triangle at this distance or beyond does not count as a
// hit.
constexpr float kFarDistance = 10000.0f;

cVector3 VertexAt(const void* base, uint32_t stride, uint32_t index)
{
    // Copied bytewise, so the data needs no particular alignment; the position must come first in
    // each stride.
    cVector3 v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + size_t(index) * stride, sizeof v);
    return v;
}

// Tries one triangle; with `nearest`, a hit counts only when it lowers the
// distance.
bool TestTriangle(const cRay& ray, const cVector3& a, const cVector3& b, const cVector3& c, float* nearest)
{
    float t = 0.0f;
    if (!IntersectTriangle(ray.origin, ray.direction, a, b, c, &t))
        return false;
    if (!nearest)
        return true;
    if (t < *nearest) {
        *nearest = t;
        return true;
    }
    return false;
}

bool WalkList(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount, float* nearest)
{
    bool hit = false;
    // Leftover vertices are ignored: with 7, the walk tests 0-2 and 3-5 and stops at 6, as 8 < 7
    // fails.
    for (uint32_t i = 0; i + 2 < vertexCount; i += 3) {
        if (TestTriangle(ray, VertexAt(vertices, stride, i), VertexAt(vertices, stride, i + 1),
                         VertexAt(vertices, stride, i + 2), nearest)) {
            hit = true;
            if (!nearest)
                return true;
        }
    }
    return hit;
}

bool WalkIndexed(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount, const uint16_t* indices,
                 uint32_t indexCount, float* nearest)
{
    bool hit = false;
    for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
        // One bad index skips only this triangle, before any vertex is read.
        const uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        if (TestTriangle(ray, VertexAt(vertices, stride, i0), VertexAt(vertices, stride, i1),
                         VertexAt(vertices, stride, i2), nearest)) {
            hit = true;
            if (!nearest)
                return true;
        }
    }
    return hit;
}

// The triangles of a shape; a box shape (or an unknown kind) has none.
bool ShapeTriangles(const cCollisionShape& shape, const cRay& ray, float* nearest, bool* hasTriangles)
{
    *hasTriangles = true;
    switch (shape.kind) {
    case cCollisionShape::kTriangles:
        return WalkList(ray, shape.vertices, sizeof(cVector3), shape.vertexCount, nearest);
    case cCollisionShape::kIndexed:
        return WalkIndexed(ray, shape.vertices, sizeof(cVector3), shape.vertexCount, shape.indices, shape.indexCount,
                           nearest);
    // True without triangles: the caller has already hit the box, and that is the whole shape.
    default: *hasTriangles = false; return true;
    }
}

} // namespace

bool IntersectTriangle(const cVector3& o, const cVector3& d, const cVector3& a, const cVector3& b, const cVector3& c,
                       float* distance)
{
    const cVector3 e1 = b - a, e2 = c - a;
    cVector3 n = Vec3Cross(e1, e2);
    float k = -Vec3Dot(n, a);
    const float length = Vec3Length(n);
    // Normal and plane constant are scaled together so that dot(n, x) + k = 0 still describes the
    // plane; a degenerate triangle is left unscaled rather than divided by nearly zero.
    if (length >= kEpsilon) {
        n *= 1.0f / length;
        k /= length;
    }
    // Parallel rays leave here with distance unwritten. The sign of s is not tested, so both faces
    // can be hit.
    const float s = Vec3Dot(n, d);
    if (std::fabs(s) < kEpsilon)
        return false;
    // With n = (0,0,1), k = -5, origin 0 and direction (0,0,2), s is 2 and t is 2.5: the plane z =
    // 5 is reached after 2.5 directions.
    const float t = -(Vec3Dot(n, o) + k) / s;
    if (distance)
        *distance = t;
    if (t <= 0.0f)
        return false;
    const cVector3 p3 = o + d * t - a;

    // Project on the plane of the two axes where the normal is smallest.
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    const float largest = std::fmax(ax, std::fmax(ay, az));
    float p[2], u[2], v[2];
    // Ties within the tolerance go to x, then y; a normal of (0,0,1) reaches the last branch and
    // keeps x and y.
    if (largest - ax < kEpsilon) {
        p[0] = p3.y, p[1] = p3.z, u[0] = e1.y, u[1] = e1.z, v[0] = e2.y, v[1] = e2.z;
    } else if (largest - ay < kEpsilon) {
        p[0] = p3.x, p[1] = p3.z, u[0] = e1.x, u[1] = e1.z, v[0] = e2.x, v[1] = e2.z;
    } else {
        p[0] = p3.x, p[1] = p3.y, u[0] = e1.x, u[1] = e1.y, v[0] = e2.x, v[1] = e2.y;
    }
    float alpha, beta;
    // Solves p = alpha * u + beta * v. For u = (4,0), v = (0,4), p = (1,2): beta = 8 / 16 = 0.5,
    // alpha = 1 / 4 = 0.25, and the sum 0.75 is inside. The first branch avoids dividing by a u[0]
    // near zero.
    if (std::fabs(u[0]) < kEpsilon) {
        beta = p[0] / v[0];
        // Written as a negated range so that a NaN from 0 / 0 is rejected as well.
        if (!(beta >= 0.0f && beta <= 1.0f))
            return false;
        alpha = (p[1] - v[1] * beta) / u[1];
    } else {
        beta = (u[0] * p[1] - u[1] * p[0]) / (u[0] * v[1] - u[1] * v[0]);
        if (!(beta >= 0.0f && beta <= 1.0f))
            return false;
        alpha = (p[0] - v[0] * beta) / u[0];
    }
    if (!(alpha >= 0.0f))
        return false;
    return alpha + beta <= 1.0f;
}

bool HitTriangleList(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount)
{
    return WalkList(ray, vertices, stride, vertexCount, nullptr);
}

bool HitIndexedTriangles(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount,
                         const uint16_t* indices, uint32_t indexCount)
{
    return WalkIndexed(ray, vertices, stride, vertexCount, indices, indexCount, nullptr);
}

bool NearestTriangleList(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount, float& distance)
{
    return WalkList(ray, vertices, stride, vertexCount, &distance);
}

bool NearestIndexedTriangles(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount,
                             const uint16_t* indices, uint32_t indexCount, float& distance)
{
    return WalkIndexed(ray, vertices, stride, vertexCount, indices, indexCount, &distance);
}

// Keeps the pointer, not a copy, so the shape must outlive its use here.
void cCollision::SetShape(const cCollisionShape* shape)
{
    // No shape keeps the model and the box, so hit tests fall back to them.
    mShape = shape;
    if (!shape)
        return;
    mModel = nullptr;
    mLocalBox = shape->box;
    mNode->MarkDirty(cTransformNode::kWorldBoxDirty | cTransformNode::kBoxDirty | cTransformNode::kDepthBoxDirty);
}

void cCollision::SetModel(cGSceneItemRef* model)
{
    mModel = model;
    mShape = nullptr;
    mLocalBox = model ? GetModelBox(*model) : cBoundingBox();
    mNode->MarkDirty(cTransformNode::kWorldBoxDirty | cTransformNode::kBoxDirty | cTransformNode::kDepthBoxDirty);
}

void cCollision::UpdateWorldBox()
{
    mWorldBox = mLocalBox;
    mWorldBox.Transform(mNode->GetWorldMatrix());
    mNode->ClearDirty(cTransformNode::kWorldBoxDirty);
}

// Shares mOrientedBox with UpdateDepthBox: whichever ran last decides its content, and each clears
// only its own flag.
void cCollision::UpdateBox()
{
    mOrientedBox = cOrientedBox();
    mOrientedBox.SetLocalBox(mLocalBox);
    mOrientedBox.SetMatrix(mNode->GetWorldMatrix());
    mNode->ClearDirty(cTransformNode::kBoxDirty);
}

void cCollision::UpdateDepthBox()
{
    cBoundingBox deep = mLocalBox;
    deep.min.z = -1000.0f;
    deep.max.z = 1000.0f;
    mOrientedBox = cOrientedBox();
    mOrientedBox.SetLocalBox(deep);
    mOrientedBox.SetMatrix(mNode->GetWorldMatrix());
    mNode->ClearDirty(cTransformNode::kDepthBoxDirty);
}

bool cCollision::HitTest(const cRay& ray) const
{
    if (!mLocalBox.IntersectsSegment(ray))
        return false;
    if (mShape) {
        bool hasTriangles = false;
        return ShapeTriangles(*mShape, ray, nullptr, &hasTriangles);
    }
    if (mModel)
        return HitModelTriangles(*mModel, ray, nullptr);
    return true;
}

bool cCollision::HitTestNearest(const cRay& ray, float& distance) const
{
    distance = kFarDistance;
    // A ray of no length meets nothing (the slab test would take it for a
    // hit); the ray of a singular world matrix is one.
    if (Vec3LengthSq(ray.direction) == 0.0f || !mLocalBox.IntersectRay(ray, &distance))
        return false;
    if (!mShape && !mModel)
        return true;
    // Whatever distance the box test left would shut out the triangles behind the box's near side,
    // so the search starts over from 10000.
    distance = kFarDistance;
    if (mShape) {
        bool hasTriangles = false;
        return ShapeTriangles(*mShape, ray, &distance, &hasTriangles);
    }
    return HitModelTriangles(*mModel, ray, &distance);
}
