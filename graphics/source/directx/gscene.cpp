#include "graphics/source/directx/gscene.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics_index_buffer.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"

std::unique_ptr<cGScene> cGScene::Read(cMemoryStream& stream, const std::string& name)
{
    cGSceneFileData data;
    std::string error;
    if (!ReadGSceneFile(stream.GetData(), stream.GetSize(), data, &error)) {
        CF_LOG_ERROR("Model file '%s' refused: %s\n", name.c_str(), error.c_str());
        return nullptr;
    }
    return Build(std::move(data), name);
}

std::unique_ptr<cGScene> cGScene::Build(cGSceneFileData data, const std::string& name)
{
    std::unique_ptr<cGScene> scene(new cGScene(std::move(data)));
    if (!scene->MakeBuffers(name))
        return nullptr;
    return scene;
}

cGScene::cGScene(cGSceneFileData data) : m_data(std::move(data))
{
    m_names.reserve(m_data.names.size());
    for (const std::string& text : m_data.names)
        m_names.push_back(cNameId(text));
    // A missing texture leaves an empty handle; subsets then draw without it.
    m_textures.resize(m_data.textures.size());
    for (size_t i = 0; i < m_data.textures.size(); ++i)
        m_textures[i].Assign(m_names[m_data.textures[i]]);
    for (cGSceneItemRecord& item : m_data.items) {
        item.owner = this;
        m_items[m_names[item.nameIndex]] = &item;
    }
    for (cGSceneMotionRecord& motion : m_data.motions) {
        motion.owner = this;
        m_motions[m_names[motion.nameIndex]] = &motion;
    }
    for (cGSceneCollisionRecord& collision : m_data.collisions) {
        collision.owner = this;
        m_collisions[m_names[collision.nameIndex]] = &collision;
    }
}

cGScene::~cGScene()
{
    m_vertexBuffers.clear();
    m_indexBuffers.clear();
    m_textures.clear();
}

bool cGScene::MakeBuffers(const std::string& name)
{
    for (const cGSceneVertexBufferDesc& desc : m_data.vertexBuffers) {
        auto vb = std::make_unique<cDirectGraphicsVertexBuffer>();
        const std::vector<platform::VertexElement> elements = GSceneBufferElements(desc, m_data.elements);
        vb->SetFormat(desc.fvf, elements.empty() ? nullptr : elements.data(), uint32_t(elements.size()));
        if (vb->GetStride() != GSceneVertexStride(desc, m_data.elements)) {
            CF_LOG_ERROR("Model file '%s' refused: a vertex layout the device reads differently\n", name.c_str());
            return false;
        }
        vb->Write(0, desc.data.data(), desc.vertexCount);
        m_vertexBuffers.push_back(std::move(vb));
    }
    for (const std::vector<uint16_t>& indices : m_data.indexBuffers) {
        auto ib = std::make_unique<cDirectGraphicsIndexBuffer>();
        ib->Write(0, indices.data(), uint32_t(indices.size()));
        m_indexBuffers.push_back(std::move(ib));
    }
    return true;
}

template <class T>
static const T* FindIn(const std::map<cNameId, const T*>& map, cNameId name)
{
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

const cGSceneItemRecord* cGScene::FindItem(cNameId name) const { return FindIn(m_items, name); }
const cGSceneMotionRecord* cGScene::FindMotion(cNameId name) const { return FindIn(m_motions, name); }
const cGSceneCollisionRecord* cGScene::FindCollision(cNameId name) const { return FindIn(m_collisions, name); }

cDirectGraphicsVertexBuffer* cGScene::GetVertexBuffer(uint32_t index) const
{
    return index < m_vertexBuffers.size() ? m_vertexBuffers[index].get() : nullptr;
}

cDirectGraphicsIndexBuffer* cGScene::GetIndexBuffer(uint32_t index) const
{
    return index < m_indexBuffers.size() ? m_indexBuffers[index].get() : nullptr;
}

cTextureResource* cGScene::GetTexture(uint32_t entry) const
{
    return entry < m_textures.size() ? m_textures[entry].Get() : nullptr;
}
