/*
 * Checks the ray tests from a single triangle, through triangle lists and indexed triangles, up to
 * a node's collision, which looks at its box first and then at its shape. Distances count in
 * multiples of the ray's direction and not in units of length, so a direction twice as long halves
 * the result. The node tests follow a changed local matrix to the world matrix, which marks the
 * world box dirty until it is computed again. The last tests bring the scene's mouse ray into
 * object space and name a shape through a property.
 */
#include "game_scene/source/collision.h"
#include "game_scene/source/collision_shape_ref.h"
#include "game_scene/source/transform_node.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

struct TriangleCase {
    const char* what;
    cVector3 origin, direction;
    bool hit;
    float distance; // checked on a hit
};

// A right triangle in the plane z 0 with legs of length 1: a point of that plane is inside when x
// and y are not negative and x + y is at most 1.
const cVector3 kA{0, 0, 0}, kB{1, 0, 0}, kC{0, 1, 0};

} // namespace

TEST(IntersectTriangle, Table)
{
    // The edge belongs to the triangle: 0.5 + 0.5 is 1 and hits, 0.6 + 0.6 is 1.2 and misses. The
    // slanted rays move x by 1 on their way to z 0, so -1.1 arrives at -0.1 and misses, -0.75 at
    // 0.25 and hits, and -1 at 0, on the edge, and hits.
    const TriangleCase cases[] = {
        {"through the middle", {0.25f, 0.25f, -1}, {0, 0, 1}, true, 1.0f},
        {"from the back", {0.25f, 0.25f, 2}, {0, 0, -1}, true, 2.0f},
        {"half a direction away", {0.25f, 0.25f, -1}, {0, 0, 2}, true, 0.5f},
        {"on a corner", {0, 0, -1}, {0, 0, 1}, true, 1.0f},
        {"on the long edge", {0.5f, 0.5f, -1}, {0, 0, 1}, true, 1.0f},
        {"beyond the long edge", {0.6f, 0.6f, -1}, {0, 0, 1}, false, 0},
        {"left of the triangle", {-0.1f, 0.5f, -1}, {0, 0, 1}, false, 0},
        {"below the triangle", {0.5f, -0.1f, -1}, {0, 0, 1}, false, 0},
        {"plane behind the origin", {0.25f, 0.25f, 1}, {0, 0, 1}, false, 0},
        {"parallel to the plane", {0.25f, 0.25f, -1}, {1, 0, 0}, false, 0},
        {"slanted", {-1.1f, 0.25f, -1}, {1, 0, 1}, false, 0},
        {"slanted onto it", {-0.75f, 0.25f, -1}, {1, 0, 1}, true, 1.0f},
        {"slanted onto the edge", {-1, 0.25f, -1}, {1, 0, 1}, true, 1.0f},
    };
    for (const TriangleCase& c : cases) {
        // Starts at a value that no row expects, so a hit that forgets to write the distance
        // fails. After a miss the value is not looked at.
        float t = -1;
        EXPECT_EQ(IntersectTriangle(c.origin, c.direction, kA, kB, kC, &t), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(t, c.distance, 1e-5f) << c.what;
        }
    }
    // A triangle standing in the y-z plane projects on the other two axes.
    float t = 0;
    // x is 0 at all three corners, so a projection that kept x would flatten the triangle to a
    // line. In y and z, 0.2 + 0.2 lies inside and 0.8 + 0.8 outside.
    EXPECT_TRUE(IntersectTriangle({-1, 0.2f, 0.2f}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, &t));
    EXPECT_NEAR(t, 1.0f, 1e-5f);
    EXPECT_FALSE(IntersectTriangle({-1, 0.8f, 0.8f}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, &t));
}

TEST(Collision, TriangleListIgnoresAnIncompleteTriple)
{
    // Triangles (0,1,2) and (3,4,5) lie far from the ray; vertex 6 would
    // complete a hit only with two vertices that do not exist.
    const cVector3 vertices[7] = {{10, 10, 0}, {11, 10, 0}, {10, 11, 0}, {20, 20, 0},
                                  {21, 20, 0}, {20, 21, 0}, {0, 0, 0}};
    // Seven vertices make two whole triangles. This ray hits neither, and finishing a third would
    // mean reading past the end of the array.
    const cRay ray{{0.1f, 0.1f, -1}, {0, 0, 2}};
    EXPECT_FALSE(HitTriangleList(ray, vertices, sizeof(cVector3), 7));
    const cRay onSecond{{20.2f, 20.2f, -1}, {0, 0, 2}};
    EXPECT_TRUE(HitTriangleList(onSecond, vertices, sizeof(cVector3), 7));
    // Starts far beyond the hit and is lowered to it: the plane is 1 away and the direction 2
    // long, which gives 0.5.
    float nearest = 10000;
    EXPECT_TRUE(NearestTriangleList(onSecond, vertices, sizeof(cVector3), 7, nearest));
    EXPECT_NEAR(nearest, 0.5f, 1e-5f);
}

