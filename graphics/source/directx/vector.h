#pragma once
// Small float vectors in the layouts the device and the maths layer use:
// 3 and 4 floats, a plane being (a, b, c, d) with a*x + b*y + c*z + d = 0.

#include <cstdint>

#include "platform/d3dx/math_types.h"

struct cVector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr cVector2() = default;
    constexpr cVector2(float x_, float y_) : x(x_), y(y_) {}
    friend bool operator==(const cVector2&, const cVector2&) = default;
};

struct cVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr cVector3() = default;
    constexpr cVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr cVector3(const platform::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator platform::Vector3() const { return {x, y, z}; }

    cVector3& operator+=(const cVector3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    cVector3& operator-=(const cVector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    cVector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    friend constexpr cVector3 operator+(const cVector3& a, const cVector3& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr cVector3 operator-(const cVector3& a, const cVector3& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr cVector3 operator-(const cVector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr cVector3 operator*(const cVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr cVector3 operator*(float s, const cVector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(const cVector3&, const cVector3&) = default;
};

struct cVector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr cVector4() = default;
    constexpr cVector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr cVector4(const cVector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr cVector4(const platform::Vector4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    constexpr operator platform::Vector4() const { return {x, y, z, w}; }
    constexpr cVector3 xyz() const { return {x, y, z}; }
    friend bool operator==(const cVector4&, const cVector4&) = default;
};

// A plane (a, b, c, d) in the x, y, z, w fields.
using cPlane = cVector4;

static_assert(sizeof(cVector3) == 12 && sizeof(cVector4) == 16);

// Vectors and planes of this length or less count as zero.
inline constexpr float kZeroLength = 0.0001f;

float Vec3Dot(const cVector3& a, const cVector3& b);
cVector3 Vec3Cross(const cVector3& a, const cVector3& b);
float Vec3Length(const cVector3& v);
float Vec3LengthSq(const cVector3& v);
cVector3 Vec3Lerp(const cVector3& a, const cVector3& b, float t);
// Normalises in place; a vector of length kZeroLength or less is left as it
// is. Returns the vector.
cVector3& Vec3Normalize(cVector3& v);
// The normalised copy, by the same rule.
cVector3 Vec3Normalized(cVector3 v);
float Vec4Dot(const cVector4& a, const cVector4& b);
// Component-wise minimum of a and b.
void Vec4Min(cVector4* out, const cVector4& a, const cVector4& b);
// The middle of the three; with low <= high, value clamped to [low, high].
float MedianOf3(float value, float low, float high);
// The four bytes of an ARGB value divided by 255, in the order alpha, red,
// green, blue.
void UnpackARGB(uint32_t argb, float out[4]);
