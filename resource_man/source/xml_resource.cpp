#include "resource_man/source/xml_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/data_accessor.h"

const cNameId& GetXmlTypeKey()
{
    return InternedTypeKey<"xml">();
}

cXmlResource::cXmlResource(cNameId name, std::unique_ptr<cDataAccessor> accessor) : cResource(name, std::move(accessor))
{}

cXmlResource::~cXmlResource() = default;

bool cXmlResource::Load()
{
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return false;
    mDocument = std::make_unique<cXmlDocument>(bytes);
    return true;
}

bool cXmlResource::Unload()
{
    mDocument.reset();
    return true;
}
