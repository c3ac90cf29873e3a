/*
 * Keeps the shader handles in one list and maps each technique name to a position in it. Selecting
 * stores the name and the position, and GetSelectedShader goes through that position to the built
 * shader.
 */
#include "graphics/source/directx/g_effect.h"

cGEffect::cGEffect(const std::vector<cEffectPair>& pairs)
{
    mShaders.reserve(pairs.size());
    for (const cEffectPair& pair : pairs) {
        // Each pair takes a slot, so a technique given twice leaves its earlier shader in the list
        // while the map points to the later one.
        mShaders.emplace_back(pair.second);
        mTechniques[pair.first] = static_cast<int>(mShaders.size()) - 1;
    }
    if (!SelectTechnique(kNameDefault) && !mTechniques.empty()) {
        mSelected = mTechniques.begin()->first;
        mSelectedIndex = mTechniques.begin()->second;
    }
}

cGEffect::~cGEffect()
{
    mTechniques.clear();
    mShaders.clear();
}

bool cGEffect::SelectTechnique(cNameId technique)
{
    auto it = mTechniques.find(technique);
    if (it == mTechniques.end())
        return false;
    mSelected = it->first;
    mSelectedIndex = it->second;
    return true;
}

cDirectGraphicsShader* cGEffect::GetSelectedShader() const
{
    if (mSelectedIndex < 0)
        return nullptr;
    cShaderResource* resource = mShaders[static_cast<size_t>(mSelectedIndex)].Get();
    return resource ? resource->GetShader() : nullptr;
}

std::vector<cShaderParameter> cGEffect::GetParameterHandles(const char* name) const
{
    std::vector<cShaderParameter> handles;
    handles.reserve(mShaders.size());
    // A missing shader still adds an entry, so position i here matches GetShaderResource(i).
    for (const auto& shader : mShaders) {
        cDirectGraphicsShader* built = shader ? shader->GetShader() : nullptr;
        handles.push_back(built ? built->GetParameter(name) : cShaderParameter{});
    }
    return handles;
}
