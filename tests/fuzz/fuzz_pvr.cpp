// PVR textures, each level copied out as the texture loader does.
#include "tests/fuzz/fuzz_support.h"

#include <vector>

#include "graphics/source/directx/pvr_image.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cPvrImage image;
    if (!image.Parse(data, size))
        return;
    for (uint32_t i = 0; i < image.GetLevelCount(); ++i) {
        const cPvrLevel& level = image.GetLevel(i);
        // Rows of four bytes a texel hold every pixel type.
        const int32_t pitch = int32_t(level.width * 4);
        std::vector<uint8_t> bits(size_t(pitch) * level.height);
        image.CopyLevel(i, bits.data(), pitch, level.height);
    }
}
