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
    m_subsets.clear();
    m_ownVertices.reset();
    m_animation.reset();
    m_effect.Reset();
    m_resource.Reset();
}

cGScene* cGSceneItemRef::GetScene() const
{
    return m_resource ? m_resource->GetScene() : nullptr;
}

cDirectGraphicsVertexBuffer* cGSceneItemRef::GetSharedVertices() const
{
    cGScene* scene = GetScene();
    return scene && m_item ? scene->GetVertexBuffer(m_item->vertexBuffer) : nullptr;
}

void cGSceneItemRef::Clear()
{
    m_item = nullptr;
    m_vertexSource = nullptr;
    m_indexBuffer = nullptr;
    m_firstVertex = m_endVertex = 0;
    m_subsets.clear();
    m_animation.reset();
    m_ownVertices.reset();
}

void cGSceneItemRef::Reset()
{
    Clear();
    m_resource.Reset();
}

const cGSceneItemRecord* cGSceneItemRef::SetByName(const cQualifiedName& name)
{
    Clear();
    m_resource.Assign(name.resource);
    cGScene* scene = GetScene();
    const cGSceneItemRecord* item = scene ? scene->FindItem(name.item) : nullptr;
    if (item)
        Rebuild(item);
    return m_item;
}

void cGSceneItemRef::Assign(const cGSceneItemRef& other)
{
    if (&other == this)
        return;
    Clear();
    m_resource = other.m_resource;
    if (m_resource && other.m_item && other.GetScene() == GetScene())
        Rebuild(other.m_item);
}

void cGSceneItemRef::SetEffect(cNameId geffectName)
{
    if (geffectName.IsValid())
        m_effect.Assign(geffectName);
    else
        m_effect.Reset();
}

void cGSceneItemRef::Rebuild(const cGSceneItemRecord* item)
{
    cGScene* scene = GetScene();
    m_item = item;
    m_vertexSource = scene->GetVertexBuffer(item->vertexBuffer);
    m_firstVertex = item->vertices.first;
    m_endVertex = item->vertices.end;
    m_indexBuffer = scene->GetIndexBuffer(item->indexBuffer);

    m_subsets.clear();
    m_animation.reset();
    const cGSceneFileData& data = scene->GetData();
    for (uint32_t s = item->subsets.first; s < item->subsets.end; ++s) {
        const cGSceneSubsetRecord& record = data.subsets[s];
        cGSceneSubset subset;
        subset.startIndex = record.startIndex;
        subset.primitiveCount = record.primitiveCount;
        for (uint32_t t = record.textures.first; t < record.textures.end; ++t) {
            cTextureResource* texture = scene->GetTexture(t);
            subset.textures.push_back(texture ? texture->GetTexture() : nullptr);
        }
        m_subsets.push_back(std::move(subset));
    }
    m_animation = cGSceneAnimation::Create(*this, *item);

    m_ownVertices.reset();
    if (m_animation && m_animation->NeedsOwnVertices())
        GetOwnVertices();
}

cDirectGraphicsVertexBuffer* cGSceneItemRef::GetOwnVertices()
{
    cDirectGraphicsVertexBuffer* shared = GetSharedVertices();
    if (m_ownVertices || !shared)
        return m_ownVertices.get();
    // Rewritten at every animation step: dynamic, and refilled from the
    // shared buffer after a device reset.
    m_ownVertices = std::make_unique<cDirectGraphicsVertexBuffer>();
    m_ownVertices->CopyFormat(*shared);
    m_ownVertices->SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
    RefreshOwnVertices();
    m_vertexSource = m_ownVertices.get();
    m_firstVertex = 0;
    m_endVertex = m_item->vertices.Size();
    return m_ownVertices.get();
}

bool cGSceneItemRef::RefreshOwnVertices()
{
    cDirectGraphicsVertexBuffer* shared = GetSharedVertices();
    if (!m_ownVertices || !shared || !m_item)
        return false;
    const uint32_t count = m_item->vertices.Size();
    bool written = count == 0;
    if (const void* bits = count ? shared->Lock(m_item->vertices.first, count) : nullptr) {
        written = m_ownVertices->Write(0, bits, count);
        shared->Unlock();
    }
    cDirectGraphics::ForgetVertexBuffer(m_ownVertices.get()); // its device buffer may be new
    m_ownVertices->SetFlags(cDirectGraphicsVertexBuffer::kContentsLost, false);
    return written;
}

