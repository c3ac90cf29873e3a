/*
 * Supplies the vectors and matrices of the particle library and the operations that build,
 * combine, apply and invert transforms. Most functions write through an out pointer and return it,
 * so calls can be nested. Results are completed in temporaries before being stored wherever inputs
 * are read, so out may be the same object as an input. Transforms compose from left to right: in a
 * product the left matrix acts first.
 */
#pragma once

// The vector and matrix maths of the particle library: row vectors times
// matrices, left-handed, translation in the fourth row. Header-only so the
// library depends on nothing else. A vector of zero length normalises to
// the zero vector.

#include <cmath>

namespace flume {

// Three floats without padding, 12 bytes; the offsets asserted for ParticleData count on this.
struct D3DXVECTOR3 {
    float x = 0, y = 0, z = 0;
    D3DXVECTOR3() = default;
    D3DXVECTOR3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
};

struct D3DXVECTOR4 {
    float x = 0, y = 0, z = 0, w = 0;
    D3DXVECTOR4() = default;
    D3DXVECTOR4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
};

struct D3DXMATRIX {
    // Indexed as row, then column; the inverse also walks it as 16 consecutive floats.
    float m[4][4];
    // A default matrix is all zeros, not the identity, and would collapse any point to zero. Use
    // IdentityMatrix for a neutral start.
    D3DXMATRIX() : m{} {}
    D3DXMATRIX(float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24, float a31,
               float a32, float a33, float a34, float a41, float a42, float a43, float a44)
        : m{{a11, a12, a13, a14}, {a21, a22, a23, a24}, {a31, a32, a33, a34}, {a41, a42, a43, a44}}
    {}
};

inline D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

inline D3DXMATRIX IdentityMatrix()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

inline float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

inline D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    // Computed in full before the store, because out may be a or b. The x axis crossed with the y
    // axis gives (0, 0, 1).
    D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    *out = r;
    return out;
}

inline float D3DXVec3Length(const D3DXVECTOR3* v)
{
    return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
}

inline D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    const float len = D3DXVec3Length(v);
    // Guards the division. Only an exact zero is caught; other lengths divide as usual, so (3, 0,
    // 4) has length 5 and becomes (0.6, 0, 0.8).
    if (len == 0.0f) {
        *out = D3DXVECTOR3();
    } else {
        *out = D3DXVECTOR3(v->x / len, v->y / len, v->z / len);
    }
    return out;
}

// The length includes w, so this is not a division by w: (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8).
inline D3DXVECTOR4* D3DXVec4Normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v)
{
    const float len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
    if (len == 0.0f) {
        *out = D3DXVECTOR4();
    } else {
        *out = D3DXVECTOR4(v->x / len, v->y / len, v->z / len, v->w / len);
    }
    return out;
}

inline D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m)
{
    D3DXVECTOR4 r(v->x * m->m[0][0] + v->y * m->m[1][0] + v->z * m->m[2][0] + v->w * m->m[3][0],
                  v->x * m->m[0][1] + v->y * m->m[1][1] + v->z * m->m[2][1] + v->w * m->m[3][1],
                  v->x * m->m[0][2] + v->y * m->m[1][2] + v->z * m->m[2][2] + v->w * m->m[3][2],
                  v->x * m->m[0][3] + v->y * m->m[1][3] + v->z * m->m[2][3] + v->w * m->m[3][3]);
    *out = r;
    return out;
}

// The point (x, y, z, 1) times the matrix.
inline D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // With w at 1 the fourth row is added in full: (1, 2, 3) under a translation by (5, 0, 0)
    // gives (6, 2, 3, 1). The resulting w is not divided out.
    const D3DXVECTOR4 p(v->x, v->y, v->z, 1.0f);
    return D3DXVec4Transform(out, &p, m);
}

// Strides are in bytes, not elements, so vectors embedded in larger structs can be transformed;
// tightly packed ones need 16. In-place use works when both strides are equal, since each vector
// is read whole before it is written.
inline D3DXVECTOR4* D3DXVec4TransformArray(D3DXVECTOR4* out, unsigned outStride, const D3DXVECTOR4* in,
                                           unsigned inStride, const D3DXMATRIX* m, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        const auto* src = reinterpret_cast<const D3DXVECTOR4*>(reinterpret_cast<const char*>(in) + i * inStride);
        auto* dst = reinterpret_cast<D3DXVECTOR4*>(reinterpret_cast<char*>(out) + i * outStride);
        D3DXVec4Transform(dst, src, m);
    }
    return out;
}

inline D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    // The temporary is needed because out may be a or b, whose elements are read until the last
    // step. The order matters: v times (a * b) equals (v * a) * b.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] =
                a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
    *out = r;
    return out;
}

inline D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

inline D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle)
{
    const float s = std::sin(angle), c = std::cos(angle);
    // Sets the whole matrix first, so only the four elements that mix x and z remain to be filled.
    // At a quarter turn (0, 0, 1) goes to (1, 0, 0).
    D3DXMatrixIdentity(out);
    out->m[0][0] = c;
    out->m[0][2] = -s;
    out->m[2][0] = s;
    out->m[2][2] = c;
    return out;
}

// Rotation about the axis (normalised first; a zero axis leaves cos on the
// diagonal) by the angle, clockwise when looking along the axis towards the
// origin, as row vectors expect.
inline D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle)
{
    D3DXVECTOR3 v;
    D3DXVec3Normalize(&v, axis);
    // At angle 0, t and s are 0 and c is 1, which leaves the identity. A quarter turn about z
    // takes (1, 0, 0) to (0, 1, 0).
    const float s = std::sin(angle), c = std::cos(angle), t = 1.0f - c;
    D3DXMatrixIdentity(out);
    out->m[0][0] = t * v.x * v.x + c;
    out->m[0][1] = t * v.x * v.y + s * v.z;
    out->m[0][2] = t * v.x * v.z - s * v.y;
    out->m[1][0] = t * v.x * v.y - s * v.z;
    out->m[1][1] = t * v.y * v.y + c;
    out->m[1][2] = t * v.y * v.z + s * v.x;
    out->m[2][0] = t * v.x * v.z + s * v.y;
    out->m[2][1] = t * v.y * v.z - s * v.x;
    out->m[2][2] = t * v.z * v.z + c;
    return out;
}

// Inverse by cofactors. Returns null and leaves out untouched when the matrix
// is singular.
inline D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m)
{
    // Flat view: row r, column c is a[4 * r + c], so the translation is a[12] to a[14].
    const float* a = &m->m[0][0];
    float inv[16];
    // Each entry is a signed 3x3 determinant stored at the transposed place: inv[4] belongs to
    // a[1], inv[1] to a[4]. Only the division by the determinant is left for later.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first row, reusing the cofactors in the first column of inv.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Written before the singular test, so the caller gets the value even when the result is null.
    // The pointer may be null.
    if (determinant)
        *determinant = det;
    // Also rejects an infinite or NaN determinant, which bad input elements can cause.
    if (det == 0.0f || !std::isfinite(det))
        return nullptr;
    // m is no longer read from here on, so out may be m. For a diagonal of 2, 2, 2, 1 the
    // determinant is 8, inv[0] is 4, and the first element becomes 4 / 8 = 0.5.
    const float scale = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        (&out->m[0][0])[i] = inv[i] * scale;
    return out;
}

} // namespace flume
