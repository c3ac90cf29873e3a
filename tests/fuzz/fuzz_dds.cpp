// DDS textures.
#include "tests/fuzz/fuzz_support.h"

#include "platform/d3dx/image_file.h"

// Both settings of the flag are tried, the second decoding into an already used image.
void FuzzOne(const uint8_t* data, size_t size)
{
    platform::DecodedImage image;
    platform::DecodeDds(data, size, false, &image);
    platform::DecodeDds(data, size, true, &image);
}
