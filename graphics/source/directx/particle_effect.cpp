/*
 * Runs one selected effect by handing calls down from the effect to its emitters and from each
 * emitter to its layers, which do the work. SetEffect must have found an effect before Play can
 * start it. Play rewinds the clock; Update then waits out the start delay, advances the emitters
 * and ends playing once no layer is alive. Duration, alive and looped queries are gathered from
 * the layers in the same way.
 */
#include "graphics/source/directx/particle_effect.h"

#include <algorithm>

cParticleEmitter::cParticleEmitter(const cParticleEffect& effect, const cParticleEmitterDesc& desc,
                                   const std::vector<cParticleLayerBinding>& bindings)
{
    // Bindings pair with layers by index; a layer beyond the end of the bindings gets null.
    for (size_t i = 0; i < desc.layers.size(); ++i)
        mLayers.push_back(std::make_unique<cParticleLayer>(effect, desc, desc.layers[i],
                                                           i < bindings.size() ? &bindings[i] : nullptr));
}

void cParticleEmitter::Update(float dt)
{
    for (auto& layer : mLayers)
        layer->Update(dt);
}

void cParticleEmitter::Render()
{
    for (auto& layer : mLayers)
        layer->Render();
}

void cParticleEmitter::Restart()
{
    for (auto& layer : mLayers)
        layer->Restart();
}

void cParticleEmitter::Stop()
{
    for (auto& layer : mLayers)
        layer->Stop();
}

bool cParticleEmitter::IsAlive() const
{
    return std::any_of(mLayers.begin(), mLayers.end(), [](const auto& l) { return l->IsAlive(); });
}

float cParticleEmitter::GetDuration() const
{
    float longest = 0;
    for (const auto& layer : mLayers)
        longest = std::max(longest, layer->GetDuration());
    return longest;
}

bool cParticleEmitter::IsLooped() const
{
    return std::any_of(mLayers.begin(), mLayers.end(), [](const auto& l) { return l->IsLooped(); });
}

cParticleEffect::cParticleEffect() = default;

cParticleEffect::~cParticleEffect()
{
    // The layers keep pointers to bindings reached through the resource, so they go before the
    // handle is released.
    mEmitters.clear();
    mResource.Reset();
}

void cParticleEffect::SetEffect(cNameId resource, cNameId effect)
{
    // A new selection replaces the emitters of the old one.
    mEmitters.clear();
    // Cleared before the handle changes, since it points into the resource held so far; a failed
    // lookup then leaves nothing selected.
    mSelected = nullptr;
    mPlaying = false;
    mResource.Assign(resource);
    const cParticleEffectDescription* found = mResource ? mResource->FindEffect(effect) : nullptr;
    if (!found)
        return;
    mSelected = found;
    for (size_t e = 0; e < found->desc.emitters.size(); ++e)
        mEmitters.push_back(std::make_unique<cParticleEmitter>(*this, found->desc.emitters[e], found->bindings[e]));
}

void cParticleEffect::Play(cNameId name)
{
    // A name that does not match leaves an effect that is already running untouched.
    if (!mSelected || name != mSelected->desc.playName)
        return;
    mClock = 0;
    mPlaying = true;
    for (auto& emitter : mEmitters)
        emitter->Restart();
}

bool cParticleEffect::AnyAlive() const
{
    return std::any_of(mEmitters.begin(), mEmitters.end(), [](const auto& e) { return e->IsAlive(); });
}

void cParticleEffect::Update(float dt)
{
    if (!mPlaying)
        return;
    mClock += dt;
    // The emitters see no time during the delay and whole frames after it: with a delay of 0.5 and
    // dt 0.2, the third update, at 0.6, is the first to reach them and passes the full 0.2.
    if (mClock < mSelected->desc.startDelay)
        return;
    for (auto& emitter : mEmitters)
        emitter->Update(dt);
    mPlaying = AnyAlive();
}

void cParticleEffect::Render()
{
    if (!mSelected || !mPlaying || mClock < mSelected->desc.startDelay)
        return;
    for (auto& emitter : mEmitters)
        emitter->Render();
}

bool cParticleEffect::IsPlaying() const
{
    return mSelected && mPlaying && AnyAlive();
}

void cParticleEffect::Stop()
{
    // Taken before the layers are stopped, so it reflects their state while they could still emit.
    // Update clears it later, when the last particles are gone.
    mPlaying = IsPlaying();
    for (auto& emitter : mEmitters)
        emitter->Stop();
}

float cParticleEffect::GetDuration() const
{
    // The start delay is not part of the result.
    float longest = 0;
    for (const auto& emitter : mEmitters)
        longest = std::max(longest, emitter->GetDuration());
    return longest;
}

bool cParticleEffect::IsLooped() const
{
    return std::any_of(mEmitters.begin(), mEmitters.end(), [](const auto& e) { return e->IsLooped(); });
}
