#pragma once
// An effect description ("geffect"): for each technique name the shader
// resource that draws it.
//
// Binary form, little-endian: the interned-name array of every technique
// and shader name once, in order of first use; u32 pair count; per pair
// u32 technique index and u32 shader index into that array. An empty name
// stands for a missing one.

#include <memory>
#include <vector>

#include "graphics/source/directx/g_effect.h"
#include "resource_man/source/resource_kind.h"

const cNameId& GetGEffectTypeKey();

class cGEffectResource final : public cResource {
public:
    using cResource::cResource;
    ~cGEffectResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cGEffectResource>::GetRegistry(); }

    // Reads the binary form unless a description already gave the pairs,
    // then builds the effect; true.
    bool Load() override;
    // Every child element gives a pair from its "tech" and "shader"
    // attributes (-1 for a missing one).
    void LoadDescription(const cXmlNode& element) override;
    bool Unload() override;
    void Save(cDataStream& out) override;
    cNameId GetTypeKey() const override { return GetGEffectTypeKey(); }

    const std::vector<cEffectPair>& GetPairs() const { return mPairs; }
    // Null until loaded.
    cGEffect* GetEffect() const { return mEffect.get(); }

private:
    std::vector<cEffectPair> mPairs;
    std::unique_ptr<cGEffect> mEffect;
    cResourceKind<cGEffectResource> mKind{this};
};

// The creator under "geffect" (descriptions only, no extension). Called by
// the graphics device's constructor.
void RegisterGEffectKind();
