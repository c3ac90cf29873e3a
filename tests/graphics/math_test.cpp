// The maths layer against hand-computed values.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/frustum.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/oriented_box.h"
#include "graphics/source/directx/vector.h"

namespace {

// Default tolerance, which leaves room for the rounding of sine, cosine and square roots; results
// that come out exact are compared with EXPECT_EQ instead.
constexpr float kEps = 1e-5f;
constexpr float kPi = std::numbers::pi_v<float>;

// Checks each component by itself, so a failure shows which of x, y or z is off. The failure is
// reported at the line in here, not at the caller's.
void ExpectNear(const cVector3& a, const cVector3& b, float eps = kEps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Spans 0 to 1 rather than being centred on the origin, so 0.5 is the middle of each axis in the
// ray and segment tables.
const cBoundingBox kUnitBox(cVector3(0, 0, 0), cVector3(1, 1, 1));

} // namespace

// The cut-off lies between lengths 0.0001 and 0.00011: the first comes back unchanged, the second
// is stretched to length 1. The zero vector falls on the unchanged side, so nothing is divided by
// zero.
TEST(VectorMath, NormalizeLeavesTinyVectorsAlone)
{
    struct Case {
        cVector3 in, out;
    } cases[] = {
        {{0.0001f, 0, 0}, {0.0001f, 0, 0}},
        {{0.00011f, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, -0.00005f, 0.00005f}, {0, -0.00005f, 0.00005f}},
    };
    for (const Case& c : cases) {
        cVector3 v = c.in;
        Vec3Normalize(v);
        // The default tolerance is a tenth of the 0.0001 input and would let a change of 5 percent
        // pass; 1e-7 does not.
        ExpectNear(v, c.out, 1e-7f);
    }
}

TEST(VectorMath, Helpers)
{
    // With the value first and the limits after it, the median works as a clamp: 5 stays, -1
    // becomes 0 and 11 becomes 10.
    EXPECT_EQ(MedianOf3(5, 0, 10), 5);
    EXPECT_EQ(MedianOf3(-1, 0, 10), 0);
    EXPECT_EQ(MedianOf3(11, 0, 10), 10);
    EXPECT_EQ(MedianOf3(3, 7, 1), 3); // middle value whatever the order

    float argb[4];
    // The highest byte comes out first, as alpha, and each byte is divided by 255: 0x80 is 128,
    // 0x40 is 64.
    UnpackARGB(0x80ff4000u, argb);
    EXPECT_FLOAT_EQ(argb[0], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(argb[1], 1.0f);
    EXPECT_FLOAT_EQ(argb[2], 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(argb[3], 0.0f);

    cVector4 low;
    // The minimum is taken per component, so the result mixes both inputs: 1 and -2 from the
    // first, 3 and -4 from the second.
    Vec4Min(&low, {1, 5, -2, 0}, {2, 3, -1, -4});
    EXPECT_EQ(low, cVector4(1, 3, -2, -4));
}

TEST(MatrixMath, Builders)
{
    cMatrix m;
    m.TranslationScale({1, 2, 3}, {4, 5, 6});
    // Row by row: the scale sits on the diagonal and the translation in elements 12 to 14, which
    // are row 3.
    const float expected[16] = {4, 0, 0, 0, 0, 5, 0, 0, 0, 0, 6, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.Data()[i], expected[i]) << i;

    // A point goes through scale, then translation (row vectors).
    ExpectNear(Vec3TransformCoord({1, 1, 1}, m), {5, 7, 9});

    // The matrix still holds the scale from above, so this also checks that Translation overwrites
    // everything: m[0][0] goes from 4 back to 1.
    m.Translation({7, 8, 9});
    EXPECT_EQ(m.GetTranslation(), cVector3(7, 8, 9));
    EXPECT_EQ(m.m[0][0], 1);

    MatrixScaleRows(m, {2, 3, 4});
    EXPECT_EQ(m.m[0][0], 2);
    EXPECT_EQ(m.m[1][1], 3);
    EXPECT_EQ(m.m[2][2], 4);
    EXPECT_EQ(m.GetTranslation(), cVector3(7, 8, 9)); // row 3 untouched

    // The axes become rows 0 to 2 and the position row 3. The point (1, 0, 0) picks out row 0, and
    // (0, 1, 0) + (5, 6, 7) gives (5, 7, 7).
    m.FromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, 6, 7});
    ExpectNear(Vec3TransformCoord({1, 0, 0}, m), {5, 7, 7});
    EXPECT_EQ(m.m[3][3], 1);
    EXPECT_EQ(m.m[0][3], 0);
}

TEST(MatrixMath, MultiplyAndInverse)
{
    // With row vectors the left factor acts first. Swapped, the point would move to (11, 0, 0) and
    // then turn to (0, 11, 0).
    const cMatrix a = MatrixRotationZ(kPi / 2) * MatrixTranslation(10, 0, 0);
    // (1, 0, 0) turns to (0, 1, 0), then moves.
    ExpectNear(Vec3TransformCoord({1, 0, 0}, a), {10, 1, 0});
    cMatrix inverse;
    ASSERT_TRUE(MatrixInverse(a, &inverse));
    ExpectNear(Vec3TransformCoord({10, 1, 0}, inverse), {1, 0, 0});

    // A y scale of 0 flattens space, so there is no inverse. The output must then keep its old
    // value, which is why it starts as something recognisable.
    cMatrix untouched = MatrixTranslation(1, 2, 3);
    EXPECT_FALSE(MatrixInverse(MatrixScaling(1, 0, 1), &untouched));
    EXPECT_EQ(untouched, MatrixTranslation(1, 2, 3));
}

TEST(MatrixMath, LookAtTurnsZTowardTheTarget)
{
    cMatrix m;
    // Straight along +z: a pure translation.
    m.LookAt({1, 2, 3}, {1, 2, 10});
    // The eye position goes into row 3 with its own sign: this matrix places an object in the
    // world, while ViewLookAt below brings the world before the eye.
    EXPECT_EQ(m, MatrixTranslation(1, 2, 3));

    // Straight along -z: half a turn about y.
    m.LookAt({0, 0, 0}, {0, 0, -4});
    ExpectNear(m.GetRow3(0), {-1, 0, 0});
    ExpectNear(m.GetRow3(1), {0, 1, 0});
    ExpectNear(m.GetRow3(2), {0, 0, -1});

    // Off the axis the z row follows the direction to the target.
    const cVector3 targets[] = {{5, 0, 0}, {0, 5, 0}, {3, -4, 0}, {1, 1, 1}, {-2, 0.5f, -7}};
    for (const cVector3& target : targets) {
        m.LookAt({0, 0, 0}, target);
        // Row 2 is where the local z axis ends up. Targets need not be one unit away, hence the
        // normalising: (3, -4, 0) gives (0.6, -0.8, 0).
        ExpectNear(m.GetRow3(2), Vec3Normalized(target));
        // Still a rotation: the x and y rows stay unit length.
        EXPECT_NEAR(Vec3Length(m.GetRow3(0)), 1, kEps);
        EXPECT_NEAR(Vec3Length(m.GetRow3(1)), 1, kEps);
    }

    // Nearly along z: rounding must not leave acos's domain.
    m.LookAt({0, 0, 0}, {1e-7f, 0, 1});
    for (float f : m.m[0])
        EXPECT_TRUE(std::isfinite(f));
    m.LookAt({0, 0, 0}, {0, 1e-7f, -1});
    ExpectNear(m.GetRow3(2), {0, 0, -1});
}

TEST(MatrixMath, ViewLookAtIsALeftHandedView)
{
    cMatrix view;
    view.ViewLookAt({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    // A view moves the world against the eye: the eye at z = -5 shifts everything by +5, so the
    // target lies 5 ahead on +z.
    EXPECT_EQ(view, MatrixTranslation(0, 0, 5));

    // From the side: the target lies straight ahead, up stays up.
    view.ViewLookAt({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(Vec3TransformCoord({0, 0, 0}, view), {0, 0, 5});
    ExpectNear(Vec3TransformCoord({5, 1, 0}, view), {0, 1, 0});
    // Forward is (-1, 0, 0) here, so up x forward is (0, 0, 1): a point one unit along world z
    // from the eye appears one unit to the right.
    ExpectNear(Vec3TransformCoord({5, 0, 1}, view), {1, 0, 0}); // right = up x forward
}

TEST(BoundingBox, EmptyBoxAndPoints)
{
    cBoundingBox box;
    EXPECT_TRUE(box.IsEmpty());
    // The limits start inverted, so that the first point added lies below min and above max and
    // becomes both corners.
    EXPECT_EQ(box.min.x, FLT_MAX);
    EXPECT_EQ(box.max.z, -FLT_MAX);

    cBoundingBox moved = box;
    // An empty box has to pass through unchanged. Doubling FLT_MAX would overflow to infinity and
    // the box would no longer equal an empty one.
    moved.Transform(MatrixScaling(2, 2, 2) * MatrixTranslation(1, 1, 1));
    EXPECT_EQ(moved, box);

    box.AddPoint({1, 2, 3});
    EXPECT_EQ(box.min, cVector3(1, 2, 3));
    EXPECT_EQ(box.max, cVector3(1, 2, 3));
    box.AddPoint({-1, 5, 3});
    // The constructor accepts opposite corners in mixed order and sorts them per axis, here to min
    // (-1, 2, 3) and max (1, 5, 3).
    EXPECT_EQ(box, cBoundingBox(cVector3(1, 5, 3), cVector3(-1, 2, 3)));
}

TEST(BoundingBox, CornersAndTransform)
{
    const cBoundingBox box(cVector3(0, 0, 0), cVector3(1, 2, 3));
    // The index is not a bit mask: after min come the corners with only z, x or y at max, then xy,
    // xz and yz, then max. The three different edge lengths make a swapped axis show.
    const cVector3 corners[] = {{0, 0, 0}, {0, 0, 3}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 3}, {0, 2, 3}, {1, 2, 3}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(box.GetCorner(i), corners[i]) << i;
    // Indices outside 0 to 7, below or above, give the max corner.
    EXPECT_EQ(box.GetCorner(-1), corners[7]);
    EXPECT_EQ(box.GetCorner(100), corners[7]);

    cBoundingBox turned = box;
    // A quarter turn maps (x, y) to (-y, x), so the y range 0 to 2 becomes x from -2 to 0. The
    // result is again an axis-aligned box.
    turned.Transform(MatrixRotationZ(kPi / 2));
    ExpectNear(turned.min, {-2, 0, 0});
    ExpectNear(turned.max, {0, 1, 3});
}

TEST(BoundingBox, RayHits)
{
    struct Case {
        const char* what;
        cRay ray;
        bool hit;
        // Counted in lengths of the direction vector: a gap of 5 with a direction of length 10
        // gives 0.5. It is the entry if that lies ahead, otherwise the exit, so from x = 5 looking
        // along +x the crossings -5 and -4 give -4. A box behind the origin still counts as a hit.
        float distance;
    } cases[] = {
        {"from outside", {{-5, 0.5f, 0.5f}, {1, 0, 0}}, true, 5},
        {"long direction", {{-5, 0.5f, 0.5f}, {10, 0, 0}}, true, 0.5f},
        {"from inside: the exit", {{0.5f, 0.5f, 0.5f}, {1, 0, 0}}, true, 0.5f},
        {"box behind: negative", {{5, 0.5f, 0.5f}, {1, 0, 0}}, true, -4},
        {"diagonal", {{-1, -1, 0.5f}, {1, 1, 0}}, true, 1},
        {"passes beside", {{-5, 5, 0.5f}, {1, 0, 0}}, false, 0},
        {"passes above in z", {{-5, 0.5f, 5}, {1, 0, 0}}, false, 0},
        {"points away in y", {{0.5f, 3, 0.5f}, {0, 1, 0}}, true, -2},
    };
    for (const Case& c : cases) {
        float distance = 123;
        EXPECT_EQ(kUnitBox.IntersectRay(c.ray, &distance), c.hit) << c.what;
        // The distance is compared for hits only; what it holds after a miss is left open.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, kEps) << c.what;
        }
    }
}

TEST(BoundingBox, SegmentTest)
{
    struct Case {
        const char* what;
        // The ray is a segment here, from the origin to origin plus direction. For the reach case,
        // x runs from -5 to -1 with midpoint -3; a reach of 4 to either side gets to 1 and so
        // meets the box.
        cRay ray;
        bool hit;
    } cases[] = {
        {"through", {{-5, 0.5f, 0.5f}, {10, 0, 0}}, true},
        {"beside", {{-5, 5, 0.5f}, {10, 0, 0}}, false},
        {"stops short", {{-5, 0.5f, 0.5f}, {1, 0, 0}}, false},
        {"ends inside", {{-2, 0.5f, 0.5f}, {2.5f, 0, 0}}, true},
        // The direction's full length counts to either side of the midpoint.
        {"within the reach past its end", {{-5, 0.5f, 0.5f}, {4, 0, 0}}, true},
        {"diagonal through a corner", {{-0.5f, 0, 0.5f}, {2, 2, 0}}, true},
        {"diagonal missing the corner", {{-3, 0.5f, 0.5f}, {1, 3, 0}}, false},
        {"zero length inside", {{0.5f, 0.5f, 0.5f}, {0, 0, 0}}, true},
        {"zero length outside", {{2, 0.5f, 0.5f}, {0, 0, 0}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kUnitBox.IntersectsSegment(c.ray), c.hit) << c.what;
}

TEST(BoundingBox, ClampInside)
{
    const cBoundingBox outer(cVector3(0, 0, 0), cVector3(10, 10, 0));
    const cBoundingBox inner(cVector3(2, 2, 0), cVector3(4, 4, 0));
    cVector2 offset(-5, 3);
    // The offset is limited so that the moved inner box stays within the outer one. Spanning 2 to
    // 4 inside 0 to 10, it may move by -2 to 6 on each axis.
    outer.ClampInside(inner, offset);
    EXPECT_EQ(offset, cVector2(-2, 3));
    offset = cVector2(10, 7);
    outer.ClampInside(inner, offset);
    EXPECT_EQ(offset, cVector2(6, 6));

    // Larger than the outer box: ends on the outer box's max.
    const cBoundingBox wide(cVector3(-5, 0, 0), cVector3(20, 1, 0));
    offset = cVector2(0, 0);
    outer.ClampInside(wide, offset);
    // The limits cross here: the min side asks for at least 5, the max side for at most -10. The
    // max side wins, which puts the box at -15 to 10.
    EXPECT_EQ(offset.x, -10);
    EXPECT_EQ(offset.y, 0);
}

TEST(Frustum, PlanesAndBoxes)
{
    // The identity as view-projection: -1..1 in x and y, 0..1 in z.
    const cFrustum f(cMatrix::Identity());
    // A point is inside where ax + by + cz + d is at least 0; for the left plane x + 1 >= 0 means
    // x >= -1.
    EXPECT_EQ(f.GetPlane(cFrustum::kLeft), cPlane(1, 0, 0, 1));
    EXPECT_EQ(f.GetPlane(cFrustum::kRight), cPlane(-1, 0, 0, 1));
    EXPECT_EQ(f.GetPlane(cFrustum::kTop), cPlane(0, -1, 0, 1));
    EXPECT_EQ(f.GetPlane(cFrustum::kBottom), cPlane(0, 1, 0, 1));
    EXPECT_EQ(f.GetPlane(cFrustum::kFar), cPlane(0, 0, -1, 1));
    EXPECT_EQ(f.GetPlane(cFrustum::kNear), cPlane(0, 0, 1, 0));

    struct Case {
        const char* what;
        cBoundingBox box;
        bool inside;
    } cases[] = {
        {"inside", {cVector3(-0.5f, -0.5f, 0.2f), cVector3(0.5f, 0.5f, 0.8f)}, true},
        {"straddles the right plane", {cVector3(0.5f, 0, 0.5f), cVector3(2, 0.1f, 0.6f)}, true},
        {"touches the right plane", {cVector3(1, 0, 0.5f), cVector3(2, 0.1f, 0.6f)}, true},
        {"just past the right plane", {cVector3(1.01f, 0, 0.5f), cVector3(2, 0.1f, 0.6f)}, false},
        {"behind the near plane", {cVector3(0, 0, -2), cVector3(0.1f, 0.1f, -0.1f)}, false},
        {"beyond the far plane", {cVector3(0, 0, 1.5f), cVector3(0.1f, 0.1f, 3)}, false},
        {"above the top", {cVector3(0, 1.5f, 0.5f), cVector3(0.1f, 3, 0.6f)}, false},
    };
    // Touching counts as inside: a box starting at x = 1 is at distance 0 from the right plane,
    // one starting at 1.01 is at -0.01 and is rejected.
    for (const Case& c : cases)
        EXPECT_EQ(f.IntersectsBox(c.box), c.inside) << c.what;

    // Planes are normalised; a near-zero plane is left alone.
    const cFrustum scaled(MatrixScaling(2, 2, 1));
    EXPECT_NEAR(f.GetPlane(cFrustum::kLeft).x, 1, kEps);
    // Before normalising, the plane is (2, 0, 0, 1). Dividing all four values by the normal's
    // length 2 gives d = 0.5, so the left edge lies at x = -0.5.
    EXPECT_EQ(scaled.GetPlane(cFrustum::kLeft), cPlane(1, 0, 0, 0.5f));
    // Dividing by so short a normal would blow d up from 3 to 60000.
    cPlane tiny(0.00005f, 0, 0, 3);
    NormalizePlane(tiny);
    EXPECT_EQ(tiny, cPlane(0.00005f, 0, 0, 3));
}

TEST(OrientedBox, UpdateAndIntersection)
{
    cOrientedBox a(cVector3(-0.5f, -0.5f, -0.5f), cVector3(0.5f, 0.5f, 0.5f));
    cOrientedBox b = a;
    // A box is dirty from the start and again after each SetMatrix, until its centre and axes are
    // worked out anew.
    EXPECT_TRUE(a.IsDirty());

    b.SetMatrix(MatrixScaling(2, 1, 1) * MatrixTranslation(3, 0, 0));
    b.Update();
    EXPECT_FALSE(b.IsDirty());
    ExpectNear(b.GetCenter(), {3, 0, 0});
    // The half axis carries the scale, 0.5 x 2 = 1, whereas GetAxis gives the direction at unit
    // length.
    ExpectNear(b.GetHalfAxis(0), {1, 0, 0});
    ExpectNear(b.GetAxis(0), {1, 0, 0});
    EXPECT_FALSE(a.Intersects(b));

    // Turned by 45 degrees its corner reaches 0.707 toward the other box.
    b.SetMatrix(MatrixRotationZ(kPi / 4) * MatrixTranslation(1.6f, 0, 0));
    EXPECT_TRUE(b.IsDirty());
    // No Update call comes before this, so Intersects has to take up the new matrix itself. The
    // corner reaches 1.6 - 0.707 = 0.893, short of the face at 0.5; from 1.1 it reaches 0.393 and
    // the boxes meet.
    EXPECT_FALSE(a.Intersects(b));
    b.SetMatrix(MatrixRotationZ(kPi / 4) * MatrixTranslation(1.1f, 0, 0));
    EXPECT_TRUE(a.Intersects(b));

    // Overlap: the longest inside part over the axes (y here: the whole 1).
    b.SetMatrix(MatrixTranslation(0.8f, 0, 0));
    // On x the boxes share only 0.3 to 0.5, on y and z the whole 1, and the largest is returned. A
    // gap on one axis, as at 1.8 below, makes the result 0.
    EXPECT_NEAR(a.GetOverlap(b), 1.0f, kEps);
    b.SetMatrix(MatrixTranslation(1.8f, 0, 0));
    EXPECT_EQ(a.GetOverlap(b), 0.0f);

    // A flat box keeps a zero axis rather than dividing by zero.
    cOrientedBox flat(cVector3(0, 0, 0), cVector3(1, 1, 0));
    flat.Update();
    EXPECT_EQ(flat.GetAxis(2), cVector3(0, 0, 0));
}
