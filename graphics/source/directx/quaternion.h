#pragma once
// Rotations as unit quaternions: x, y, z the vector part, w the scalar part.

#include "graphics/source/directx/vector.h"
#include "platform/d3dx/math_types.h"

struct cQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr cQuaternion() = default;
    constexpr cQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr cQuaternion(const platform::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    constexpr operator platform::Quaternion() const { return {x, y, z, w}; }
    friend bool operator==(const cQuaternion&, const cQuaternion&) = default;
};

float QuaternionDot(const cQuaternion& a, const cQuaternion& b);
// A zero quaternion stays zero.
cQuaternion QuaternionNormalize(const cQuaternion& q);
// The rotation a followed by the rotation b.
cQuaternion QuaternionMultiply(const cQuaternion& a, const cQuaternion& b);
cQuaternion QuaternionRotationAxis(const cVector3& axis, float angle);
// Along the shorter arc; linear when a and b are very close.
cQuaternion QuaternionSlerp(const cQuaternion& a, const cQuaternion& b, float t);
