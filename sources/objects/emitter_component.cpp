/*
 * Ties a Flume emitter group to a scene object and draws its particles as textured quads alongside
 * the model component's own clips. Play() only arms a delayed start, which Render() carries out
 * after the offset, whereas PlayEffect() starts a copy at once. Update() replaces a copy that has
 * ended, after a random delay, if both respawn bounds are set. The copy can end by itself, so the
 * other methods reach it through GetGroup(), which checks its id.
 */
#include "sources/objects/emitter_component.h"

#include "basic/source/color.h"
#include "basic/source/random.h"
#include "flume.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/quad_vertex.h"
#include "sources/objects/duplicate_effect.h"

#include <cstring>

namespace {

constexpr float kDefaultScale = 100.0f;

// Folds A to Z only, whatever the locale: "Start" equals "start", while bytes outside that range
// must match exactly.
bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

flume::D3DXMATRIX ToFlume(const cMatrix& m)
{
    flume::D3DXMATRIX out;
    // The copy is byte for byte, so both matrices must have the same size and element order; the
    // assertion guards the size.
    static_assert(sizeof out.m == sizeof m.m);
    std::memcpy(out.m, m.m, sizeof out.m);
    return out;
}

} // namespace

uint32_t PackParticleColor(float r, float g, float b, float a)
{
    return cColor{r, g, b, a}.ToARGB();
}

// A respawn bound of -1 on either side switches respawning off, so such a pair is left as given.
cEmitterComponent::cEmitterComponent(cSceneObject* owner, const std::string& effect, const std::string& startClip,
                                     int32_t offsetMs, int32_t respawnMin, int32_t respawnBound)
    : cModelComponent(owner), mEffect(effect), mStartClip(startClip), mRespawnMin(respawnMin),
      mRespawnBound(respawnBound)
{
    // A pair whose maximum lies below its minimum has no range: the delay is
    // then the minimum itself.
    if (mRespawnMin != -1 && mRespawnBound != -1 && mRespawnBound <= mRespawnMin)
        mRespawnBound = mRespawnMin == INT32_MAX ? mRespawnMin : mRespawnMin + 1;
    // Sets the length of the offset; Play() restarts this same timer.
    mOffsetTimer.Start(offsetMs, false, false);
    mVertices.SetFormat(cColorVertex::kFVF, nullptr, 0);
}

// The copy lives in Flume, so it must be stopped here or it would run on with no component to draw
// it.
cEmitterComponent::~cEmitterComponent()
{
    if (IEmitterGroup* group = GetGroup())
        group->Stop();
}

bool cEmitterComponent::HasGroup() const
{
    return mGroup && mGroup->IsExist(mGroupId);
}

IEmitterGroup* cEmitterComponent::GetGroup() const
{
    return HasGroup() ? mGroup : nullptr;
}

void cEmitterComponent::ForgetGroup()
{
    mGroup = nullptr;
    mGroupId = 0;
}

// The matrix is kept even while no copy runs, because Duplicate() places the next copy with it and
// RenderEmitter() takes the depth from it.
void cEmitterComponent::SetTransform(const cMatrix& world)
{
    mWorld = world;
    if (IEmitterGroup* group = GetGroup()) {
        const flume::D3DXMATRIX m = ToFlume(world);
        group->SetTransform(&m);
    }
}

// Ends the running copy but leaves the start flags alone, so with respawn bounds set Update() may
// bring up another. CancelRestart() is needed too for the effect to stay off. The result is false
// whether or not a copy was running.
bool cEmitterComponent::StopEffect()
{
    if (IEmitterGroup* group = GetGroup()) {
        group->Stop();
        ForgetGroup();
    }
    return false;
}

// Drops a pending start and a pending respawn. A copy already running plays on, but with mStarted
// false it is not replaced when it ends.
void cEmitterComponent::CancelRestart()
{
    mDelayedStart = false;
    mWaiting = false;
    mStarted = false;
}

// If no copy can be made, the handle and id stay as they were. During a respawn this means
// Update() draws a new delay and tries again.
void cEmitterComponent::Duplicate()
{
    IEmitterGroup* group = DuplicateEffect(mEffect);
    if (!group)
        return;
    mGroup = group;
    mGroupId = group->GetID();
    // The copy starts where the object is, not at the origin.
    const flume::D3DXMATRIX m = ToFlume(mWorld);
    group->SetTransform(&m);
}

// The old handle is forgotten before the new copy is requested, so a failed request leaves no
// group rather than the stopped one.
void cEmitterComponent::StartGroup(float scale)
{
    if (IEmitterGroup* group = GetGroup())
        group->Stop();
    ForgetGroup();
    Duplicate();
    if (IEmitterGroup* group = GetGroup())
        group->SetScale(scale);
}

void cEmitterComponent::Play(cNameId clip)
{
    // Only the start clip arms the effect; other clips go straight to the model. Since Render()
    // does the starting, an object that is not drawn does not start its effect.
    if (SameTextIgnoringCase(clip.GetString(), mStartClip)) {
        mOffsetTimer.Restart(false);
        mDelayedStart = true;
    }
    cModelComponent::Play(clip);
}

