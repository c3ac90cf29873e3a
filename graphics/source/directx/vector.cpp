/*
 * Sends the products, lengths and interpolation to the platform maths layer, and works out
 * normalising, the component-wise minimum, the median and colour unpacking itself.
 */
#include "graphics/source/directx/vector.h"

#include <algorithm>
#include <cmath>

#include "platform/d3dx/math.h"

float Vec3Dot(const cVector3& a, const cVector3& b)
{
    return platform::Vec3Dot(a, b);
}

cVector3 Vec3Cross(const cVector3& a, const cVector3& b)
{
    return platform::Vec3Cross(a, b);
}

float Vec3Length(const cVector3& v)
{
    return platform::Vec3Length(v);
}

float Vec3LengthSq(const cVector3& v)
{
    return platform::Vec3LengthSq(v);
}

cVector3 Vec3Lerp(const cVector3& a, const cVector3& b, float t)
{
    return platform::Vec3Lerp(a, b, t);
}

cVector3& Vec3Normalize(cVector3& v)
{
    // The length in double, so a vector along one axis has exactly the
    // length of its component and the bound is met exactly.
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    // This also keeps a zero length out of the divisions below; (0.00005, 0, 0) comes back
    // unchanged.
    if (length <= double(kZeroLength))
        return v;
    const float l = float(length);
    v.x /= l;
    v.y /= l;
    v.z /= l;
    return v;
}

cVector3 Vec3Normalized(cVector3 v)
{
    return Vec3Normalize(v);
}

float Vec4Dot(const cVector4& a, const cVector4& b)
{
    return platform::Vec4Dot(a, b);
}

void Vec4Min(cVector4* out, const cVector4& a, const cVector4& b)
{
    *out = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

float MedianOf3(float value, float low, float high)
{
    // With low 0 and high 10, a value of 15 gives max(0, min(15, 10)) = 10, and a value of -3
    // gives max(-3, min(0, 10)) = 0.
    return std::max(std::min(value, low), std::min(std::max(value, low), high));
}

void UnpackARGB(uint32_t argb, float out[4])
{
    // Alpha comes first, not last: 0x80FF0000 gives about 0.502, 1, 0, 0.
    out[0] = float((argb >> 24) & 0xff) / 255.0f;
    out[1] = float((argb >> 16) & 0xff) / 255.0f;
    out[2] = float((argb >> 8) & 0xff) / 255.0f;
    out[3] = float(argb & 0xff) / 255.0f;
}
