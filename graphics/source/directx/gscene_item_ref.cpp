/*
 * Ties one model item to the state needed to draw it. Binding runs Clear, then sets the model
 * handle, then Rebuild, which derives the buffers, subsets and animation player from the item's
 * record. Vertices come either from the model's shared buffer or from an own copy, and
 * mVertexSource, mFirstVertex and mEndVertex have to change together to match. Draw binds that
 * source and goes through the effect if its shader begins, otherwise through fixed-function
 * states, with the player called before and after the subsets.
 */
#include "graphics/source/directx/gscene_item_ref.h"

#include <cstring>

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_index_buffer.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/g_effect.h"
#include "graphics/source/directx/gscene_animation.h"
#include "graphics/source/directx/shader_drawing.h"
#include "platform/gpu/gpu_device.h"

using platform::RenderState;
using platform::TextureStageState;

// The translation replaces whatever the texture matrix had in those two cells. With a u scale of
// 0.5 and an offset of 0.25, m[2][0] becomes 0.125, so the offset counts in unscaled texture
// units.
cMatrix SubsetTextureMatrix(const cMatrix& textureMatrix, float offsetU, float offsetV)
{
    cMatrix m = textureMatrix;
    m.m[2][0] = textureMatrix.m[0][0] * offsetU;
    m.m[2][1] = textureMatrix.m[1][1] * offsetV;
    return m;
}

cGSceneItemRef::cGSceneItemRef() = default;

cGSceneItemRef::~cGSceneItemRef()
{
    // The subsets, own copy and player go before mResource, because the handle is what keeps the
    // model they were built from loaded.
    mSubsets.clear();
    mOwnVertices.reset();
    mAnimation.reset();
    mEffect.Reset();
    mResource.Reset();
}

cGScene* cGSceneItemRef::GetScene() const
{
    return mResource ? mResource->GetScene() : nullptr;
}

cDirectGraphicsVertexBuffer* cGSceneItemRef::GetSharedVertices() const
{
    cGScene* scene = GetScene();
    return scene && mItem ? scene->GetVertexBuffer(mItem->vertexBuffer) : nullptr;
}

// Leaves mResource and mEffect alone, so a chosen effect survives binding another item.
void cGSceneItemRef::Clear()
{
    mItem = nullptr;
    mVertexSource = nullptr;
    mIndexBuffer = nullptr;
    mFirstVertex = mEndVertex = 0;
    mSubsets.clear();
    mAnimation.reset();
    mOwnVertices.reset();
}

void cGSceneItemRef::Reset()
{
    Clear();
    mResource.Reset();
}

const cGSceneItemRecord* cGSceneItemRef::SetByName(const cQualifiedName& name)
{
    // Clearing comes first because mItem and the buffer pointers belong to the old model, which
    // the next line may release. It also makes a failed lookup return null.
    Clear();
    mResource.Assign(name.resource);
    cGScene* scene = GetScene();
    const cGSceneItemRecord* item = scene ? scene->FindItem(name.item) : nullptr;
    if (item)
        Rebuild(item);
    return mItem;
}

// The effect is not copied, and texture offsets start again at zero because Rebuild makes new
// subsets. Assigning to itself must stop early, or Clear would wipe the item before it is read.
void cGSceneItemRef::Assign(const cGSceneItemRef& other)
{
    if (&other == this)
        return;
    Clear();
    mResource = other.mResource;
    // The item pointer leads into the other reference's scene, so it is usable here only if both
    // handles give the same scene.
    if (mResource && other.mItem && other.GetScene() == GetScene())
        Rebuild(other.mItem);
}

void cGSceneItemRef::SetEffect(cNameId geffectName)
{
    if (geffectName.IsValid())
        mEffect.Assign(geffectName);
    else
        mEffect.Reset();
}

