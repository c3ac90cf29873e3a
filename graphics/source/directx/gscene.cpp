/*
 * Turns the bytes of a model file into a cGScene: Read decodes them, and Build moves the tables
 * into the object, makes the device buffers and logs the textures that did not resolve. The
 * constructor interns the names first, because the texture handles and the name maps are looked up
 * through them. The maps point at records inside mData, so its tables must not be resized or
 * replaced after construction.
 */
#include "graphics/source/directx/gscene.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics_index_buffer.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"

#include <mutex>
#include <set>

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

namespace {

// Once per texture name for the whole run: models share their textures, and
// a missing one would otherwise be said for every model and every reload.
void LogMissingTexture(const std::string& model, cNameId texture)
{
    static std::mutex gLock;
    static std::set<cNameId> gSaid;
    {
        // The insert both tests and marks the name in one step under the lock, so two threads
        // cannot both report it. The lock is released before the log call.
        std::lock_guard<std::mutex> guard(gLock);
        if (!gSaid.insert(texture).second)
            return;
    }
    CF_LOG_ERROR("Model file '%s': no texture '%s'; drawn without it\n", model.c_str(), texture.GetString().c_str());
}

} // namespace

std::unique_ptr<cGScene> cGScene::Build(cGSceneFileData data, const std::string& name)
{
    // The constructor is private, which make_unique cannot reach, hence the plain new.
    std::unique_ptr<cGScene> scene(new cGScene(std::move(data)));
    if (!scene->MakeBuffers(name))
        return nullptr;
    for (size_t i = 0; i < scene->mTextures.size(); ++i)
        if (!scene->mTextures[i])
            LogMissingTexture(name, scene->mNames[scene->mData.textures[i]]);
    return scene;
}

// Name indices are used here without a bounds check, so the data must have been validated before.
// Texture entries are themselves name indices.
cGScene::cGScene(cGSceneFileData data) : mData(std::move(data))
{
    mNames.reserve(mData.names.size());
    for (const std::string& text : mData.names)
        mNames.push_back(cNameId(text));
    // A missing texture leaves an empty handle; subsets then draw without it.
    mTextures.resize(mData.textures.size());
    for (size_t i = 0; i < mData.textures.size(); ++i)
        mTextures[i].Assign(mNames[mData.textures[i]]);
    // Of several records with one name the last takes the map entry; the earlier ones stay
    // reachable through mData only.
    for (cGSceneItemRecord& item : mData.items) {
        item.owner = this;
        mItems[mNames[item.nameIndex]] = &item;
    }
    for (cGSceneMotionRecord& motion : mData.motions) {
        motion.owner = this;
        mMotions[mNames[motion.nameIndex]] = &motion;
    }
    for (cGSceneCollisionRecord& collision : mData.collisions) {
        collision.owner = this;
        mCollisions[mNames[collision.nameIndex]] = &collision;
    }
}

// Defined here because destroying the unique_ptr members needs the complete buffer classes, which
// the header only declares.
cGScene::~cGScene()
{
    mVertexBuffers.clear();
    mIndexBuffers.clear();
    mTextures.clear();
}

bool cGScene::MakeBuffers(const std::string& name)
{
    for (const cGSceneVertexBufferDesc& desc : mData.vertexBuffers) {
        auto vb = std::make_unique<cDirectGraphicsVertexBuffer>();
        const std::vector<platform::VertexElement> elements = GSceneBufferElements(desc, mData.elements);
        vb->SetFormat(desc.fvf, elements.empty() ? nullptr : elements.data(), uint32_t(elements.size()));
        // The file's vertices are packed at the stride computed from its own description. If the
        // buffer used another one, each vertex after the first would be taken from the wrong place
        // in the data.
        if (vb->GetStride() != GSceneVertexStride(desc, mData.elements)) {
            CF_LOG_ERROR("Model file '%s' refused: a vertex layout the device reads differently\n", name.c_str());
            return false;
        }
        vb->Write(0, desc.data.data(), desc.vertexCount);
        mVertexBuffers.push_back(std::move(vb));
    }
    for (const std::vector<uint16_t>& indices : mData.indexBuffers) {
        auto ib = std::make_unique<cDirectGraphicsIndexBuffer>();
        ib->Write(0, indices.data(), uint32_t(indices.size()));
        mIndexBuffers.push_back(std::move(ib));
    }
    return true;
}

template <class T>
static const T* FindIn(const std::map<cNameId, const T*>& map, cNameId name)
{
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

const cGSceneItemRecord* cGScene::FindItem(cNameId name) const
{
    return FindIn(mItems, name);
}
const cGSceneMotionRecord* cGScene::FindMotion(cNameId name) const
{
    return FindIn(mMotions, name);
}
const cGSceneCollisionRecord* cGScene::FindCollision(cNameId name) const
{
    return FindIn(mCollisions, name);
}

cDirectGraphicsVertexBuffer* cGScene::GetVertexBuffer(uint32_t index) const
{
    return index < mVertexBuffers.size() ? mVertexBuffers[index].get() : nullptr;
}

cDirectGraphicsIndexBuffer* cGScene::GetIndexBuffer(uint32_t index) const
{
    return index < mIndexBuffers.size() ? mIndexBuffers[index].get() : nullptr;
}

// The handles run parallel to mData.textures, so the entry is a position in that table and not a
// name index.
cTextureResource* cGScene::GetTexture(uint32_t entry) const
{
    return entry < mTextures.size() ? mTextures[entry].Get() : nullptr;
}
