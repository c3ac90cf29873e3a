// The binary form of text tables, as packs hold them.
#include "tests/fuzz/fuzz_support.h"

#include "resource_man/source/data_accessor.h"
#include "resource_man/source/texts_resource.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cTextsResource texts(cNameId("fuzz"), std::make_unique<cPackDataAccessor>(&stream, nullptr, 0, size));
    texts.Load();
}
