#pragma once
// Turning a world matrix about the z axis, row vectors as everywhere on the
// CPU: the rotation is applied after the matrix.

#include "graphics/source/directx/matrix.h"

// matrix × rotation about z by the angle (radians).
void RotateWorldZ(cMatrix& matrix, float angle);

// The matrix turned about z by the angle where it stands: its translation
// is kept.
cMatrix TurnInPlace(const cMatrix& matrix, float angle);
