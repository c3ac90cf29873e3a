#pragma once

// Vector, matrix and quaternion maths with row vectors (v' = v * M) and
// left-handed projections; results match the fixed-function utility library
// the engine was written against, float arithmetic included.

#include <cstddef>

#include "platform/d3dx/math_types.h"
#include "platform/gpu/gpu_types.h"

namespace platform {

// ---- vectors
float Vec3Dot(const Vector3& a, const Vector3& b);
Vector3 Vec3Cross(const Vector3& a, const Vector3& b);
float Vec3Length(const Vector3& v);
float Vec3LengthSq(const Vector3& v);
Vector3 Vec3Subtract(const Vector3& a, const Vector3& b);
Vector3 Vec3Scale(const Vector3& v, float s);
Vector3 Vec3Lerp(const Vector3& a, const Vector3& b, float t);
// A zero vector stays zero.
Vector3 Vec3Normalize(const Vector3& v);
float Vec4Dot(const Vector4& a, const Vector4& b);
float Vec4Length(const Vector4& v);
// A zero vector stays zero.
Vector4 Vec4Normalize(const Vector4& v);

// (x, y, z, 1) * m.
Vector4 Vec3Transform(const Vector3& v, const Matrix& m);
// (x, y, z, 1) * m divided by its w.
Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m);
// (x, y, z, 0) * m: directions ignore the translation.
Vector3 Vec3TransformNormal(const Vector3& v, const Matrix& m);
Vector4 Vec4Transform(const Vector4& v, const Matrix& m);
// n vectors; strides in bytes between consecutive elements.
void Vec4TransformArray(Vector4* out, size_t out_stride, const Vector4* in, size_t in_stride, const Matrix& m,
                        size_t n);

// Object space to viewport pixels (z mapped into min_z..max_z) and back.
// Unproject gives (0, 0, 0) when world * view * projection is singular.
Vector3 Vec3Project(const Vector3& v, const Viewport& viewport, const Matrix& projection, const Matrix& view,
                    const Matrix& world);
Vector3 Vec3Unproject(const Vector3& v, const Viewport& viewport, const Matrix& projection, const Matrix& view,
                      const Matrix& world);

// ---- matrices
Matrix MatrixIdentity();
// a * b: a point is transformed by a first.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
Matrix MatrixTranspose(const Matrix& m);
// False (out unchanged) when the determinant is 0.
bool MatrixInverse(const Matrix& m, Matrix* out, float* determinant = nullptr);
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationX(float angle);
Matrix MatrixRotationY(float angle);
Matrix MatrixRotationZ(float angle);
// The axis need not be unit length; it is normalised first.
Matrix MatrixRotationAxis(const Vector3& axis, float angle);
Matrix MatrixRotationQuaternion(const Quaternion& q);
Matrix MatrixPerspectiveFovLH(float fov_y, float aspect, float z_near, float z_far);
Matrix MatrixOrthoLH(float width, float height, float z_near, float z_far);
Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float z_near, float z_far);
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);

// ---- quaternions
float QuaternionDot(const Quaternion& a, const Quaternion& b);
float QuaternionLength(const Quaternion& q);
// A zero quaternion stays zero.
Quaternion QuaternionNormalize(const Quaternion& q);
// The rotation a followed by the rotation b.
Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b);
Quaternion QuaternionRotationAxis(const Vector3& axis, float angle);
// The rotation of the upper 3x3 part of m (assumed orthonormal).
Quaternion QuaternionRotationMatrix(const Matrix& m);
// Spherical interpolation along the shorter arc; linear when a and b are
// within 0.001 of each other.
Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t);

} // namespace platform
