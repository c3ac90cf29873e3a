// The XML reader behind every description, setting and resource list.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/xml/xml_document.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cXmlDocument document(stream);
    cMemoryStream out;
    document.Save(out);
}
