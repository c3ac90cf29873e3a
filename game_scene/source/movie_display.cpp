/*
 * Shows a movie by copying its current frame into a texture that stands in the first texture slot
 * of a model item. SetModel and SetMovie both end by filling that slot, so they may come in either
 * order. Update advances the playback, and Render then fetches the picture, uploads it and draws
 * the item. Play and Stop go to the playback and to the item's own animation, if it has one.
 */
#include "game_scene/source/movie_display.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/g_effect.h"
#include "graphics/source/directx/geffect_resource.h"
#include "graphics/source/directx/gscene_animation.h"
#include "graphics/source/directx/pixel_format.h"

#include <algorithm>
#include <cstring>

namespace {

const cNameId& OnStartPlayEvent()
{
    static const cNameId id("onStartPlay");
    return id;
}

constexpr uint32_t kLinearFilter = 2;

} // namespace

cMovieDisplay::cMovieDisplay(cSceneObject* owner) : cComponent(owner)
{
    cPropertyTable& table = owner->GetProperties();
    RegisterNameCallbackProperty(table, "model", this, nullptr, &cMovieDisplay::SetModel);
    NoteRegistered("model");
    RegisterNameIdCallbackProperty(table, "shader", this, nullptr, &cMovieDisplay::SetShader);
    NoteRegistered("shader");
    owner->GetControllers().Add(this);
}

void cMovieDisplay::SetModel(const cQualifiedName& name)
{
    mPicture.SetByName(name);
    // An owner that already has a collision shape keeps it.
    if (mPicture.GetItem()) {
        cCollision& collision = mOwner->GetCollision();
        if (!collision.GetShape())
            collision.SetModel(&mPicture);
    }
    InstallFrameTexture();
}

void cMovieDisplay::SetShader(const cNameId& geffect)
{
    static const cNameId keep("default");
    if (geffect != keep)
        mPicture.SetEffect(geffect);
}

void cMovieDisplay::SetMovie(const std::string& name)
{
    mPlayback.SetMovie(cNameId(name));
    // The swap empties mFrameTexture but keeps its address, which the item's slot may hold. The
    // old texture lives in the local until the slot has been filled again.
    cDirectGraphicsTexture empty;
    mFrameTexture.Swap(empty);
    if (const cVideoFrame* frame = mPlayback.GetFrame())
        mFrameTexture.CreateEmpty(uint32_t(frame->width), uint32_t(frame->height), kPixelFormatA8R8G8B8,
                                  platform::Pool::kManaged, false);
    InstallFrameTexture();
}

void cMovieDisplay::InstallFrameTexture()
{
    std::vector<cGSceneSubset>& subsets = mPicture.GetSubsets();
    if (subsets.empty() || subsets[0].textures.empty())
        return;
    // The slot borrows a pointer to the member, so this object must outlive its use there. Without
    // a frame it is cleared, and no picture of an earlier movie remains.
    subsets[0].textures[0] = mPlayback.GetFrame() ? &mFrameTexture : nullptr;
}

void cMovieDisplay::UploadFrame()
{
    cVideoFrame* frame = mPlayback.GetFrame();
    if (!frame || !mFrameTexture.IsValid())
        return;
    const cLockedLevel level = mFrameTexture.Lock(0, true);
    if (!level.bits)
        return;
    // Frame and texture rows may differ in length, so the shorter one is copied: with pitches of
    // 1280 and 1536, 1280 bytes go into each row while the target advances by 1536. A negative
    // texture pitch copies nothing.
    const size_t row = std::min<size_t>(frame->pitch, size_t(std::max(level.pitch, 0)));
    const uint32_t rows = std::min<uint32_t>(level.rows, uint32_t(frame->height));
    for (uint32_t y = 0; y < rows; ++y)
        std::memcpy(level.bits + size_t(level.pitch) * y, frame->Row(int(y)), row);
    mFrameTexture.Unlock(0);
}

void cMovieDisplay::Render()
{
    if (!mPicture.GetItem())
        return;
    // A technique with a shader converts Y, U, V itself.
    const cGEffectResource* effect = mPicture.GetEffectResource();
    const bool packed = effect && effect->GetEffect() && effect->GetEffect()->GetSelectedShader();
    // When the playback returns false the item is not drawn at all, not even with the last
    // uploaded frame.
    if (!mPlayback.Render(packed))
        return;
    UploadFrame();
    cDirectGraphics::GetInstance()->SetTextureFilter(kLinearFilter);
    mPicture.Draw(mOwner->GetTransform().GetWorldColor());
}

// ---- controller part

cNameId cMovieDisplay::GetClip() const
{
    return mPlayback.GetCurrentClip();
}

bool cMovieDisplay::TestFlags(uint32_t mask) const
{
    if (!mPlayback.HasDecoder())
        return false;
    if ((mask & kPlaying) && !mPlayback.IsPlaying())
        return false;
    // A mask with kLoop fails even while playing, and an empty mask passes once there is a
    // decoder.
    return (mask & kLoop) == 0;
}

float cMovieDisplay::GetTime() const
{
    return mPlayback.GetTime();
}

float cMovieDisplay::GetClipDuration(cNameId clip) const
{
    return mPlayback.GetClipValue(clip);
}

void cMovieDisplay::SetDuration(cNameId clip, float)
{
    mPlayback.SetDuration(clip);
}

void cMovieDisplay::Play(cNameId clip)
{
    // Comes before the guard, so a clip played by the start handler still reaches the playback. An
    // item without an animation plays its movie but raises no onStartPlay.
    mPlayback.Play(clip);
    cGSceneAnimation* animation = mPicture.GetAnimation();
    // The start handler plays clips on the owner again: no second event.
    if (!animation || mInPlay)
        return;
    animation->Play(clip);
    mInPlay = true;
    mOwner->FireEvent(OnStartPlayEvent());
    mInPlay = false;
}

void cMovieDisplay::Resume()
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->Resume();
}

void cMovieDisplay::Stop()
{
    mPlayback.Stop();
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->Pause();
}

void cMovieDisplay::Update(float dt)
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        if (animation->GetFlags() & cGSceneAnimation::kPlaying)
            animation->Update(dt);
    mPlayback.Update(dt);
}
