#pragma once

#include "basic/source/timer.h"
#include "game_scene/source/model_component.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/texture_resource.h"
#include "resource_man/source/resource_handle.h"

#include <cstdint>
#include <string>
#include <vector>

class IEmitter;
class IEmitterGroup;

// The ARGB of a particle's colour: each channel times 255, truncated and cut
// to its low 8 bits.
uint32_t PackParticleColor(float r, float g, float b, float a);

// Starts copies of one effect template in the particle library, keeps the
// running copy placed at its owner, starts it again after a random delay
// when asked, and draws the live particles of its emitters as textured,
// coloured, rotated quads at the owner's depth.
//
// The running copy belongs to the library; the component keeps its handle
// and id and checks the id before each use, since a freed slot goes to the
// next copy.
class cEmitterComponent : public cModelComponent {
public:
    // offsetMs: the delay from the start clip to the start. respawnMin -1:
    // no respawn; otherwise a finished copy is started again after
    // respawnMin .. respawnBound - 1 ms (a bound not above the minimum
    // means exactly the minimum).
    cEmitterComponent(cSceneObject* owner, const std::string& effect, const std::string& startClip, int32_t offsetMs,
                      int32_t respawnMin, int32_t respawnBound);
    // Stops a running copy, so that a looping one does not run on unseen;
    // the library frees it once its particles are gone.
    ~cEmitterComponent() override;

    void Render() override;

    // Forgets the running copy after stopping it; always false. A respawning
    // component starts a new one after its delay.
    bool StopEffect();
    // No start after the offset and no respawn until the effect is started
    // again: an effect ended for good stays ended.
    void CancelRestart();

    // ---- controller part
    // The start clip (any case) arms the start after the offset.
    void Play(cNameId clip) override;
    // The respawn, then the model's own update.
    void Update(float dt) override;

    // The start clip (any case) starts the copy at once with that scale
    // (times 100) and loop flag.
    void PlayEffect(const std::string& name, float scale, bool loop);
    void SetTransform(const cMatrix& world);

    // The running copy and its id; null and 0 when none.
    IEmitterGroup* GetGroup() const;
    uint32_t GetGroupId() const { return mGroupId; }
    bool HasGroup() const;

    const std::string& GetEffectName() const { return mEffect; }
    const std::string& GetStartClip() const { return mStartClip; }
    bool IsStarted() const { return mStarted; }
    bool IsDelayedStart() const { return mDelayedStart; }
    bool IsWaiting() const { return mWaiting; }
    int32_t GetRespawnMin() const { return mRespawnMin; }
    int32_t GetRespawnBound() const { return mRespawnBound; }
    const cTimer& GetRespawnTimer() const { return mRespawnTimer; }

    void RenderEmitter(IEmitter* emitter, size_t index);
    void DrawQuad(float x, float y, float z, float width, float height, float rotation, uint32_t color);

private:
    // Stops and forgets a running copy, starts a new one.
    void StartGroup(float scale);
    // A new copy without stopping the old; remembered when one came back.
    void Duplicate();
    void ForgetGroup();

    cMatrix mWorld;
    cDirectGraphicsVertexBuffer mVertices;
    std::string mEffect;
    std::string mStartClip;
    bool mStarted = false;
    bool mDelayedStart = false;
    bool mWaiting = false;
    cTimer mOffsetTimer;
    cTimer mRespawnTimer;
    int32_t mRespawnMin;
    int32_t mRespawnBound;
    uint32_t mGroupId = 0;
    IEmitterGroup* mGroup = nullptr;
    // One per emitter index, so textures stay loaded between frames.
    std::vector<cResourceHandle<cTextureResource>> mTextures;
};
