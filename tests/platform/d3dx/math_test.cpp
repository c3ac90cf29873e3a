/*
 * Pins down the conventions of the vector, matrix and quaternion functions with small cases worked
 * by hand. Vectors are rows multiplied from the left, so in a product the left matrix acts first
 * and translation sits in the fourth row. Views and projections are left-handed, with depth
 * running from 0 to 1. Results are compared within a small absolute tolerance, and rotations are
 * mostly compared as matrices.
 */
#include "platform/d3dx/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectNear(const Matrix& a, const Matrix& b, float eps = 1e-5f)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], eps) << i << "," << j;
    }
}

// Fills row by row: value 6 goes to row 1, column 2. Pass exactly 16 values; more would write past
// the matrix, and fewer would leave default elements.
Matrix FromRows(std::initializer_list<float> values)
{
    Matrix m;
    int i = 0;
    for (float v : values)
        m.m[i / 4][i % 4] = v, ++i;
    return m;
}

TEST(MathTest, MultiplyAppliesTheLeftMatrixFirst)
{
    Matrix a = FromRows({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1});
    Matrix b = FromRows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1});
    // Rows of a times columns of b, worked by hand.
    ExpectNear(MatrixMultiply(a, b), FromRows({2, 6, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 6, 12, 20, 1}));
    // A translation then a scale: the point moves first.
    Vector3 p = Vec3TransformCoord({1, 1, 1}, MatrixMultiply(MatrixTranslation(1, 2, 3), MatrixScaling(2, 2, 2)));
    // Each coordinate is moved and then doubled: (1 + 1) * 2 = 4. The opposite order would give
    // (3, 4, 5).
    ExpectNear(p, {4, 6, 8});
}

TEST(MathTest, InverseUndoesAndFailsOnSingular)
{
    Matrix m = MatrixMultiply(MatrixMultiply(MatrixScaling(2, 4, 0.5f), MatrixRotationAxis({1, 2, 3}, 0.7f)),
                              MatrixTranslation(5, -6, 7));
    Matrix inverse;
    float det = 0;
    ASSERT_TRUE(MatrixInverse(m, &inverse, &det));
    // Only the scale changes volume, so the determinant is 2 * 4 * 0.5 = 4.
    EXPECT_NEAR(det, 4.0f, 1e-4f);
    // A default Matrix is the identity.
    ExpectNear(MatrixMultiply(m, inverse), Matrix{}, 1e-5f);

    Matrix singular = MatrixScaling(1, 0, 1);
    Matrix untouched = MatrixTranslation(9, 9, 9);
    // The determinant pointer may be omitted, and a failed inverse must leave the output as it
    // was.
    EXPECT_FALSE(MatrixInverse(singular, &untouched));
    EXPECT_EQ(untouched, MatrixTranslation(9, 9, 9));
    // The second row is twice the first, so the determinant is 0 although no row is zero.
    Matrix rank2 = FromRows({1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_FALSE(MatrixInverse(rank2, &untouched));
}

TEST(MathTest, TransformsOfVectorsAndCoordinates)
{
    // The last column makes w equal z + 2, which is 5 for this point. Vec3Transform returns the
    // undivided x of 1 + 10 = 11, while the coordinate version divides by w.
    Matrix m = FromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 10, 20, 30, 2});
    Vector4 h = Vec3Transform({1, 2, 3}, m);
    EXPECT_FLOAT_EQ(h.x, 11);
    EXPECT_FLOAT_EQ(h.w, 5); // z + 2
    ExpectNear(Vec3TransformCoord({1, 2, 3}, m), {11.0f / 5, 22.0f / 5, 33.0f / 5});
    ExpectNear(Vec3TransformNormal({1, 2, 3}, m), {1, 2, 3}); // no translation
    Vector4 in[2] = {{1, 0, 0, 1}, {0, 1, 0, 0}};
    Vector4 out[2];
    // The strides are in bytes, so the arrays could hold larger structures.
    Vec4TransformArray(out, sizeof(Vector4), in, sizeof(Vector4), MatrixTranslation(1, 2, 3), 2);
    EXPECT_FLOAT_EQ(out[0].x, 2);
    EXPECT_FLOAT_EQ(out[0].z, 3);
    EXPECT_FLOAT_EQ(out[1].x, 0); // w 0 ignores the translation
    EXPECT_FLOAT_EQ(out[1].y, 1);
}

