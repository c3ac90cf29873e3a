/*
 * Passes the scene's world matrix and camera on to the graphics layer and tests world boxes
 * against a camera's frustum.
 */
#include "game_scene/source/scene_graphics.h"

#include "game_scene/source/render_list.h"
#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/matrix.h"

void SetGraphicsWorldMatrix(const cMatrix& world)
{
    cDirectGraphics::GetInstance()->SetWorldMatrix(world);
}

void ApplyGraphicsCamera(cCamera* camera)
{
    camera->Apply();
}

bool IsBoxInView(const cRenderContext* context, const cBoundingBox& worldBox)
{
    // Without a context or a camera nothing is culled: the box counts as in view.
    if (!context || !context->camera)
        return true;
    return context->camera->GetFrustum().IntersectsBox(worldBox);
}
