/*
 * Runs the registration function of each graphics resource kind in one fixed sequence and keeps no
 * state of its own. RegisterGEffectKind works on the resource manager's instance, so that must be
 * available before this is called.
 */
#include "graphics/source/directx/graphics_kinds.h"

#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/composite_texture_resource.h"
#include "graphics/source/directx/geffect_resource.h"
#include "graphics/source/directx/gscene_resource.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "graphics/source/directx/particles_resource.h"
#include "graphics/source/directx/placeholder_resource.h"

void RegisterGraphicsKinds()
{
    // In this order: models and particle effects come after the fonts.
    RegisterCompositeTextureKind();
    RegisterImageTextureKinds();
    RegisterHlslPlaceholder();
    RegisterGlslPlaceholder();
    RegisterFontKind();
    RegisterGEffectKind();
    RegisterGSceneKind();
    RegisterParticlesKind();
}
