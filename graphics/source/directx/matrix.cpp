/*
 * Builds 4x4 matrices and applies them to vectors in the row-vector layout of D3DX: rows 0 to 2
 * hold the axes, row 3 the translation, and in a product the left matrix acts first. The building
 * members overwrite the whole object and return it for chaining. Except for MatrixScaleRows, the
 * free functions hand over to the platform's math functions, with conversions between the two
 * matrix types on the way.
 */
#include "graphics/source/directx/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3dx/math.h"

cMatrix::cMatrix(const platform::Matrix& p)
{
    // A raw copy, so both types must keep their elements in the same order and size.
    std::memcpy(m, p.m, sizeof m);
}

cMatrix::operator platform::Matrix() const
{
    platform::Matrix p;
    std::memcpy(p.m, m, sizeof m);
    return p;
}

const cMatrix& cMatrix::Identity()
{
    static const cMatrix identity;
    return identity;
}

// The axes and m[3][3] stay as they are, so this can follow a rotation, as in LookAt.
void cMatrix::SetTranslation(const cVector3& t)
{
    m[3][0] = t.x;
    m[3][1] = t.y;
    m[3][2] = t.z;
}

cMatrix& cMatrix::Translation(const cVector3& t)
{
    *this = cMatrix();
    SetTranslation(t);
    return *this;
}

// Scales first, then moves: with s.x = 2 and t.x = 10, x = 3 becomes 16.
cMatrix& cMatrix::TranslationScale(const cVector3& t, const cVector3& s)
{
    *this = cMatrix();
    m[0][0] = s.x;
    m[1][1] = s.y;
    m[2][2] = s.z;
    SetTranslation(t);
    return *this;
}

// The axes are taken as given, neither normalized nor made perpendicular.
cMatrix& cMatrix::FromAxes(const cVector3& x, const cVector3& y, const cVector3& z, const cVector3& position)
{
    const cVector3* rows[4] = {&x, &y, &z, &position};
    for (int r = 0; r < 4; ++r) {
        m[r][0] = rows[r]->x;
        m[r][1] = rows[r]->y;
        m[r][2] = rows[r]->z;
        m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

// Gives a world matrix, not a view: z turns towards the target and the origin moves to eye. For a
// target along +x, d is (1, 0, 0), the angle 90 degrees and the axis (0, 1, 0).
cMatrix& cMatrix::LookAt(const cVector3& eye, const cVector3& target)
{
    cVector3 d = target - eye;
    Vec3Normalize(d);
    // Rounding can push the cosine just outside [-1, 1], where acos is NaN.
    const float angle = std::acos(std::clamp(d.z, -1.0f, 1.0f));
    // Rotating z onto d turns about z x d; straight along z any axis
    // perpendicular to it serves.
    cVector3 axis(-d.y, d.x, 0.0f);
    // A zero axis gives no direction to turn about. Straight ahead the angle is 0; straight back
    // it is half a turn about y.
    if (axis.x == 0.0f && axis.y == 0.0f)
        axis = cVector3(0.0f, 1.0f, 0.0f);
    *this = MatrixRotationAxis(axis, angle);
    // Must follow the assignment above, which replaces the whole matrix.
    SetTranslation(eye);
    return *this;
}

cMatrix& cMatrix::ViewLookAt(const cVector3& eye, const cVector3& target, const cVector3& up)
{
    *this = platform::MatrixLookAtLH(eye, target, up);
    return *this;
}

cMatrix MatrixMultiply(const cMatrix& a, const cMatrix& b)
{
    return platform::MatrixMultiply(a, b);
}

bool MatrixInverse(const cMatrix& m, cMatrix* out, float* determinant)
{
    // The local result keeps the caller's matrix untouched when there is no inverse.
    platform::Matrix inverse;
    if (!platform::MatrixInverse(m, &inverse, determinant))
        return false;
    *out = inverse;
    return true;
}

cMatrix MatrixTranspose(const cMatrix& m)
{
    return platform::MatrixTranspose(m);
}

cMatrix MatrixTranslation(float x, float y, float z)
{
    return platform::MatrixTranslation(x, y, z);
}

cMatrix MatrixScaling(float x, float y, float z)
{
    return platform::MatrixScaling(x, y, z);
}

cMatrix MatrixRotationX(float angle)
{
    return platform::MatrixRotationX(angle);
}

cMatrix MatrixRotationY(float angle)
{
    return platform::MatrixRotationY(angle);
}

cMatrix MatrixRotationZ(float angle)
{
    return platform::MatrixRotationZ(angle);
}

// The axis need not have unit length; LookAt passes one as long as the sine of its angle.
cMatrix MatrixRotationAxis(const cVector3& axis, float angle)
{
    return platform::MatrixRotationAxis(axis, angle);
}

cMatrix MatrixRotationQuaternion(const cQuaternion& q)
{
    return platform::MatrixRotationQuaternion(q);
}

cQuaternion QuaternionRotationMatrix(const cMatrix& m)
{
    return platform::QuaternionRotationMatrix(m);
}

cMatrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    return platform::MatrixPerspectiveFovLH(fovY, aspect, zNear, zFar);
}

cMatrix MatrixOrthoLH(float width, float height, float zNear, float zFar)
{
    return platform::MatrixOrthoLH(width, height, zNear, zFar);
}

cMatrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar)
{
    return platform::MatrixOrthoOffCenterLH(left, right, bottom, top, zNear, zFar);
}

// Stretches each axis by its own factor and leaves the translation alone: (2, 1, 1) doubles the
// first three elements of row 0.
void MatrixScaleRows(cMatrix& m, const cVector3& scale)
{
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] *= s[r];
}

// Takes w as 1 and returns the result undivided, with its w.
cVector4 Vec3Transform(const cVector3& v, const cMatrix& m)
{
    return platform::Vec3Transform(v, m);
}

// Takes w as 1 and divides by the resulting w, as a projection needs.
cVector3 Vec3TransformCoord(const cVector3& v, const cMatrix& m)
{
    return platform::Vec3TransformCoord(v, m);
}

// Takes w as 0, so the translation has no effect.
cVector3 Vec3TransformNormal(const cVector3& v, const cMatrix& m)
{
    return platform::Vec3TransformNormal(v, m);
}

cVector4 Vec4Transform(const cVector4& v, const cMatrix& m)
{
    return platform::Vec4Transform(v, m);
}

// Goes from model space to viewport pixels through world, view and projection, the reverse of the
// parameter order.
cVector3 Vec3Project(const cVector3& v, const platform::Viewport& viewport, const cMatrix& projection,
                     const cMatrix& view, const cMatrix& world)
{
    return platform::Vec3Project(v, viewport, projection, view, world);
}

// The way back from Vec3Project: x and y are viewport pixels, z is the depth.
cVector3 Vec3Unproject(const cVector3& v, const platform::Viewport& viewport, const cMatrix& projection,
                       const cMatrix& view, const cMatrix& world)
{
    return platform::Vec3Unproject(v, viewport, projection, view, world);
}
