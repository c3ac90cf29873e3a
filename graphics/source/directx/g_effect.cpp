#include "graphics/source/directx/g_effect.h"

cGEffect::cGEffect(const std::vector<cEffectPair>& pairs)
{
    m_shaders.reserve(pairs.size());
    for (const cEffectPair& pair : pairs) {
        m_shaders.emplace_back(pair.second);
        m_techniques[pair.first] = static_cast<int>(m_shaders.size()) - 1;
    }
    if (!SelectTechnique(kNameDefault) && !m_techniques.empty()) {
        m_selected = m_techniques.begin()->first;
        m_selectedIndex = m_techniques.begin()->second;
    }
}

cGEffect::~cGEffect()
{
    m_techniques.clear();
    m_shaders.clear();
}

bool cGEffect::SelectTechnique(cNameId technique)
{
    auto it = m_techniques.find(technique);
    if (it == m_techniques.end())
        return false;
    m_selected = it->first;
    m_selectedIndex = it->second;
    return true;
}

cDirectGraphicsShader* cGEffect::GetSelectedShader() const
{
    if (m_selectedIndex < 0)
        return nullptr;
    cShaderResource* resource = m_shaders[static_cast<size_t>(m_selectedIndex)].Get();
    return resource ? resource->GetShader() : nullptr;
}

std::vector<cShaderParameter> cGEffect::GetParameterHandles(const char* name) const
{
    std::vector<cShaderParameter> handles;
    handles.reserve(m_shaders.size());
    for (const auto& shader : m_shaders) {
        cDirectGraphicsShader* built = shader ? shader->GetShader() : nullptr;
        handles.push_back(built ? built->GetParameter(name) : cShaderParameter{});
    }
    return handles;
}
