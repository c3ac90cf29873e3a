#pragma once
// Plane vector helpers of the minigames' motions.

#include "graphics/source/directx/vector.h"

struct cVec2 {
    float x = 0.0f;
    float y = 0.0f;
};

// Divides the vector by its length; a vector shorter than 0.0001 stays.
void Vec2Normalize(cVec2& v);

// The cubic Bezier curve through p0 and p3 with the handles p1 and p2 at
// t; t above 1 gives p3, below 0 gives p0.
cVec2 CubicBezier2(const cVec2& p0, const cVec2& p1, const cVec2& p2, const cVec2& p3, float t);

// The squared distance of two points in the screen's plane (z left out).
float PlaneDistanceSquared(const cVector3& a, const cVector3& b);
