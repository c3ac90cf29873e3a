#include "resource_man/source/data_accessor_resource.h"

#include "resource_man/source/data_accessor.h"

const cNameId& GetDataAccessorTypeKey()
{
    static const cNameId key("data_accessor");
    return key;
}

cDataAccessorResource::cDataAccessorResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
    : cResource(name, std::move(accessor))
{
    GetRegistry().Register(this);
}

cDataAccessorResource::~cDataAccessorResource()
{
    GetRegistry().Unregister(this);
}

cResourceRegistry& cDataAccessorResource::GetRegistry()
{
    static cResourceRegistry* registry = new cResourceRegistry;
    return *registry;
}
