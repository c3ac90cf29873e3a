#pragma once
// An "hlsl" effect file compiled into a shader; takes the place of the
// placeholder once shaders are enabled.

#include <memory>

#include "graphics/source/directx/direct_graphics_shader.h"
#include "resource_man/source/resource_kind.h"

class cShaderResource final : public cResource {
public:
    using cResource::cResource;
    ~cShaderResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cShaderResource>::GetRegistry(); }

    // Compiles the data when there is any; true in every case (a file that
    // does not compile gives a shader without an effect).
    bool Load() override;
    void LoadDescription(const cXmlNode&) override {}
    bool Unload() override;
    cNameId GetTypeKey() const override;

    // Null until loaded.
    cDirectGraphicsShader* GetShader() const { return mShader.get(); }

private:
    std::unique_ptr<cDirectGraphicsShader> mShader;
    cResourceKind<cShaderResource> mKind{this};
};

// The shader creator under "hlsl" (replacing the placeholder) and the
// extension "hlsl". Called when shaders are enabled.
void RegisterShaderKind();
