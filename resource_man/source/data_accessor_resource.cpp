/*
 * Gives raw data resources their type key, the interned name "data_accessor".
 */
#include "resource_man/source/data_accessor_resource.h"

#include "resource_man/source/data_accessor.h"

const cNameId& GetDataAccessorTypeKey()
{
    return InternedTypeKey<"data_accessor">();
}

cDataAccessorResource::~cDataAccessorResource() = default;
