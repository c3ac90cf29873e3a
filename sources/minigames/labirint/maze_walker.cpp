/*
 * Each step rereads the object's place before moving it, so a move made elsewhere is kept, then
 * writes back a matrix built only from the new place and the mirroring.
 */
#include "sources/minigames/labirint/maze_walker.h"

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/matrix.h"

void MazeWalker::Step(float dt, bool facesRight)
{
    if (!mObject)
        return;
    mPosition = mObject->GetTransform().GetWorldMatrix().GetTranslation();
    mPosition += mDirection * (dt * kSpeed);
    cMatrix m;
    m.TranslationScale(mPosition, {facesRight ? 1.0f : -1.0f, 1.0f, 1.0f});
    mObject->GetTransform().SetWorldMatrix(m);
}
