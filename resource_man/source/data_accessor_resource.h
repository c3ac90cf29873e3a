#pragma once

#include "resource_man/source/resource_kind.h"

const cNameId& GetDataAccessorTypeKey();

// Raw data ("dat" files, cursor files): no content of its own; its bytes are
// read through its accessor (cResourceManager::ReadData).
class cDataAccessorResource final : public cResource {
public:
    using cResource::cResource;
    ~cDataAccessorResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cDataAccessorResource>::GetRegistry(); }

    bool Load() override { return true; }
    bool Unload() override { return true; }
    cNameId GetTypeKey() const override { return GetDataAccessorTypeKey(); }

private:
    cResourceKind<cDataAccessorResource> mKind{this};
};
