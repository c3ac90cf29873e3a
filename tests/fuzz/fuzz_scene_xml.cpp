// Scene descriptions in XML, and their binary form written back.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/xml/xml_document.h"
#include "game_scene/source/scene_description.h"
#include "game_scene/source/scene_flat_form.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cXmlDocument document(stream);
    cSceneDescription root;
    if (!ReadSceneDescriptionXml(document.root, root))
        return;
    cMemoryStream binary;
    WriteSceneBinary(binary, root);
}
