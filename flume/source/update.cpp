#include "flume/source/emitter.h"

namespace flume {

void UpdateEmitter(EmitterRecord& e, float dt, float timeline, const D3DXMATRIX& parent, float scale, bool birthsAllowed,
                   int depth)
{
    (void)dt;
    (void)timeline;
    (void)birthsAllowed;
    (void)depth;
    e.parentTransform = parent;
    D3DXMATRIX local = e.localTransform;
    for (int i = 0; i < 3; ++i)
        local.m[3][i] *= scale;
    D3DXMatrixMultiply(&e.worldTransform, &local, &parent);
    e.liveTotal = 0;
    e.liveCount = 0;
}

} // namespace flume
