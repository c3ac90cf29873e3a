#pragma once
// Engine particle-effect files ("ee", type key "particles!") as resources:
// the named effects of a file, with the textures and geffects their layers
// name bound through those registries while the resource is loaded.

#include <map>
#include <memory>
#include <vector>

#include "graphics/source/directx/geffect_resource.h"
#include "graphics/source/directx/particles_file.h"
#include "graphics/source/directx/texture_resource.h"
#include "resource_man/source/resource_kind.h"
#include "resource_man/source/resource_handle.h"

const cNameId& GetParticlesTypeKey();

// What a layer draws with.
struct cParticleLayerBinding {
    cResourceHandle<cTextureResource> texture;
    cResourceHandle<cGEffectResource> effect;
};

struct cParticleEffectDescription {
    cParticleEffectDesc desc;
    std::vector<std::vector<cParticleLayerBinding>> bindings; // [emitter][layer]
};

class cParticlesResource final : public cResource {
public:
    using cResource::cResource;
    ~cParticlesResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cParticlesResource>::GetRegistry(); }

    // Reads the effects; a refused file loads none (an error entry says
    // why). Key lists are sorted by sample. True in every case.
    bool Load() override;
    bool Unload() override;
    cNameId GetTypeKey() const override { return GetParticlesTypeKey(); }

    // Null when the file holds no effect of that name.
    const cParticleEffectDescription* FindEffect(cNameId name) const;
    size_t GetEffectCount() const { return mEffects.size(); }

private:
    std::map<cNameId, std::unique_ptr<cParticleEffectDescription>> mEffects;
    cResourceKind<cParticlesResource> mKind{this};
};

// The creator under "particles!" and the extension "ee"; called by the
// graphics device's constructor.
void RegisterParticlesKind();
