#include "game_scene/source/scene_graphics.h"

#include "game_scene/source/render_list.h"
#include "graphics/source/directx/bounding_box.h"
#include "graphics/source/directx/matrix.h"

// Placeholders until the graphics device exists.
void SetGraphicsWorldMatrix(const cMatrix&) {}

bool IsBoxInView(const cRenderContext*, const cBoundingBox&)
{
    return true;
}

void ApplyGraphicsCamera(cCamera*) {}