// A zero length must not be divided by, or the result would be NaN. The other case is a 3-4-5
// triangle, giving 0.6 and 0.8.
TEST(MathTest, NormalizeLeavesZeroAlone)
{
    ExpectNear(Vec3Normalize({0, 0, 0}), {0, 0, 0});
    ExpectNear(Vec3Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
    Vector4 v = Vec4Normalize({0, 0, 0, 0});
    EXPECT_EQ(v.w, 0);
}

TEST(MathTest, RotationsAreLeftHandedAndAxisIsNormalised)
{
    // About +y by 90 degrees: x goes to -z.
    ExpectNear(Vec3TransformCoord({1, 0, 0}, MatrixRotationY(kPi / 2)), {0, 0, -1});
    // The axes here have lengths 5, 2 and 0.5, so these match only if the function normalises
    // them.
    ExpectNear(MatrixRotationAxis({0, 5, 0}, 0.3f), MatrixRotationY(0.3f));
    ExpectNear(MatrixRotationAxis({2, 0, 0}, 0.3f), MatrixRotationX(0.3f));
    ExpectNear(MatrixRotationAxis({0, 0, 0.5f}, 0.3f), MatrixRotationZ(0.3f));
    // About +z: x goes to +y.
    ExpectNear(Vec3TransformCoord({1, 0, 0}, MatrixRotationZ(kPi / 2)), {0, 1, 0});
}

TEST(MathTest, QuaternionsMatchTheirMatrices)
{
    Quaternion q = QuaternionRotationAxis({1, 1, 0}, 1.1f);
    ExpectNear(MatrixRotationQuaternion(q), MatrixRotationAxis({1, 1, 0}, 1.1f));
    // Matrix to quaternion for each branch: small and large rotations about
    // each axis.
    for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}, Vector3{1, 2, 3}}) {
        // The rotation part's trace is 1 + 2 cos(angle): about 2.96 for 0.2 and about -0.98 for
        // 3.0. That covers both signs, and with a negative trace the axis decides which diagonal
        // element is largest.
        for (float angle : {0.2f, 3.0f}) {
            Quaternion r = QuaternionRotationMatrix(MatrixRotationAxis(axis, angle));
            // Compared as matrices because a quaternion and its negation are the same rotation, so
            // r may have either sign.
            ExpectNear(MatrixRotationQuaternion(r), MatrixRotationAxis(axis, angle), 1e-5f);
        }
    }
    Quaternion a = QuaternionRotationAxis({1, 0, 0}, 0.5f);
    Quaternion b = QuaternionRotationAxis({0, 1, 0}, 0.8f);
    // a followed by b, as the row-vector matrix product.
    ExpectNear(MatrixRotationQuaternion(QuaternionMultiply(a, b)),
               MatrixMultiply(MatrixRotationQuaternion(a), MatrixRotationQuaternion(b)));
}

TEST(MathTest, SlerpTakesTheShortArc)
{
    Quaternion identity;
    Quaternion quarter = QuaternionRotationAxis({0, 0, 1}, kPi / 2);
    Quaternion half = QuaternionSlerp(identity, quarter, 0.5f);
    ExpectNear(MatrixRotationQuaternion(half), MatrixRotationZ(kPi / 4));
    // The negated quaternion is the same rotation; the result must not go the
    // long way round.
    Quaternion negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    // The dot product with the identity is about -0.71, and the negative sign is what tells slerp
    // to flip one input.
    ExpectNear(MatrixRotationQuaternion(QuaternionSlerp(identity, negated, 0.5f)), MatrixRotationZ(kPi / 4));
    // Nearly equal inputs blend linearly.
    Quaternion near = QuaternionRotationAxis({0, 0, 1}, 0.01f);
    // The linear blend is not renormalised: w is (1 + 0.9999875) / 2 = 0.99999375, where a true
    // spherical step would give about 0.99999688. The 1e-7 tolerance tells the two apart.
    Quaternion lerp = QuaternionSlerp(identity, near, 0.5f);
    EXPECT_NEAR(lerp.z, near.z * 0.5f, 1e-7f);
    EXPECT_NEAR(lerp.w, (1 + near.w) * 0.5f, 1e-7f);
}