void cGSceneItemRef::ResetVertexSource()
{
    if (!m_item)
        return;
    m_vertexSource = GetSharedVertices();
    m_firstVertex = m_item->vertices.first;
    m_endVertex = m_item->vertices.end;
}

void cGSceneItemRef::SetTextureOffset(float u, float v)
{
    for (cGSceneSubset& subset : m_subsets) {
        subset.offsetU = u;
        subset.offsetV = v;
    }
}

void* cGSceneItemRef::LockVertices()
{
    if (!m_item)
        return nullptr;
    if (m_ownVertices)
        return m_ownVertices->Lock(0, 0);
    cDirectGraphicsVertexBuffer* shared = GetSharedVertices();
    return shared && !m_item->vertices.IsEmpty() ? shared->Lock(m_item->vertices.first, m_item->vertices.Size())
                                                 : nullptr;
}

void cGSceneItemRef::UnlockVertices()
{
    if (m_ownVertices)
        m_ownVertices->Unlock();
    else if (cDirectGraphicsVertexBuffer* shared = GetSharedVertices())
        shared->Unlock();
}

uint16_t* cGSceneItemRef::LockIndices()
{
    if (!m_item || !m_indexBuffer || m_item->indices.IsEmpty())
        return nullptr;
    return m_indexBuffer->Lock(m_item->indices.first, m_item->indices.Size());
}

void cGSceneItemRef::UnlockIndices()
{
    if (m_indexBuffer)
        m_indexBuffer->Unlock();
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
    cDirectGraphics::GetDevice()->DrawIndexedPrimitive(platform::PrimitiveType::kTriangleList,
                                                       int32_t(m_firstVertex), 0, m_endVertex - m_firstVertex,
                                                       subset.startIndex, subset.primitiveCount);
}

void cGSceneItemRef::Draw(const cColor& color)
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    if (!m_item || !m_vertexSource || !m_indexBuffer || !device)
        return;
    if (m_animation && !m_animation->IsVisible())
        return;
    m_vertexSource->Bind();
    m_indexBuffer->Bind();

    // The effect path needs a selected shader that has a compiled effect.
    cGEffect* effect = m_effect ? m_effect->GetEffect() : nullptr;
    cDirectGraphicsShader* shader = effect ? effect->GetSelectedShader() : nullptr;
    if (!shader || !shader->GetEffect())
        effect = nullptr, shader = nullptr;
    if (m_animation)
        m_animation->BeforeDraw(effect);
    if (shader) {
        SetShaderColor(*shader, color);
        if (BeginShader(*shader)) {
            // The bone player may have moved the vertex source.
            m_vertexSource->Bind();
            for (const cGSceneSubset& subset : m_subsets) {
                BindSubsetTextures(subset);
                DrawSubset(subset);
            }
            EndShader(*shader);
            if (m_animation)
                m_animation->AfterDraw();
            return;
        }
        // The technique did not begin: draw as without an effect.
        if (m_animation)
            m_animation->BeforeDraw(nullptr);
        m_vertexSource->Bind();
    }

    uint32_t lighting = 0;
    device->GetRenderState(RenderState::kLighting, &lighting);
    if (lighting) {
        // The device has no materials: the lit vertex colour alone.
        device->SetRenderState(RenderState::kColorVertex, 0);
        device->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaDiffuse);
        device->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaDiffuse);
    } else {
        device->SetRenderState(RenderState::kTextureFactor, color.ToARGB());
        device->SetTextureStageState(0, TextureStageState::kColorArg2, platform::kTaTFactor);
        device->SetTextureStageState(0, TextureStageState::kAlphaArg2, platform::kTaTFactor);
    }
    for (const cGSceneSubset& subset : m_subsets) {
        BindSubsetTextures(subset);
        DrawSubset(subset);
        for (uint32_t i = 0; i < subset.textures.size() && i < platform::kMaxTextureStages; ++i)
            device->SetTexture(i, nullptr);
    }
    if (m_animation)
        m_animation->AfterDraw();
}
