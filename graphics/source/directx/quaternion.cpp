/*
 * Forwards the quaternion operations to the platform maths layer; cQuaternion's converting
 * constructor and conversion operator carry the values across in both directions, so no arithmetic
 * is done here.
 */
#include "graphics/source/directx/quaternion.h"

#include "platform/d3dx/math.h"

float QuaternionDot(const cQuaternion& a, const cQuaternion& b)
{
    return platform::QuaternionDot(a, b);
}

cQuaternion QuaternionNormalize(const cQuaternion& q)
{
    return platform::QuaternionNormalize(q);
}

cQuaternion QuaternionMultiply(const cQuaternion& a, const cQuaternion& b)
{
    return platform::QuaternionMultiply(a, b);
}

cQuaternion QuaternionRotationAxis(const cVector3& axis, float angle)
{
    return platform::QuaternionRotationAxis(axis, angle);
}

cQuaternion QuaternionSlerp(const cQuaternion& a, const cQuaternion& b, float t)
{
    return platform::QuaternionSlerp(a, b, t);
}
