// PNG, JPEG, TGA and BMP through the entry the textures use.
#include "tests/fuzz/fuzz_support.h"

#include "platform/d3dx/image_file.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    platform::DecodedImage image;
    if (platform::PeekImageFile(data, size, &image))
        platform::DecodeImageFile(data, size, &image);
}
