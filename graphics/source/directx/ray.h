#pragma once
// A ray: origin and direction. The direction is not normalised; a camera's
// ray runs from the near point to the far point, so origin + direction is
// the far point.

#include "graphics/source/directx/vector.h"

struct cRay {
    cVector3 origin;
    cVector3 direction;

    cVector3 GetEnd() const { return origin + direction; }
};
