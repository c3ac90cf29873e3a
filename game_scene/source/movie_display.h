#pragma once

#include "basic/source/name_path.h"
#include "game_scene/source/component.h"
#include "game_scene/source/controller.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "video/source/movie_playback.h"

#include <string>

// Draws a model item (typically a quad) textured with the current frame of
// a movie, and plays the movie as a controller: a clip played on the owner
// starts it, its sound drives the picture, and the clip reports playing
// until the movie ends or is stopped. Properties on the owner: "model",
// "shader".
class cMovieDisplay final : public cComponent, public cController {
public:
    // Joins the owner's controller list.
    explicit cMovieDisplay(cSceneObject* owner);
    ~cMovieDisplay() override = default;

    cController* GetController() override { return this; }
    cGSceneItemRef* GetModel() override { return &mPicture; }
    void Render() override;
    // "default" keeps the current effect.
    void SetShader(const cNameId& geffect) override;

    // The owner's collision volume becomes the item when it has none.
    void SetModel(const cQualifiedName& name);
    // The movie of that name (none when it is unknown) and its frame in the
    // item's first texture slot. Either of model and movie may come first.
    void SetMovie(const std::string& name);

    cMoviePlayback& GetPlayback() { return mPlayback; }
    const cDirectGraphicsTexture& GetFrameTexture() const { return mFrameTexture; }
    cGScenePicture& GetPicture() { return mPicture; }

    // ---- controller part
    cNameId GetClip() const override;
    // False without a decoder; playing while the picture lasts; never looping.
    bool TestFlags(uint32_t mask) const override;
    // The movie's clock in seconds.
    float GetTime() const override;
    float GetClipDuration(cNameId clip) const override;
    float GetDuration() const override { return 0.0f; }
    // Registers the clip; its duration is 1 whatever is asked.
    void SetDuration(cNameId clip, float seconds) override;
    void SetLoop(cNameId, bool) override {}
    void SetTime(float) override {}
    void SetPosition(float) override {}
    void SetReverse(bool) override {}
    void Play(cNameId clip) override;
    void Resume() override;
    void Stop() override;
    void Update(float dt) override;

private:
    // The frame texture into the item's first texture slot.
    void InstallFrameTexture();
    void UploadFrame();

    cGScenePicture mPicture;
    // The playback's queries take no const object but change nothing seen.
    mutable cMoviePlayback mPlayback;
    cDirectGraphicsTexture mFrameTexture;
    bool mInPlay = false;
};
