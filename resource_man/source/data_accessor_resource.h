#pragma once

#include "resource_man/source/resource.h"

const cNameId& GetDataAccessorTypeKey();

// Raw data ("dat" files, cursor files): no content of its own; its bytes are
// read through its accessor (cResourceManager::ReadData).
class cDataAccessorResource final : public cResource {
public:
    cDataAccessorResource(cNameId name, std::unique_ptr<cDataAccessor> accessor);
    ~cDataAccessorResource() override;

    static cResourceRegistry& GetRegistry();

    bool Load() override { return true; }
    bool Unload() override { return true; }
    cNameId GetTypeKey() const override { return GetDataAccessorTypeKey(); }
};