// Needs a loaded scene and an item from that scene; both callers check this first.
void cGSceneItemRef::Rebuild(const cGSceneItemRecord* item)
{
    cGScene* scene = GetScene();
    mItem = item;
    mVertexSource = scene->GetVertexBuffer(item->vertexBuffer);
    mFirstVertex = item->vertices.first;
    mEndVertex = item->vertices.end;
    mIndexBuffer = scene->GetIndexBuffer(item->indexBuffer);

    mSubsets.clear();
    mAnimation.reset();
    const cGSceneFileData& data = scene->GetData();
    for (uint32_t s = item->subsets.first; s < item->subsets.end; ++s) {
        const cGSceneSubsetRecord& record = data.subsets[s];
        cGSceneSubset subset;
        subset.startIndex = record.startIndex;
        subset.primitiveCount = record.primitiveCount;
        for (uint32_t t = record.textures.first; t < record.textures.end; ++t) {
            cTextureResource* texture = scene->GetTexture(t);
            // A missing texture still takes a slot, since the position in the list is the texture
            // stage: entry first + 2 must stay on stage 2.
            subset.textures.push_back(texture ? texture->GetTexture() : nullptr);
        }
        mSubsets.push_back(std::move(subset));
    }
    // The player is created from this reference, so the item, buffers and subsets are filled in
    // before it.
    mAnimation = cGSceneAnimation::Create(*this, *item);

    mOwnVertices.reset();
    if (mAnimation && mAnimation->NeedsOwnVertices())
        GetOwnVertices();
}

cDirectGraphicsVertexBuffer* cGSceneItemRef::GetOwnVertices()
{
    cDirectGraphicsVertexBuffer* shared = GetSharedVertices();
    // An existing copy is returned without touching mVertexSource, so after ResetVertexSource
    // drawing stays on the shared buffer.
    if (mOwnVertices || !shared)
        return mOwnVertices.get();
    // Rewritten at every animation step: dynamic, and refilled from the
    // shared buffer after a device reset.
    mOwnVertices = std::make_unique<cDirectGraphicsVertexBuffer>();
    mOwnVertices->CopyFormat(*shared);
    mOwnVertices->SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
    RefreshOwnVertices();
    mVertexSource = mOwnVertices.get();
    // The copy starts at the item's first vertex, so a shared range of [100, 140) becomes [0, 40).
    // The indices need no change, as DrawSubset adds mFirstVertex to them.
    mFirstVertex = 0;
    mEndVertex = mItem->vertices.Size();
    return mOwnVertices.get();
}

bool cGSceneItemRef::RefreshOwnVertices()
{
    cDirectGraphicsVertexBuffer* shared = GetSharedVertices();
    if (!mOwnVertices || !shared || !mItem)
        return false;
    const uint32_t count = mItem->vertices.Size();
    // An empty range has nothing to copy and counts as success without a lock.
    bool written = count == 0;
    if (const void* bits = count ? shared->Lock(mItem->vertices.first, count) : nullptr) {
        written = mOwnVertices->Write(0, bits, count);
        shared->Unlock();
    }
    cDirectGraphics::ForgetVertexBuffer(mOwnVertices.get()); // its device buffer may be new
    mOwnVertices->SetFlags(cDirectGraphicsVertexBuffer::kContentsLost, false);
    return written;
}

// Only the drawing source changes. The own copy stays, and LockVertices still prefers it.
void cGSceneItemRef::ResetVertexSource()
{
    if (!mItem)
        return;
    mVertexSource = GetSharedVertices();
    mFirstVertex = mItem->vertices.first;
    mEndVertex = mItem->vertices.end;
}

// Reaches only the current subsets, so it has to be called again after binding an item.
void cGSceneItemRef::SetTextureOffset(float u, float v)
{
    for (cGSceneSubset& subset : mSubsets) {
        subset.offsetU = u;
        subset.offsetV = v;
    }
}

void* cGSceneItemRef::LockVertices()
{
    if (!mItem)
        return nullptr;
    if (mOwnVertices)
        return mOwnVertices->Lock(0, 0);
    cDirectGraphicsVertexBuffer* shared = GetSharedVertices();
    return shared && !mItem->vertices.IsEmpty() ? shared->Lock(mItem->vertices.first, mItem->vertices.Size()) : nullptr;
}

// Picks the buffer by the same test as LockVertices, so the own copy must not be made or dropped
// between the two calls.
void cGSceneItemRef::UnlockVertices()
{
    if (mOwnVertices)
        mOwnVertices->Unlock();
    else if (cDirectGraphicsVertexBuffer* shared = GetSharedVertices())
        shared->Unlock();
}

