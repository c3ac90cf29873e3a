// Effect descriptions: the binary pair list as packs hold it, and the XML
// form, each built into its effect.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/xml/xml_document.h"
#include "graphics/source/directx/geffect_resource.h"
#include "resource_man/source/data_accessor.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    {
        cMemoryStream stream = fuzz::StreamOf(data, size);
        cGEffectResource effect(cNameId("fuzz_binary"), std::make_unique<cPackDataAccessor>(&stream, nullptr, 0, size));
        effect.Load();
        cMemoryStream saved;
        effect.Save(saved);
    }
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cXmlDocument document(stream);
    cGEffectResource effect(cNameId("fuzz_xml"), nullptr);
    effect.LoadDescription(document.root);
    effect.Load();
}
