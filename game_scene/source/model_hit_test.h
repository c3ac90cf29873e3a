#pragma once

#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/ray.h"

class cGSceneItemRef;

// What the collision needs of a model item: its box, and its triangles
// tested through the locked vertex and index data. With `nearest` the
// smallest distance below it is kept; without, the first hit ends the test.
cBoundingBox GetModelBox(cGSceneItemRef& model);
bool HitModelTriangles(cGSceneItemRef& model, const cRay& ray, float* nearest);
