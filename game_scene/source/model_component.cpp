/*
 * Draws the model of a scene object and, when that model is animated, also serves as one of the
 * object's controllers. Properties registered on the owner feed the setters. SetModel loads the
 * picture and joins or leaves the owner's controllers as animation comes and goes. Render sets the
 * filter and blend states, draws with the owner's world colour and puts the blend states back. The
 * controller methods forward to the picture's animation; without one, setters do nothing and
 * getters return an empty or zero value.
 */
#include "game_scene/source/model_component.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/gscene_animation.h"
#include "graphics/source/directx/vector.h"

cModelComponent::cModelComponent(cSceneObject* owner) : cComponent(owner)
{
    // The table belongs to the owner but is given pointers to this component and to mAlpha, so
    // these entries must not be used after the component is gone. Each registration is paired with
    // NoteRegistered under the same name.
    cPropertyTable& table = owner->GetProperties();
    RegisterTextCallbackProperty(table, "filter", this, nullptr, &cModelComponent::SetFilter);
    NoteRegistered("filter");
    RegisterNameCallbackProperty(table, "model", this, nullptr, &cModelComponent::SetModel);
    NoteRegistered("model");
    RegisterNameIdCallbackProperty(table, "shader", this, nullptr, &cModelComponent::SetShader);
    NoteRegistered("shader");
    RegisterTextCallbackProperty(table, "color_op", this, nullptr, &cModelComponent::SetColorOp);
    NoteRegistered("color_op");
    RegisterBoolProperty(table, "alpha", &mAlpha);
    NoteRegistered("alpha");
}

void cModelComponent::SetModel(const cQualifiedName& name)
{
    // Taken before SetByName replaces the item. Only a change between the two answers touches the
    // controller list, so going from one animated model to another neither adds this component
    // twice nor removes it.
    const bool hadAnimation = HasAnimatedItem();
    mPicture.SetByName(name);
    if (mPicture.GetItem()) {
        cCollision& collision = mOwner->GetCollision();
        // A collision shape that is already there wins; the model serves as the shape only when
        // the owner has none.
        if (!collision.GetShape())
            collision.SetModel(&mPicture);
        // The offset may have been set before this model was loaded, so the remembered values are
        // applied to it now.
        mPicture.SetTextureOffset(mOffsetU, mOffsetV);
    }
    const bool hasAnimation = HasAnimatedItem();
    if (hasAnimation && !hadAnimation)
        mOwner->GetControllers().Add(this);
    else if (!hasAnimation && hadAnimation)
        mOwner->GetControllers().Remove(this);
}

void cModelComponent::SetFilter(const std::string& text)
{
    // The value for any text not recognised below, "false" included. "linear" gives 2 and
    // "anisotropic" gives 3.
    mFilter = 1;
    if (text == "true" || text == "linear")
        mFilter = 2;
    else if (text == "anisotropic")
        mFilter = 3;
}

void cModelComponent::SetColorOp(const std::string& text)
{
    // Any text other than "add" switches additive drawing off again.
    mColorOp = text == "add" ? 1 : 0;
}

void cModelComponent::SetShader(const cNameId& geffect)
{
    mPicture.SetEffect(geffect);
}

void cModelComponent::SetSubsetTexture(uint32_t slot, cDirectGraphicsTexture* texture)
{
    std::vector<cGSceneSubset>& subsets = mPicture.GetSubsets();
    // Reaches the first subset only; a model without subsets or a slot past its texture list is
    // ignored.
    if (!subsets.empty() && slot < subsets[0].textures.size())
        subsets[0].textures[slot] = texture;
}

void cModelComponent::SetTextureOffset(float u, float v)
{
    // Remembered so that SetModel can apply them to a model loaded later.
    mOffsetU = u;
    mOffsetV = v;
    mPicture.SetTextureOffset(u, v);
}