void cEmitterComponent::PlayEffect(const std::string& name, float scale, bool loop)
{
    if (SameTextIgnoringCase(name, mStartClip)) {
        // The scale is relative to kDefaultScale: 0.5 gives the group a scale of 50.
        StartGroup(scale * kDefaultScale);
        if (IEmitterGroup* group = GetGroup())
            group->SetLoop(loop);
        mStarted = true;
    }
    cModelComponent::Play(cNameId(name));
}

void cEmitterComponent::Update(float dt)
{
    if (mRespawnMin != -1 && mRespawnBound != -1) {
        // Needs an earlier start, so the bounds alone never launch an effect. mWaiting keeps the
        // delay from being drawn again on every frame of the wait.
        if (!HasGroup() && mStarted && !mWaiting) {
            // Widened, so that no pair of bounds overflows. A copy started by
            // drawing respawns only where it is drawn: the delay comes from
            // the effects' generator, so the game's numbers stay the same.
            const int64_t range = int64_t(mRespawnBound) - mRespawnMin;
            // The upper bound is excluded: 500 and 800 give 500 to 799 ms for a non-negative draw.
            // A range of 0 is left when both bounds are INT32_MAX, and the test avoids a division
            // by zero.
            const int64_t delay = mRespawnMin + (range > 0 ? EffectRandom().Next() % range : 0);
            mRespawnTimer.Start(int(delay), false, false);
            mWaiting = true;
        }
        if (mWaiting && mRespawnTimer.IsFinished()) {
            Duplicate();
            if (IEmitterGroup* group = GetGroup())
                group->SetScale(kDefaultScale);
            mWaiting = false;
        }
    }
    cModelComponent::Update(dt);
}

void cEmitterComponent::Render()
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (mDelayedStart && mOffsetTimer.GetProgress() > 0.9999f) {
        StartGroup(kDefaultScale);
        mStarted = true;
        mDelayedStart = false;
    }
    graphics->SetCullMode(platform::kCullNone);
    if (IEmitterGroup* group = GetGroup()) {
        const int count = group->GetEmitterCount();
        for (int i = 0; i < count; ++i)
            RenderEmitter(group->GetEmitter(i), size_t(i));
    }
    // Emitters set the blend mode for themselves, so it is switched back before anything else is
    // drawn.
    graphics->SetAdditiveBlend(false);
}

void cEmitterComponent::RenderEmitter(IEmitter* emitter, size_t index)
{
    if (!emitter)
        return;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    graphics->SetTextureFilter(platform::kFilterLinear);
    int names = 0;
    const char** textures = emitter->GetTexture(&names);
    if (!textures || names <= 0 || !textures[0])
        return;
    graphics->SetAdditiveBlend(emitter->CheckFlag(EMITTERFLAGS_ADDITIVE));

    // One texture handle is kept per emitter position in the group. The name is assigned again on
    // each draw, because a new copy may bring other textures to the same position.
    if (mTextures.size() <= index)
        mTextures.resize(index + 1);
    cResourceHandle<cTextureResource>& handle = mTextures[index];
    handle.Assign(textures[0]);
    cDirectGraphicsTexture* texture = handle ? handle->GetTexture() : nullptr;
    if (texture) {
        texture->Bind(0);
        // Row 3 holds the translation, so all particles share the object's depth. Their x and y
        // are used as world coordinates, the group having been given the object's matrix.
        const float z = mWorld(3, 2);
        ParticleData particle{};
        for (bool more = emitter->GetFirstParticle(&particle); more; more = emitter->GetNextParticle(&particle)) {
            // Dead particles that still run a sub-emitter copy are not drawn.
            if (!particle.alive)
                continue;
            DrawQuad(particle.position.x, particle.position.y, z, particle.sizeX, particle.sizeY, particle.rotation,
                     PackParticleColor(particle.r, particle.g, particle.b, particle.a));
        }
    }
    graphics->SetTextureFilter(platform::kFilterPoint);
}

// The corners lie around the origin, 20 by 10 giving x of ±10 and y of ±5, so that rotating first
// and translating second spins the quad about its own centre. The opposite order would swing it
// round the world origin. The same four vertices are rewritten for each particle, so every quad
// needs its own draw call; if the write fails, that quad is skipped.
void cEmitterComponent::DrawQuad(float x, float y, float z, float width, float height, float rotation, uint32_t color)
{
    const float w = width * 0.5f, h = height * 0.5f;
    const cColorVertex vertices[4] = {
        {-w, -h, 0.0f, color, 0.0f, 1.0f},
        {w, -h, 0.0f, color, 1.0f, 1.0f},
        {w, h, 0.0f, color, 1.0f, 0.0f},
        {-w, h, 0.0f, color, 0.0f, 0.0f},
    };
    if (!mVertices.Write(0, vertices, 4))
        return;
    mVertices.Bind();
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    graphics->SetWorldMatrix(MatrixRotationZ(rotation) * MatrixTranslation(x, y, z));
    graphics->GetQuadBuffer().BindIndices();
    graphics->DrawIndexedTriangles(4, 2);
}
