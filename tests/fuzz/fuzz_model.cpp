// Model files (.gscene).
#include "tests/fuzz/fuzz_support.h"

#include "graphics/source/directx/gscene_file.h"

// Reads the input as one model and runs the model check only when the reading succeeded.
void FuzzOne(const uint8_t* data, size_t size)
{
    cGSceneFileData model;
    std::string error;
    if (ReadGSceneFile(data, size, model, &error))
        ValidateGSceneFile(model, &error);
}
