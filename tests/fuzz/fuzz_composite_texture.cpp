// Composite texture files: the colour image and its mask, read into a
// texture of the running game's (headless) device.
#include "tests/fuzz/fuzz_support.h"

#include "tests/fuzz/fuzz_game_world.h"

#include "graphics/source/directx/composite_texture_resource.h"
#include "graphics/source/directx/direct_graphics_texture.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    fuzz::cGameWorld::Get();
    if (!cDirectGraphics::GetDevice())
        std::abort(); // the world has its device
    cMemoryStream stream = fuzz::StreamOf(data, size);
    LoadCompositeTexture(stream);
}
