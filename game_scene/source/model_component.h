#pragma once

#include "basic/source/name_path.h"
#include "game_scene/source/component.h"
#include "game_scene/source/controller.h"
#include "graphics/source/directx/gscene_item_ref.h"

#include <cstdint>
#include <string>

class cDirectGraphicsTexture;

// Draws a model item tinted by the owner's world colour. Its controller
// part, in the owner's list while the item has an animation, drives that
// animation. Properties: "filter", "model", "shader", "color_op", "alpha".
class cModelComponent : public cComponent, public cController {
public:
    explicit cModelComponent(cSceneObject* owner);
    ~cModelComponent() override = default;

    cController* GetController() override { return this; }
    cGSceneItemRef* GetModel() override { return &mPicture; }
    void Render() override;
    void SetShader(const cNameId& geffect) override;
    // Replaces one texture of the first subset.
    void SetSubsetTexture(uint32_t slot, cDirectGraphicsTexture* texture);

    void SetModel(const cQualifiedName& name);
    // "true" or "linear" 2, "anisotropic" 3, anything else 1 (point).
    void SetFilter(const std::string& text);
    // "add": additive blending while drawing.
    void SetColorOp(const std::string& text);
    // Applied to every subset, now and whenever an item is bound.
    void SetTextureOffset(float u, float v);

    float GetTextureOffsetU() const { return mOffsetU; }
    float GetTextureOffsetV() const { return mOffsetV; }
    int32_t GetFilter() const { return mFilter; }
    uint32_t GetColorOp() const { return mColorOp; }
    bool GetAlpha() const { return mAlpha; }
    cGScenePicture& GetPicture() { return mPicture; }

    // ---- controller part: the picture's animation
    cNameId GetClip() const override;
    bool TestFlags(uint32_t mask) const override;
    float GetTime() const override;
    float GetClipDuration(cNameId clip) const override;
    float GetDuration() const override;
    void SetDuration(cNameId clip, float seconds) override;
    void SetLoop(cNameId clip, bool loop) override;
    void SetTime(float seconds) override;
    // The fraction is clamped to 0..1.
    void SetPosition(float fraction) override;
    void SetReverse(bool reverse) override;
    void Play(cNameId clip) override;
    void Resume() override;
    void Stop() override;
    void Update(float dt) override;

private:
    bool HasAnimatedItem() const { return mPicture.GetItem() && mPicture.GetAnimation(); }

    cGScenePicture mPicture;
    float mOffsetU = 0.0f;
    float mOffsetV = 0.0f;
    int32_t mFilter = 1;
    uint32_t mColorOp = 0;
    bool mAlpha = true;
};