TEST(MathTest, ProjectionsMapDepthZeroToOne)
{
    // A vertical field of 90 degrees gives a y scale of 1, and the aspect of 2 halves it for x.
    // Element [2][3] being 1 copies z into w, so the later divide is by depth.
    Matrix p = MatrixPerspectiveFovLH(kPi / 2, 2.0f, 1, 100);
    EXPECT_FLOAT_EQ(p.m[1][1], std::cos(kPi / 4) / std::sin(kPi / 4));
    EXPECT_FLOAT_EQ(p.m[0][0], p.m[1][1] / 2);
    EXPECT_FLOAT_EQ(p.m[2][3], 1);
    EXPECT_FLOAT_EQ(p.m[3][3], 0);
    EXPECT_NEAR(Vec3TransformCoord({0, 0, 1}, p).z, 0, 1e-6f);
    EXPECT_NEAR(Vec3TransformCoord({0, 0, 100}, p).z, 1, 1e-6f);

    Matrix o = MatrixOrthoOffCenterLH(0, 1024, 0, 768, 0, 10);
    ExpectNear(Vec3TransformCoord({0, 0, 0}, o), {-1, -1, 0});
    ExpectNear(Vec3TransformCoord({1024, 768, 10}, o), {1, 1, 1});
    // The centred form spans half the width and height on each side: 4 by 2 gives x from -2 to 2
    // and y from -1 to 1.
    Matrix centred = MatrixOrthoLH(4, 2, 1, 3);
    ExpectNear(Vec3TransformCoord({2, 1, 3}, centred), {1, 1, 1});
    ExpectNear(Vec3TransformCoord({-2, -1, 1}, centred), {-1, -1, 0});
}

TEST(MathTest, LookAtPutsTheTargetAhead)
{
    Matrix view = MatrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(Vec3TransformCoord({0, 0, 0}, view), {0, 0, 5});
    ExpectNear(Vec3TransformCoord({1, 2, -5}, view), {1, 2, 0});
    // Looking along -x with y up, the viewer's right is world +z, so a point one unit along z from
    // the eye lands at x = 1 with depth 0.
    Matrix side = MatrixLookAtLH({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(Vec3TransformCoord({0, 0, 0}, side), {0, 0, 10});
    ExpectNear(Vec3TransformCoord({10, 0, 1}, side), {1, 0, 0});
}

TEST(MathTest, UnprojectInvertsProject)
{
    Viewport vp{240, 0, 1440, 1080, 0, 1};
    Matrix proj = MatrixPerspectiveFovLH(0.8f, 1440.0f / 1080, 1, 50);
    Matrix view = MatrixLookAtLH({1, 2, -10}, {0, 0, 0}, {0, 1, 0});
    Matrix world = MatrixTranslation(0.5f, 0, 0);
    Vector3 point{3, -1, 7};
    Vector3 screen = Vec3Project(point, vp, proj, view, world);
    // The round trip goes through an inverse and two divisions by w, hence the looser tolerance.
    ExpectNear(Vec3Unproject(screen, vp, proj, view, world), point, 1e-3f);
    // The viewport's corners are the near plane's corners.
    Vector3 top_left = Vec3Unproject({240, 0, 0}, vp, proj, Matrix{}, Matrix{});
    EXPECT_NEAR(top_left.z, 1, 1e-5f);
    EXPECT_LT(top_left.x, 0);
    // Screen y grows downwards while view y grows upwards, so the top edge has positive y.
    EXPECT_GT(top_left.y, 0);
    // With no inverse to use, the result is the zero vector.
    Matrix singular = MatrixScaling(0, 0, 0);
    ExpectNear(Vec3Unproject(screen, vp, singular, view, world), {0, 0, 0});
}

} // namespace
} // namespace platform
