// Scene descriptions in their binary form.
#include "tests/fuzz/fuzz_support.h"

#include "game_scene/source/scene_description.h"
#include "game_scene/source/scene_flat_form.h"

// Reads the input as a binary scene tree into root; whether it succeeds or not, the result is
// dropped.
void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cSceneDescription root;
    std::string error;
    ReadSceneBinary(stream, root, &error);
}
