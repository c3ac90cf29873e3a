#include "resource_man/source/xml_resource.h"

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/data_accessor.h"

const cNameId& GetXmlTypeKey()
{
    static const cNameId key("xml");
    return key;
}

cXmlResource::cXmlResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
    : cResource(name, std::move(accessor))
{
    GetRegistry().Register(this);
}

cXmlResource::~cXmlResource()
{
    GetRegistry().Unregister(this);
}

cResourceRegistry& cXmlResource::GetRegistry()
{
    static cResourceRegistry* registry = new cResourceRegistry;
    return *registry;
}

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
