/*
 * Rotates world matrices about z, either round the world origin or, by taking the translation out
 * first, in place: a quarter turn leaves an object at (100, 0) there instead of moving it to (0,
 * 100).
 */
#include "sources/minigames/world_turn.h"

void RotateWorldZ(cMatrix& matrix, float angle)
{
    matrix = matrix * MatrixRotationZ(angle);
}

cMatrix TurnInPlace(const cMatrix& matrix, float angle)
{
    cMatrix turned = matrix;
    const cVector3 position = turned.GetTranslation();
    turned.SetTranslation({0.0f, 0.0f, 0.0f});
    RotateWorldZ(turned, angle);
    turned.SetTranslation(position);
    return turned;
}
