#include "game_scene/source/model_hit_test.h"

// Placeholder until the model items exist.
cBoundingBox GetModelBox(cGSceneItemRef&)
{
    return cBoundingBox();
}

bool HitModelTriangles(cGSceneItemRef&, const cRay&, float*)
{
    return false;
}
