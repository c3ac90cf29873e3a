#pragma once

#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/oriented_box.h"
#include "graphics/source/directx/ray.h"
#include "graphics/source/directx/vector.h"

#include <cstdint>

class cGSceneItemRef;
class cTransformNode;

// A picking shape as the collision sees it: a box, or triangles over a
// table of positions. The pointers borrow the model resource's tables and
// the counts are already clamped to them, so every range and index test
// happens once, where the shape is resolved.
struct cCollisionShape {
    enum Kind : uint32_t { kBox = 0, kTriangles = 1, kIndexed = 2 };

    uint32_t kind = kBox; // other values behave as a box
    cBoundingBox box;
    const cVector3* vertices = nullptr;
    uint32_t vertexCount = 0;
    const uint16_t* indices = nullptr; // counted from vertices[0]
    uint32_t indexCount = 0;
};

// The picking and culling volume of a transform node: a local box taken
// from the shape or the model, the world box around it for view culling,
// and the triangles for hit tests. Rays are in object space.
class cCollision {
public:
    explicit cCollision(cTransformNode* node) : mNode(node) {}
    cCollision(const cCollision&) = delete;
    cCollision& operator=(const cCollision&) = delete;

    // The shape (null for none) replaces the model.
    void SetShape(const cCollisionShape* shape);
    // The model replaces the shape; the local box is the model item's box.
    void SetModel(cGSceneItemRef* model);
    const cCollisionShape* GetShape() const { return mShape; }
    cGSceneItemRef* GetModel() const { return mModel; }

    void UpdateWorldBox();
    void UpdateBox();
    // The oriented box widened to z -1000..1000.
    void UpdateDepthBox();

    // The box first, then the triangles of the shape or the model.
    bool HitTest(const cRay& ray) const;
    // As HitTest, keeping the nearest distance (10000 when none lowers it).
    bool HitTestNearest(const cRay& ray, float& distance) const;

    const cBoundingBox& GetLocalBox() const { return mLocalBox; }
    void SetLocalBox(const cBoundingBox& box) { mLocalBox = box; }
    const cBoundingBox& GetWorldBox() const { return mWorldBox; }
    const cOrientedBox& GetOrientedBox() const { return mOrientedBox; }

private:
    cTransformNode* mNode;
    const cCollisionShape* mShape = nullptr;
    cGSceneItemRef* mModel = nullptr;
    cBoundingBox mLocalBox;
    cBoundingBox mWorldBox;
    cOrientedBox mOrientedBox;
};

// Ray against triangle (A, B, C): true on a hit ahead of the origin, with
// the plane distance in units of the direction. The distance is written
// even when the test then fails.
bool IntersectTriangle(const cVector3& origin, const cVector3& direction, const cVector3& a, const cVector3& b,
                       const cVector3& c, float* distance);

// Triangles over strided vertex data: consecutive triples, or triples of
// 16-bit indices counted from the base. An index at or past vertexCount
// makes its triangle miss. The Hit forms stop at the first hit; the Nearest
// forms keep the smallest distance below the one passed in.
bool HitTriangleList(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount);
bool HitIndexedTriangles(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount,
                         const uint16_t* indices, uint32_t indexCount);
bool NearestTriangleList(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount, float& distance);
bool NearestIndexedTriangles(const cRay& ray, const void* vertices, uint32_t stride, uint32_t vertexCount,
                             const uint16_t* indices, uint32_t indexCount, float& distance);
