/*
 * Implements vector, matrix and quaternion arithmetic for row vectors: a vector stands left of the
 * matrix, translation sits in row 3, and in a product the left matrix acts first. Most matrix
 * builders start from a default Matrix, which they rely on being the identity, and overwrite only
 * the entries that differ. Angles are in radians, and the quaternion functions turn in the same
 * direction as the matrix ones, so the two can be mixed. The functions keep no state.
 */
#include "platform/d3dx/math.h"

#include <cmath>
#include <cstdint>

namespace platform {

// ------------------------------------------------------------------ vectors

float Vec3Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Swapping the arguments flips the sign; x cross y gives +z, which MatrixLookAtLH depends on for
// its axes.
Vector3 Vec3Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec3LengthSq(const Vector3& v)
{
    return Vec3Dot(v, v);
}
float Vec3Length(const Vector3& v)
{
    return std::sqrt(Vec3LengthSq(v));
}
Vector3 Vec3Subtract(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Vec3Scale(const Vector3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

// t is not clamped, so values outside 0 to 1 extrapolate along the line.
Vector3 Vec3Lerp(const Vector3& a, const Vector3& b, float t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

Vector3 Vec3Normalize(const Vector3& v)
{
    float length = Vec3Length(v);
    // Only an exact length of zero is caught, to avoid dividing by it; very short vectors are
    // still scaled up.
    if (length == 0)
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

float Vec4Dot(const Vector4& a, const Vector4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Vec4Length(const Vector4& v)
{
    return std::sqrt(Vec4Dot(v, v));
}

Vector4 Vec4Normalize(const Vector4& v)
{
    float length = Vec4Length(v);
    if (length == 0)
        return {};
    return {v.x / length, v.y / length, v.z / length, v.w / length};
}

Vector4 Vec4Transform(const Vector4& v, const Matrix& m)
{
    const auto& a = m.m;
    // Each result component is v dotted with one column. (1, 2, 3, 1) through a translation by
    // (10, 0, 0) gives x = 1 + 10 = 11.
    return {v.x * a[0][0] + v.y * a[1][0] + v.z * a[2][0] + v.w * a[3][0],
            v.x * a[0][1] + v.y * a[1][1] + v.z * a[2][1] + v.w * a[3][1],
            v.x * a[0][2] + v.y * a[1][2] + v.z * a[2][2] + v.w * a[3][2],
            v.x * a[0][3] + v.y * a[1][3] + v.z * a[2][3] + v.w * a[3][3]};
}

Vector4 Vec3Transform(const Vector3& v, const Matrix& m)
{
    // w = 1 lets row 3, the translation, take part.
    return Vec4Transform({v.x, v.y, v.z, 1}, m);
}

Vector3 Vec3TransformCoord(const Vector3& v, const Matrix& m)
{
    Vector4 r = Vec3Transform(v, m);
    // The divide by w completes a perspective projection; for affine matrices w is 1 and it
    // changes nothing. Callers must not pass points whose w comes out as 0.
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Vec3TransformNormal(const Vector3& v, const Matrix& m)
{
    // w = 0 drops the translation. The result is not normalized, and the matrix is used as given,
    // so surface normals under uneven scaling need the inverse transpose passed in.
    Vector4 r = Vec4Transform({v.x, v.y, v.z, 0}, m);
    return {r.x, r.y, r.z};
}

void Vec4TransformArray(Vector4* out, size_t out_stride, const Vector4* in, size_t in_stride, const Matrix& m, size_t n)
{
    // Strides are in bytes, so the vectors may sit inside larger vertex records.
    auto* dst = reinterpret_cast<uint8_t*>(out);
    auto* src = reinterpret_cast<const uint8_t*>(in);
    for (size_t i = 0; i < n; ++i) {
        // The result is complete before it is stored, so out may equal in when the strides match.
        Vector4 r = Vec4Transform(*reinterpret_cast<const Vector4*>(src + i * in_stride), m);
        *reinterpret_cast<Vector4*>(dst + i * out_stride) = r;
    }
}

Vector3 Vec3Project(const Vector3& v, const Viewport& vp, const Matrix& projection, const Matrix& view,
                    const Matrix& world)
{
    // World acts first and projection last; Vec3Unproject must build the same product to undo this
    // one.
    Matrix m = MatrixMultiply(MatrixMultiply(world, view), projection);
    Vector3 p = Vec3TransformCoord(v, m);
    // Maps -1..1 to the viewport, with y flipped because screen rows grow downwards. With an
    // origin of 0 and a size of 800 by 600, p = (0.5, 0.5) lands at x = 1.5 * 400 = 600 and y =
    // 0.5 * 300 = 150.
    return {static_cast<float>(vp.x) + (1 + p.x) * static_cast<float>(vp.width) / 2,
            static_cast<float>(vp.y) + (1 - p.y) * static_cast<float>(vp.height) / 2,
            vp.minZ + p.z * (vp.maxZ - vp.minZ)};
}

Vector3 Vec3Unproject(const Vector3& v, const Viewport& vp, const Matrix& projection, const Matrix& view,
                      const Matrix& world)
{
    Matrix m = MatrixMultiply(MatrixMultiply(world, view), projection);
    Matrix inverse;
    if (!MatrixInverse(m, &inverse))
        return {};
    // Reverses the mapping in Vec3Project: x = 600 in a width of 800 gives 2 * 600 / 800 - 1 =
    // 0.5. The viewport needs a non-zero width, height and depth range.
    Vector3 ndc{2 * (v.x - static_cast<float>(vp.x)) / static_cast<float>(vp.width) - 1,
                1 - 2 * (v.y - static_cast<float>(vp.y)) / static_cast<float>(vp.height),
                (v.z - vp.minZ) / (vp.maxZ - vp.minZ)};
    // Dividing by w here recovers the point, since the inverse of a perspective matrix does not
    // leave w at 1.
    return Vec3TransformCoord(ndc, inverse);
}

// ----------------------------------------------------------------- matrices

Matrix MatrixIdentity()
{
    return Matrix{};
}

// Transforming by the result equals transforming by a and then by b. The product is built in a
// local, so it may be assigned back to either operand.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

Matrix MatrixTranspose(const Matrix& m)
{
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[j][i];
    }
    return r;
}

namespace {

// Adjugate (transposed cofactors) of a 4x4 matrix given as 16 floats; the
// layout does not matter as long as input and output share it.
void Adjugate(const float* m, float* inv)
{
    // Each entry is the signed 3x3 determinant left after removing one row and one column. m is
    // read until the last entry, so inv must be a separate array.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
}

} // namespace

// The determinant, when asked for, is written even on failure, while out is left untouched then.
bool MatrixInverse(const Matrix& m, Matrix* out, float* determinant)
{
    // Working in a local array allows out to point at m itself.
    float adj[16];
    Adjugate(m.data(), adj);
    const float* a = m.data();
    // Expands along the first four elements, whose cofactors the transposition put at 0, 4, 8 and
    // 12. For a scaling by (2, 4, 5), adj[0] is 20 and det is 40, so the first inverse entry is
    // 0.5.
    float det = a[0] * adj[0] + a[1] * adj[4] + a[2] * adj[8] + a[3] * adj[12];
    if (determinant)
        *determinant = det;
    // Refuses exact zero, overflow and NaN. A nearly singular matrix still passes and yields very
    // large entries.
    if (det == 0 || !std::isfinite(det))
        return false;
    float* o = out->data();
    for (int i = 0; i < 16; ++i)
        o[i] = adj[i] / det;
    return true;
}

Matrix MatrixTranslation(float x, float y, float z)
{
    Matrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix MatrixScaling(float x, float y, float z)
{
    Matrix r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Matrix MatrixRotationX(float angle)
{
    Matrix r;
    float s = std::sin(angle), c = std::cos(angle);
    // A positive angle turns +y towards +z; at 90 degrees row 1 becomes (0, 0, 1).
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix MatrixRotationY(float angle)
{
    Matrix r;
    float s = std::sin(angle), c = std::cos(angle);
    // The minus sign sits opposite to the X and Z versions because the cyclic order here runs from
    // z to x: a positive angle turns +z towards +x.
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix MatrixRotationZ(float angle)
{
    Matrix r;
    float s = std::sin(angle), c = std::cos(angle);
    // A positive angle turns +x towards +y.
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix MatrixRotationAxis(const Vector3& axis, float angle)
{
    // The formula below needs a unit axis, so callers may pass any length but must give a
    // direction. For the axis (0, 0, 1) it reduces to MatrixRotationZ.
    Vector3 v = Vec3Normalize(axis);
    float s = std::sin(angle), c = std::cos(angle), t = 1 - c;
    Matrix r;
    r.m[0][0] = t * v.x * v.x + c;
    r.m[0][1] = t * v.x * v.y + s * v.z;
    r.m[0][2] = t * v.x * v.z - s * v.y;
    r.m[1][0] = t * v.y * v.x - s * v.z;
    r.m[1][1] = t * v.y * v.y + c;
    r.m[1][2] = t * v.y * v.z + s * v.x;
    r.m[2][0] = t * v.z * v.x + s * v.y;
    r.m[2][1] = t * v.z * v.y - s * v.x;
    r.m[2][2] = t * v.z * v.z + c;
    return r;
}

// Expects a unit quaternion and does not normalize. Every term multiplies two components, so q and
// -q give the same matrix. For (0, 0, 0.7071, 0.7071), m[0][0] is 0 and m[0][1] is 1: a quarter
// turn from x to y.
Matrix MatrixRotationQuaternion(const Quaternion& q)
{
    Matrix r;
    r.m[0][0] = 1 - 2 * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2 * (q.x * q.y + q.z * q.w);
    r.m[0][2] = 2 * (q.x * q.z - q.y * q.w);
    r.m[1][0] = 2 * (q.x * q.y - q.z * q.w);
    r.m[1][1] = 1 - 2 * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2 * (q.y * q.z + q.x * q.w);
    r.m[2][0] = 2 * (q.x * q.z + q.y * q.w);
    r.m[2][1] = 2 * (q.y * q.z - q.x * q.w);
    r.m[2][2] = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

Matrix MatrixPerspectiveFovLH(float fov_y, float aspect, float z_near, float z_far)
{
    Matrix r;
    // Cotangent of half the vertical field of view, which is 1 at 90 degrees; the angle must not
    // be 0.
    float y_scale = std::cos(fov_y / 2) / std::sin(fov_y / 2);
    r.m[0][0] = y_scale / aspect;
    r.m[1][1] = y_scale;
    // With m[3][2], sends z_near to depth 0 and z_far to 1 after the divide by w. For 1 and 101
    // the entries are 1.01 and -1.01, so z = 101 gives 101 / 101 = 1. The two planes must differ.
    r.m[2][2] = z_far / (z_far - z_near);
    // Copies the view depth into w, which makes the later divide shrink distant points; the
    // identity's 1 in m[3][3] has to be cleared for that.
    r.m[2][3] = 1;
    r.m[3][2] = -z_near * z_far / (z_far - z_near);
    r.m[3][3] = 0;
    return r;
}

Matrix MatrixOrthoLH(float width, float height, float z_near, float z_far)
{
    Matrix r;
    r.m[0][0] = 2 / width;
    r.m[1][1] = 2 / height;
    // Depth is linear here and w stays 1. With planes at 1 and 5, the scale is 0.25 and the offset
    // -0.25, so z = 5 maps to 1.
    r.m[2][2] = 1 / (z_far - z_near);
    r.m[3][2] = z_near / (z_near - z_far);
    return r;
}

Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float z_near, float z_far)
{
    Matrix r;
    r.m[0][0] = 2 / (right - left);
    r.m[1][1] = 2 / (top - bottom);
    r.m[2][2] = 1 / (z_far - z_near);
    // Shifts the centre of the range to 0. For left 0 and right 800 the scale is 0.0025 and the
    // offset -1, so 0 maps to -1 and 800 to 1. Passing bottom greater than top simply flips y.
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = z_near / (z_near - z_far);
    return r;
}

Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up)
{
    Vector3 z = Vec3Normalize(Vec3Subtract(at, eye));
    // The eye and target must differ and up must not be parallel to the view direction, or there
    // is no sideways axis to normalize.
    Vector3 x = Vec3Normalize(Vec3Cross(up, z));
    // Already of unit length, as z and x are perpendicular unit vectors.
    Vector3 y = Vec3Cross(z, x);
    Matrix r;
    // The axes go into columns, not rows, because the view matrix is the inverse of the camera's
    // placement and a rotation's inverse is its transpose.
    r.m[0][0] = x.x;
    r.m[0][1] = y.x;
    r.m[0][2] = z.x;
    r.m[1][0] = x.y;
    r.m[1][1] = y.y;
    r.m[1][2] = z.y;
    r.m[2][0] = x.z;
    r.m[2][1] = y.z;
    r.m[2][2] = z.z;
    // Moves the eye to the origin. For an eye at (0, 0, -5) looking at the origin, m[3][2] is 5,
    // so the target ends up at depth 5.
    r.m[3][0] = -Vec3Dot(x, eye);
    r.m[3][1] = -Vec3Dot(y, eye);
    r.m[3][2] = -Vec3Dot(z, eye);
    return r;
}

// -------------------------------------------------------------- quaternions

float QuaternionDot(const Quaternion& a, const Quaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float QuaternionLength(const Quaternion& q)
{
    return std::sqrt(QuaternionDot(q, q));
}

Quaternion QuaternionNormalize(const Quaternion& q)
{
    float length = QuaternionLength(q);
    // A zero quaternion stays all zeros; it does not become the identity rotation.
    if (length == 0)
        return {0, 0, 0, 0};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Matches MatrixMultiply's argument order, so converting the result to a matrix equals multiplying
// the two converted matrices, for unit quaternions.
Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b)
{
    // b * a in the usual product order, so that a is applied first.
    return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
            b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

Quaternion QuaternionRotationAxis(const Vector3& axis, float angle)
{
    Vector3 v = Vec3Normalize(axis);
    // The half angle is needed because a quaternion acts twice on a vector. Half a turn about z
    // gives (0, 0, 1, 0).
    float s = std::sin(angle / 2);
    return {v.x * s, v.y * s, v.z * s, std::cos(angle / 2)};
}

// Expects a pure rotation in the upper 3x3 part; scaling would distort the result.
Quaternion QuaternionRotationMatrix(const Matrix& matrix)
{
    const auto& m = matrix.m;
    Quaternion q;
    float trace = m[0][0] + m[1][1] + m[2][2] + 1;
    // For a rotation, trace equals 4 * w * w, so this branch means w is above 0.5 and s, which is
    // 4 * w, is a large enough divisor. The identity gives trace 4, s 4 and w 1.
    if (trace > 1) {
        float s = 2 * std::sqrt(trace);
        q.x = (m[1][2] - m[2][1]) / s;
        q.y = (m[2][0] - m[0][2]) / s;
        q.z = (m[0][1] - m[1][0]) / s;
        q.w = 0.25f * s;
        return q;
    }
    // w is small or zero here, so the largest of x, y and z becomes the divisor instead; it has
    // the largest diagonal element and is at least 0.5 in size. Half a turn about x has the
    // diagonal 1, -1, -1, giving s = 4, x = 1 and w = 0.
    int largest = 0;
    for (int i = 1; i < 3; ++i) {
        if (m[i][i] > m[largest][largest])
            largest = i;
    }
    float s;
    switch (largest) {
    case 0:
        s = 2 * std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]);
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[0][2] + m[2][0]) / s;
        q.w = (m[1][2] - m[2][1]) / s;
        break;
    case 1:
        s = 2 * std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]);
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
        q.w = (m[2][0] - m[0][2]) / s;
        break;
    default:
        s = 2 * std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]);
        q.x = (m[0][2] + m[2][0]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
        q.w = (m[0][1] - m[1][0]) / s;
        break;
    }
    return q;
}

Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t)
{
    float sign = 1;
    float dot = QuaternionDot(a, b);
    // q and -q are the same rotation, so a negative dot means the shorter way leads to -b.
    if (dot < 0) {
        sign = -1;
        dot = -dot;
    }
    float wa = 1 - t, wb = t;
    // Below this gap, an angle of about 2.6 degrees, sin(theta) gets too close to zero to divide
    // by, and plain linear weights are used. It also keeps a dot rounded above 1 away from acos.
    if (1 - dot > 0.001f) {
        float theta = std::acos(dot);
        float s = std::sin(theta);
        wa = std::sin(theta * wa) / s;
        wb = std::sin(theta * wb) / s;
    }
    // The flip is applied to b alone, so t = 0 returns a, while t = 1 may return -b. The result is
    // not normalized again.
    wb *= sign;
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

} // namespace platform
