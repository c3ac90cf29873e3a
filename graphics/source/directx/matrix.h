#pragma once
// The engine's 4x4 matrix: row-major floats used with row vectors
// (v' = v * M), rows 0-2 the x, y and z axes, row 3 the translation,
// left-handed. Products, inverses, transforms and projections follow the
// fixed-function utility library's formulas (platform/d3dx).

#include "graphics/source/directx/quaternion.h"
#include "graphics/source/directx/vector.h"
#include "platform/d3dx/math_types.h"
#include "platform/gpu/gpu_types.h"

struct cMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    cMatrix() = default;
    cMatrix(const platform::Matrix& p);
    operator platform::Matrix() const;

    // The shared identity.
    static const cMatrix& Identity();

    float& operator()(int row, int col) { return m[row][col]; }
    float operator()(int row, int col) const { return m[row][col]; }
    float* Data() { return &m[0][0]; }
    const float* Data() const { return &m[0][0]; }
    cVector3 GetRow3(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    cVector3 GetTranslation() const { return GetRow3(3); }
    void SetTranslation(const cVector3& t);

    // Builders; each overwrites the whole matrix and returns it.
    cMatrix& Translation(const cVector3& t);
    // Diagonal (s.x, s.y, s.z, 1) and row 3 = (t, 1).
    cMatrix& TranslationScale(const cVector3& t, const cVector3& s);
    // Rows 0-2 the axes (w 0), row 3 the position (w 1).
    cMatrix& FromAxes(const cVector3& x, const cVector3& y, const cVector3& z, const cVector3& position);
    // Turns the z axis toward the target and translates to the eye.
    cMatrix& LookAt(const cVector3& eye, const cVector3& target);
    // A left-handed view matrix looking from the eye at the target.
    cMatrix& ViewLookAt(const cVector3& eye, const cVector3& target, const cVector3& up);

    friend bool operator==(const cMatrix&, const cMatrix&) = default;
};

static_assert(sizeof(cMatrix) == 64);

// a * b: a point is transformed by a first.
cMatrix MatrixMultiply(const cMatrix& a, const cMatrix& b);
inline cMatrix operator*(const cMatrix& a, const cMatrix& b)
{
    return MatrixMultiply(a, b);
}
// False, with out unchanged, when m is singular.
bool MatrixInverse(const cMatrix& m, cMatrix* out, float* determinant = nullptr);
cMatrix MatrixTranspose(const cMatrix& m);
cMatrix MatrixTranslation(float x, float y, float z);
cMatrix MatrixScaling(float x, float y, float z);
cMatrix MatrixRotationX(float angle);
cMatrix MatrixRotationY(float angle);
cMatrix MatrixRotationZ(float angle);
// The axis need not be unit length.
cMatrix MatrixRotationAxis(const cVector3& axis, float angle);
cMatrix MatrixRotationQuaternion(const cQuaternion& q);
cQuaternion QuaternionRotationMatrix(const cMatrix& m);
cMatrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
cMatrix MatrixOrthoLH(float width, float height, float zNear, float zFar);
cMatrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
// Multiplies the x, y, z of rows 0, 1, 2 by scale.x, .y, .z.
void MatrixScaleRows(cMatrix& m, const cVector3& scale);

// (x, y, z, 1) * m.
cVector4 Vec3Transform(const cVector3& v, const cMatrix& m);
// (x, y, z, 1) * m divided by its w.
cVector3 Vec3TransformCoord(const cVector3& v, const cMatrix& m);
// (x, y, z, 0) * m.
cVector3 Vec3TransformNormal(const cVector3& v, const cMatrix& m);
cVector4 Vec4Transform(const cVector4& v, const cMatrix& m);
// Object space to viewport pixels and back; Unproject gives (0, 0, 0) when
// world * view * projection is singular.
cVector3 Vec3Project(const cVector3& v, const platform::Viewport& viewport, const cMatrix& projection,
                     const cMatrix& view, const cMatrix& world);
cVector3 Vec3Unproject(const cVector3& v, const platform::Viewport& viewport, const cMatrix& projection,
                       const cMatrix& view, const cMatrix& world);
