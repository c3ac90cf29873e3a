#pragma once
// Stand-ins for the shader kinds while shaders are off: they load nothing
// and report success, and pack their bytes unchanged.

#include "resource_man/source/resource.h"

const cNameId& GetHlslTypeKey();
const cNameId& GetGlslTypeKey();

class cPlaceholderResource final : public cResource {
public:
    cPlaceholderResource(cNameId name, std::unique_ptr<cDataAccessor> accessor, cNameId typeKey)
        : cResource(name, std::move(accessor)), mTypeKey(typeKey)
    {}

    bool Load() override { return true; }
    void LoadDescription(const cXmlNode&) override {}
    bool Unload() override { return true; }
    cNameId GetTypeKey() const override { return mTypeKey; }

private:
    cNameId mTypeKey;
};

// The creator under the kind's type key and the extension of the same name.
// Called by the graphics device's constructor.
void RegisterHlslPlaceholder();
void RegisterGlslPlaceholder();