TEST(Collision, IndexedTrianglesSkipIndicesOutsideTheTable)
{
    const cVector3 vertices[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 3 is one past the last of three vertices, so its triangle must be skipped and not
    // read.
    const uint16_t bad[3] = {0, 1, 3};
    // The same triangle with its winding reversed still hits, as both sides count. With an index
    // count of 2 there is no whole triangle left.
    const uint16_t good[3] = {2, 1, 0};
    const cRay ray{{0.2f, 0.2f, -1}, {0, 0, 2}};
    EXPECT_FALSE(HitIndexedTriangles(ray, vertices, sizeof(cVector3), 3, bad, 3));
    EXPECT_TRUE(HitIndexedTriangles(ray, vertices, sizeof(cVector3), 3, good, 3));
    EXPECT_FALSE(HitIndexedTriangles(ray, vertices, sizeof(cVector3), 3, good, 2));
}

TEST(Collision, HitTestBoxThenShape)
{
    cTransformNode node;
    cCollision& collision = node.GetCollision();
    const cVector3 triangle[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    cCollisionShape shape;
    shape.kind = cCollisionShape::kTriangles;
    shape.box = cBoundingBox({0, 0, 0}, {1, 1, 0});
    shape.vertices = triangle;
    shape.vertexCount = 3;

    const cRay insideTriangle{{0.2f, 0.2f, -1}, {0, 0, 2}};
    // Inside the unit box but past the triangle's long edge, since 0.9 + 0.9 is above 1. This is
    // the ray that tells the box and the shape apart.
    const cRay boxOnly{{0.9f, 0.9f, -1}, {0, 0, 2}};
    const cRay outside{{2, 2, -1}, {0, 0, 2}};

    collision.SetShape(&shape);
    EXPECT_EQ(collision.GetLocalBox(), shape.box);
    EXPECT_TRUE(collision.HitTest(insideTriangle));
    EXPECT_FALSE(collision.HitTest(boxOnly));
    EXPECT_FALSE(collision.HitTest(outside));

    cCollisionShape box = shape;
    box.kind = 7; // unknown kinds behave as a box
    collision.SetShape(&box);
    EXPECT_TRUE(collision.HitTest(boxOnly));
    float distance = 0;
    EXPECT_TRUE(collision.HitTestNearest(boxOnly, distance));
    // A shape that acts as a box reports a fixed 10000 and no measured distance. With no shape at
    // all the box itself is measured, which gives 0.5 below.
    EXPECT_EQ(distance, 10000.0f);

    // No shape: the box alone decides, and the box stays.
    collision.SetShape(nullptr);
    EXPECT_TRUE(collision.HitTest(boxOnly));
    EXPECT_TRUE(collision.HitTestNearest(boxOnly, distance));
    EXPECT_NEAR(distance, 0.5f, 1e-5f);
}

TEST(Collision, WorldBoxFollowsTheWorldMatrix)
{
    cTransformNode node;
    node.GetCollision().SetLocalBox(cBoundingBox({0, 0, 0}, {2, 1, 0}));
    cMatrix m;
    m.Translation({10, 20, 5});
    node.SetLocalMatrix(m);
    // Works both ways: true going in forces the update, and true coming out says that the world
    // matrix was computed again.
    bool w = false;
    node.UpdateWorldMatrix(w);
    EXPECT_TRUE(w);
    EXPECT_TRUE(node.GetDirty() & cTransformNode::kWorldBoxDirty);
    node.GetCollision().UpdateWorldBox();
    EXPECT_EQ(node.GetCollision().GetWorldBox(), cBoundingBox({10, 20, 5}, {12, 21, 5}));
    EXPECT_FALSE(node.GetDirty() & cTransformNode::kWorldBoxDirty);
    // Nothing dirty and nothing forced: nothing recomputed.
    bool again = false;
    node.UpdateWorldMatrix(again);
    EXPECT_FALSE(again);
}

TEST_F(SceneTest, SingularWorldMatrixGivesAMouseRayThatHitsNothing)
{
    cSceneObject object(cNameId("flat"), nullptr);
    // The box is so large that an ordinary ray could not miss it, so the miss has to come from the
    // ray itself.
    object.GetCollision().SetLocalBox(cBoundingBox({-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}));
    // A z scale of 0 leaves the matrix without an inverse, so the mouse ray cannot be brought into
    // object space.
    object.GetTransform().SetLocalMatrix(MatrixScaling(1, 1, 0));
    object.UpdateWorldState(false, false);
    mScene->SetMouseRay({{0, 0, -10}, {0, 0, 20}});
    const cRay ray = object.GetTransform().GetLocalMouseRay();
    EXPECT_FALSE(object.GetCollision().HitTest(ray));
    float distance = 0;
    EXPECT_FALSE(object.GetCollision().HitTestNearest(ray, distance));

    // A regular matrix maps the ray into object space.
    cMatrix m;
    m.Translation({100, 0, 0});
    object.GetTransform().SetLocalMatrix(m);
    object.UpdateWorldState(false, false);
    // World x 100 less the translation of 100 gives local x 0. A translation does not act on
    // directions, so z stays 20.
    mScene->SetMouseRay({{100, 0, -10}, {0, 0, 20}});
    const cRay local = object.GetTransform().GetLocalMouseRay();
    EXPECT_NEAR(local.origin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.direction.z, 20.0f, 1e-4f);
}

TEST_F(SceneTest, CollisionNamingAMissingItemKeepsNoShape)
{
    cSceneObject object(cNameId("o"), nullptr);
    object.GetCollision().SetLocalBox(cBoundingBox({0, 0, 0}, {1, 1, 0}));
    object.GetProperties().SetString("collision", "no_such_model.item");
    // Naming an item creates the reference even when the item is missing. The reference then holds
    // no shape, and the box set before goes on answering hit tests.
    ASSERT_NE(object.GetCollisionShape(), nullptr);
    EXPECT_EQ(object.GetCollisionShape()->GetShape(), nullptr);
    EXPECT_EQ(object.GetCollision().GetShape(), nullptr);
    EXPECT_TRUE(object.GetCollision().HitTest({{0.5f, 0.5f, -1}, {0, 0, 2}}));
}
