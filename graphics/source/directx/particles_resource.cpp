/*
 * Loads a particle file into a map of effects by name and binds the textures and effects that its
 * layers name. Load decodes into a local list first and replaces the map only once the file has
 * been accepted, then sorts each layer's keys. Lookups hand out plain pointers into the map, which
 * end with Unload, a later successful Load or the resource itself.
 */
#include "graphics/source/directx/particles_resource.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"

const cNameId& GetParticlesTypeKey()
{
    return InternedTypeKey<"particles!">();
}

cParticlesResource::~cParticlesResource()
{
    // Members are destroyed in reverse order, so mKind would go before the map. Clearing here
    // releases the bindings while mKind still exists.
    mEffects.clear();
}

bool cParticlesResource::Load()
{
    cMemoryStream bytes;
    // Without an accessor or its bytes the map stays as it was.
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return true;
    std::vector<cParticleEffectDesc> effects;
    std::string error;
    if (!ReadParticleEffects(bytes, effects, &error)) {
        CF_LOG_ERROR("Particle file '%s' refused: %s\n", GetName().GetString().c_str(), error.c_str());
        return true;
    }
    mEffects.clear();
    for (cParticleEffectDesc& effect : effects) {
        auto description = std::make_unique<cParticleEffectDescription>();
        for (cParticleEmitterDesc& emitter : effect.emitters) {
            // One binding per layer, in the same order, so bindings[e][i] belongs to
            // desc.emitters[e].layers[i]. Layers without a name keep an unassigned handle.
            std::vector<cParticleLayerBinding>& layers = description->bindings.emplace_back(emitter.layers.size());
            for (size_t i = 0; i < emitter.layers.size(); ++i) {
                SortParticleKeys(emitter.layers[i]);
                if (emitter.layers[i].texture.IsValid())
                    layers[i].texture.Assign(emitter.layers[i].texture);
                if (emitter.layers[i].effect.IsValid())
                    layers[i].effect.Assign(emitter.layers[i].effect);
            }
        }
        // The key is copied before the next line moves the effect away.
        const cNameId name = effect.name;
        description->desc = std::move(effect);
        mEffects[name] = std::move(description); // a later effect of the name wins
    }
    return true;
}

bool cParticlesResource::Unload()
{
    mEffects.clear();
    return true;
}

const cParticleEffectDescription* cParticlesResource::FindEffect(cNameId name) const
{
    auto it = mEffects.find(name);
    return it == mEffects.end() ? nullptr : it->second.get();
}

void RegisterParticlesKind()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetParticlesTypeKey(), &CreateResource<cParticlesResource>);
    manager->RegisterExtension("ee", GetParticlesTypeKey());
}