void cModelComponent::Render()
{
    if (!mPicture.GetItem())
        return;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    // A value of 1 means no choice of its own: with a default filter of 1 it is set, while with a
    // default of 2 no call is made and the current filter stays. A value of 2 or 3 is set
    // regardless of the default.
    if (mFilter != 1)
        graphics->SetTextureFilter(uint32_t(mFilter));
    else if (graphics->GetDefaultFilter() == 1)
        graphics->SetTextureFilter(1);
    if (mColorOp == 1)
        graphics->SetAdditiveBlend(true);
    if (!mAlpha)
        graphics->SetAlphaBlend(false);
    mPicture.Draw(mOwner->GetTransform().GetWorldColor());
    // The blend states belong to the shared graphics object, so whatever is drawn next would
    // inherit them if they were not put back.
    if (!mAlpha)
        graphics->SetAlphaBlend(true);
    if (mColorOp == 1)
        graphics->SetAdditiveBlend(false);
}

// ---- controller part

cNameId cModelComponent::GetClip() const
{
    const cGSceneAnimation* animation = mPicture.GetAnimation();
    return animation ? animation->GetClip() : cNameId();
}

bool cModelComponent::TestFlags(uint32_t mask) const
{
    const cGSceneAnimation* animation = mPicture.GetAnimation();
    // Every bit of the mask has to be set: mask 3 against flags 1 gives false. Without an
    // animation the answer is false even for mask 0.
    return animation && (animation->GetFlags() & mask) == mask;
}

float cModelComponent::GetTime() const
{
    const cGSceneAnimation* animation = mPicture.GetAnimation();
    return animation ? animation->GetTime() : 0.0f;
}

float cModelComponent::GetClipDuration(cNameId clip) const
{
    const cGSceneAnimation* animation = mPicture.GetAnimation();
    return animation ? animation->GetClipDuration(clip) : 0.0f;
}

float cModelComponent::GetDuration() const
{
    const cGSceneAnimation* animation = mPicture.GetAnimation();
    return animation ? animation->GetDuration() : 0.0f;
}

void cModelComponent::SetDuration(cNameId clip, float seconds)
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->SetDuration(clip, seconds);
}

void cModelComponent::SetLoop(cNameId clip, bool loop)
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->SetLoop(clip, loop);
}

void cModelComponent::SetTime(float seconds)
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->SetTime(seconds);
}

void cModelComponent::SetPosition(float fraction)
{
    // The median with 0 and 1 clamps the fraction. For a duration of 4 seconds, 0.25 becomes 1
    // second, 1.5 becomes 4 and -0.5 becomes 0.
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->SetTime(MedianOf3(fraction, 0.0f, 1.0f) * animation->GetDuration());
}

void cModelComponent::SetReverse(bool reverse)
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->SetFlags(cGSceneAnimation::kReverse, reverse);
}

void cModelComponent::Play(cNameId clip)
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->Play(clip);
}

void cModelComponent::Resume()
{
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->Resume();
}

void cModelComponent::Stop()
{
    // Stopping is a pause of the animation, with Resume as its counterpart.
    if (cGSceneAnimation* animation = mPicture.GetAnimation())
        animation->Pause();
}

void cModelComponent::Update(float dt)
{
    cGSceneAnimation* animation = mPicture.GetAnimation();
    if (!animation)
        return;
    // A playing animation is updated on each call anyway, so the check for lost vertices below
    // matters only while it stands still.
    if (animation->GetFlags() & cGSceneAnimation::kPlaying) {
        animation->Update(dt);
        return;
    }
    // A reset device lost the own vertex copy: rebuild the pose.
    const cDirectGraphicsVertexBuffer* own = mPicture.GetOwnVertexCopy();
    // A step of zero refreshes the pose without advancing the time. With no clip chosen or no
    // vertex copy of its own, there is nothing to rebuild.
    if (animation->GetClip() != cNameId() && own && (own->GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost))
        animation->Update(0.0f);
}
