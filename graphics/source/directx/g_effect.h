#pragma once
// The built object of an effect description: one shader per technique name
// and the technique in use.

#include <map>
#include <utility>
#include <vector>

#include "basic/source/name_table.h"
#include "graphics/source/directx/direct_graphics_shader.h"
#include "graphics/source/directx/shader_resource.h"
#include "resource_man/source/resource_handle.h"

// (technique name, shader resource name); -1 for a missing one.
using cEffectPair = std::pair<cNameId, cNameId>;

class cGEffect {
public:
    // One counted shader reference per pair (empty when no shader of that
    // name exists); a later pair of the same technique wins. Selects
    // "default" when present, else the technique of the smallest name id.
    explicit cGEffect(const std::vector<cEffectPair>& pairs);
    virtual ~cGEffect();
    cGEffect(const cGEffect&) = delete;
    cGEffect& operator=(const cGEffect&) = delete;

    // False, keeping the selection, when no technique bears the name.
    bool SelectTechnique(cNameId technique);
    cNameId GetSelectedTechnique() const { return mSelected; }
    // The shader of the selected technique; null when none is selected or
    // its shader resource is missing or not built.
    cDirectGraphicsShader* GetSelectedShader() const;

    // The parameter of that name in every technique's shader, in
    // definition order (invalid entries for missing shaders).
    std::vector<cShaderParameter> GetParameterHandles(const char* name) const;

    size_t GetShaderCount() const { return mShaders.size(); }
    cShaderResource* GetShaderResource(size_t index) const { return mShaders[index].Get(); }

private:
    std::vector<cResourceHandle<cShaderResource>> mShaders;
    std::map<cNameId, int> mTechniques;
    cNameId mSelected;
    int mSelectedIndex = -1;
};
