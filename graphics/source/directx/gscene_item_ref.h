#pragma once
// What everything outside the model resource holds to show a model item: a
// counted reference to the model, the chosen item, and the per-instance
// state drawing needs (vertex source, subsets with their textures and
// texture offsets, the item's animation player and, for vertex keys, a
// private copy of the item's vertices). While bound it keeps the model
// loaded.

#include <cstdint>
#include <memory>
#include <vector>

#include "basic/source/color.h"
#include "basic/source/name_path.h"
#include "graphics/source/directx/geffect_resource.h"
#include "graphics/source/directx/gscene_resource.h"
#include "graphics/source/directx/matrix.h"
#include "resource_man/source/resource_handle.h"

class cDirectGraphicsIndexBuffer;
class cDirectGraphicsTexture;
class cDirectGraphicsVertexBuffer;
class cGSceneAnimation;

// One drawn range of the item's indices with its textures, one per texture
// stage. Copied by value with its texture list.
struct cGSceneSubset {
    uint32_t startIndex = 0;
    uint32_t primitiveCount = 0;
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    std::vector<cDirectGraphicsTexture*> textures; // null: no texture on that stage
};

// The texture transform a subset binds: the texture's matrix with the
// translation (scale u x offset u, scale v x offset v) in the row the
// device applies to (u, v, 1).
cMatrix SubsetTextureMatrix(const cMatrix& textureMatrix, float offsetU, float offsetV);

class cGSceneItemRef {
public:
    cGSceneItemRef();
    virtual ~cGSceneItemRef();
    cGSceneItemRef(const cGSceneItemRef&) = delete;
    cGSceneItemRef& operator=(const cGSceneItemRef&) = delete;

    // Binds (resource, item): the model by name, then its item by name.
    // The item, or null when the model is not loaded or lacks the item (the
    // model reference is kept either way).
    const cGSceneItemRecord* SetByName(const cQualifiedName& name);
    // The other reference's model and item, rebuilt for this one.
    void Assign(const cGSceneItemRef& other);
    // Empties the reference.
    void Reset();

    // Draws every subset tinted by the colour. Through the effect when its
    // selected technique has a compiled shader that begins, else with the
    // fixed-function path.
    void Draw(const cColor& color);
    void SetTextureOffset(float u, float v);

    // The item's vertices (the own copy when there is one); null without
    // an item.
    void* LockVertices();
    void UnlockVertices();
    // The item's index range of the shared index buffer.
    uint16_t* LockIndices();
    void UnlockIndices();
    // Draws from the shared buffer again (the bone player does this when an
    // effect skins the vertices).
    void ResetVertexSource();
    // The own copy, made on first use.
    cDirectGraphicsVertexBuffer* GetOwnVertices();

    // The geffect drawn with; none means fixed-function drawing.
    void SetEffect(cNameId geffectName);
    cGEffectResource* GetEffectResource() const { return mEffect.Get(); }

    cGSceneResource* GetResource() const { return mResource.Get(); }
    cGScene* GetScene() const;
    const cGSceneItemRecord* GetItem() const { return mItem; }
    cGSceneAnimation* GetAnimation() const { return mAnimation.get(); }
    cDirectGraphicsVertexBuffer* GetVertexSource() const { return mVertexSource; }
    cDirectGraphicsVertexBuffer* GetOwnVertexCopy() const { return mOwnVertices.get(); }
    cDirectGraphicsVertexBuffer* GetSharedVertices() const;
    cDirectGraphicsIndexBuffer* GetIndexBuffer() const { return mIndexBuffer; }
    uint32_t GetFirstVertex() const { return mFirstVertex; }
    uint32_t GetEndVertex() const { return mEndVertex; }
    std::vector<cGSceneSubset>& GetSubsets() { return mSubsets; }
    const std::vector<cGSceneSubset>& GetSubsets() const { return mSubsets; }
    // Copies the item's range of the shared buffer into the own copy.
    bool RefreshOwnVertices();

private:
    void Clear();
    void Rebuild(const cGSceneItemRecord* item);
    void BindSubsetTextures(const cGSceneSubset& subset) const;
    void DrawSubset(const cGSceneSubset& subset) const;

    cResourceHandle<cGSceneResource> mResource;
    cResourceHandle<cGEffectResource> mEffect;
    const cGSceneItemRecord* mItem = nullptr;
    std::unique_ptr<cGSceneAnimation> mAnimation;
    std::unique_ptr<cDirectGraphicsVertexBuffer> mOwnVertices;
    uint32_t mFirstVertex = 0;
    uint32_t mEndVertex = 0;
    cDirectGraphicsVertexBuffer* mVertexSource = nullptr;
    cDirectGraphicsIndexBuffer* mIndexBuffer = nullptr;
    std::vector<cGSceneSubset> mSubsets;
};

// The model item a render component owns.
class cGScenePicture : public cGSceneItemRef {};
