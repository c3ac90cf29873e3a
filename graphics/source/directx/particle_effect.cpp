#include "graphics/source/directx/particle_effect.h"

#include <algorithm>

cParticleEmitter::cParticleEmitter(const cParticleEffect& effect, const cParticleEmitterDesc& desc,
                                   const std::vector<cParticleLayerBinding>& bindings)
{
    for (size_t i = 0; i < desc.layers.size(); ++i)
        m_layers.push_back(
            std::make_unique<cParticleLayer>(effect, desc, desc.layers[i], i < bindings.size() ? &bindings[i] : nullptr));
}

void cParticleEmitter::Update(float dt)
{
    for (auto& layer : m_layers)
        layer->Update(dt);
}

void cParticleEmitter::Render()
{
    for (auto& layer : m_layers)
        layer->Render();
}

void cParticleEmitter::Restart()
{
    for (auto& layer : m_layers)
        layer->Restart();
}

void cParticleEmitter::Stop()
{
    for (auto& layer : m_layers)
        layer->Stop();
}

bool cParticleEmitter::IsAlive() const
{
    return std::any_of(m_layers.begin(), m_layers.end(), [](const auto& l) { return l->IsAlive(); });
}

float cParticleEmitter::GetDuration() const
{
    float longest = 0;
    for (const auto& layer : m_layers)
        longest = std::max(longest, layer->GetDuration());
    return longest;
}

bool cParticleEmitter::IsLooped() const
{
    return std::any_of(m_layers.begin(), m_layers.end(), [](const auto& l) { return l->IsLooped(); });
}

cParticleEffect::cParticleEffect() = default;

cParticleEffect::~cParticleEffect()
{
    m_emitters.clear();
    m_resource.Reset();
}

void cParticleEffect::SetEffect(cNameId resource, cNameId effect)
{
    // A new selection replaces the emitters of the old one.
    m_emitters.clear();
    m_selected = nullptr;
    m_playing = false;
    m_resource.Assign(resource);
    const cParticleEffectDescription* found = m_resource ? m_resource->FindEffect(effect) : nullptr;
    if (!found)
        return;
    m_selected = found;
    for (size_t e = 0; e < found->desc.emitters.size(); ++e)
        m_emitters.push_back(std::make_unique<cParticleEmitter>(*this, found->desc.emitters[e], found->bindings[e]));
}

void cParticleEffect::Play(cNameId name)
{
    if (!m_selected || name != m_selected->desc.playName)
        return;
    m_clock = 0;
    m_playing = true;
    for (auto& emitter : m_emitters)
        emitter->Restart();
}

bool cParticleEffect::AnyAlive() const
{
    return std::any_of(m_emitters.begin(), m_emitters.end(), [](const auto& e) { return e->IsAlive(); });
}

void cParticleEffect::Update(float dt)
{
    if (!m_playing)
        return;
    m_clock += dt;
    if (m_clock < m_selected->desc.startDelay)
        return;
    for (auto& emitter : m_emitters)
        emitter->Update(dt);
    m_playing = AnyAlive();
}

void cParticleEffect::Render()
{
    if (!m_selected || !m_playing || m_clock < m_selected->desc.startDelay)
        return;
    for (auto& emitter : m_emitters)
        emitter->Render();
}

bool cParticleEffect::IsPlaying() const
{
    return m_selected && m_playing && AnyAlive();
}

void cParticleEffect::Stop()
{
    m_playing = IsPlaying();
    for (auto& emitter : m_emitters)
        emitter->Stop();
}

float cParticleEffect::GetDuration() const
{
    float longest = 0;
    for (const auto& emitter : m_emitters)
        longest = std::max(longest, emitter->GetDuration());
    return longest;
}

bool cParticleEffect::IsLooped() const
{
    return std::any_of(m_emitters.begin(), m_emitters.end(), [](const auto& e) { return e->IsLooped(); });
}
