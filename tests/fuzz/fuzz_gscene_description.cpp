// Model descriptions as cftool gscene reads them; a model that builds is
// written and read back as the game reads it.
#include "tests/fuzz/fuzz_support.h"

#include <string>

#include "graphics/source/directx/gscene_file.h"
#include "tools/model_builder/gscene_builder.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cGSceneFileData built;
    std::string error;
    if (!BuildGSceneFromXmlText(std::string(reinterpret_cast<const char*>(data), size), built, &error))
        return;
    cMemoryStream out;
    WriteGSceneFile(built, out);
    cGSceneFileData read;
    if (out.GetSize() > 0 && !ReadGSceneFile(out.GetData(), out.GetSize(), read, &error))
        std::abort();
}