// Indices have no private copy, so a write shows in every reference to the same item.
uint16_t* cGSceneItemRef::LockIndices()
{
    if (!mItem || !mIndexBuffer || mItem->indices.IsEmpty())
        return nullptr;
    return mIndexBuffer->Lock(mItem->indices.first, mItem->indices.Size());
}

void cGSceneItemRef::UnlockIndices()
{
    if (mIndexBuffer)
        mIndexBuffer->Unlock();
}

void cGSceneItemRef::BindSubsetTextures(const cGSceneSubset& subset) const
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    for (uint32_t i = 0; i < subset.textures.size() && i < platform::kMaxTextureStages; ++i) {
        const cDirectGraphicsTexture* texture = subset.textures[i];
        if (!texture)
            continue;
        device->SetTransform(platform::TextureTransform(i),
                             SubsetTextureMatrix(texture->GetMatrix(), subset.offsetU, subset.offsetV));
        device->SetTexture(i, texture->GetTexture());
    }
}

void cGSceneItemRef::DrawSubset(const cGSceneSubset& subset) const
{
    if (subset.primitiveCount == 0)
        return;
    // For vertices [100, 140) the base is 100 and the count 40, so index 5 fetches vertex 105. The
    // start index is passed unchanged and therefore counts from the start of the index buffer, not
    // from the item's range.
    cDirectGraphics::GetDevice()->DrawIndexedPrimitive(platform::PrimitiveType::kTriangleList, int32_t(mFirstVertex), 0,
                                                       mEndVertex - mFirstVertex, subset.startIndex,
                                                       subset.primitiveCount);
}

void cGSceneItemRef::Draw(const cColor& color)
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    if (!mItem || !mVertexSource || !mIndexBuffer || !device)
        return;
    if (mAnimation && !mAnimation->IsVisible())
        return;
    mVertexSource->Bind();
    mIndexBuffer->Bind();

    // The effect path needs a selected shader that has a compiled effect.
    cGEffect* effect = mEffect ? mEffect->GetEffect() : nullptr;
    cDirectGraphicsShader* shader = effect ? effect->GetSelectedShader() : nullptr;
    if (!shader || !shader->GetEffect())
        effect = nullptr, shader = nullptr;
    // The player is told which effect will really draw, or null for fixed-function drawing, after
    // unusable effects have been ruled out.
    if (mAnimation)
        mAnimation->BeforeDraw(effect);
    if (shader) {
        SetShaderColor(*shader, color);
        if (BeginShader(*shader)) {
            // The bone player may have moved the vertex source.
            mVertexSource->Bind();
            for (const cGSceneSubset& subset : mSubsets) {
                BindSubsetTextures(subset);
                DrawSubset(subset);
            }
            EndShader(*shader);
            if (mAnimation)
                mAnimation->AfterDraw();
            return;
        }
        // The technique did not begin: draw as without an effect.
        if (mAnimation)
            mAnimation->BeforeDraw(nullptr);
        // The second BeforeDraw call may have switched the vertex source again, so the earlier
        // binding cannot be relied on.
        mVertexSource->Bind();
    }

    uint32_t lighting = 0;
    device->GetRenderState(RenderState::kLighting, &lighting);
    if (lighting) {
        // The device has no materials: the lit vertex colour alone.
        device->SetRenderState(RenderState::kColorVertex, 0);
        device->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaDiffuse);
        device->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaDiffuse);
    } else {
        // The tint reaches stage 0 as its second argument through the texture factor; the stage's
        // operations and first arguments stay as the device has them.
        device->SetRenderState(RenderState::kTextureFactor, color.ToARGB());
        device->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaTFactor);
        device->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaTFactor);
    }
    for (const cGSceneSubset& subset : mSubsets) {
        BindSubsetTextures(subset);
        DrawSubset(subset);
        // Clears the stages so that a following subset with fewer textures or a null slot does not
        // show this one's.
        for (uint32_t i = 0; i < subset.textures.size() && i < platform::kMaxTextureStages; ++i)
            device->SetTexture(i, nullptr);
    }
    if (mAnimation)
        mAnimation->AfterDraw();
}
