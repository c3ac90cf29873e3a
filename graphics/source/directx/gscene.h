#pragma once
// A loaded model file: its decoded tables, the textures its entries name
// and the vertex and index buffers made from it. Items, motions and
// collision items are found by name; their records stay valid while the
// model lives.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basic/source/name_table.h"
#include "graphics/source/directx/gscene_file.h"
#include "graphics/source/directx/texture_resource.h"
#include "resource_man/source/resource_handle.h"

class cDirectGraphicsIndexBuffer;
class cDirectGraphicsVertexBuffer;
class cMemoryStream;

class cGScene {
public:
    // Builds the model of a file held whole in the stream. Null, with an
    // error entry naming `name`, when the file is refused.
    static std::unique_ptr<cGScene> Read(cMemoryStream& stream, const std::string& name);
    // From decoded data that passed ValidateGSceneFile; null (with an error
    // entry) when a buffer layout disagrees with the device's.
    static std::unique_ptr<cGScene> Build(cGSceneFileData data, const std::string& name);
    ~cGScene();
    cGScene(const cGScene&) = delete;
    cGScene& operator=(const cGScene&) = delete;

    const cGSceneItemRecord* FindItem(cNameId name) const;
    const cGSceneMotionRecord* FindMotion(cNameId name) const;
    const cGSceneCollisionRecord* FindCollision(cNameId name) const;

    // The interned name of a name index (checked at load).
    cNameId GetName(uint32_t nameIndex) const { return mNames[nameIndex]; }
    const cGSceneFileData& GetData() const { return mData; }
    // Null when the index is out of range.
    cDirectGraphicsVertexBuffer* GetVertexBuffer(uint32_t index) const;
    cDirectGraphicsIndexBuffer* GetIndexBuffer(uint32_t index) const;
    // The texture resource of a texture entry; null when no texture bears
    // the entry's name.
    cTextureResource* GetTexture(uint32_t entry) const;
    size_t GetTextureCount() const { return mTextures.size(); }

private:
    explicit cGScene(cGSceneFileData data);
    bool MakeBuffers(const std::string& name);

    cGSceneFileData mData;
    std::vector<cNameId> mNames;
    std::map<cNameId, const cGSceneItemRecord*> mItems;
    std::map<cNameId, const cGSceneMotionRecord*> mMotions;
    std::map<cNameId, const cGSceneCollisionRecord*> mCollisions;
    std::vector<cResourceHandle<cTextureResource>> mTextures;
    std::vector<std::unique_ptr<cDirectGraphicsVertexBuffer>> mVertexBuffers;
    std::vector<std::unique_ptr<cDirectGraphicsIndexBuffer>> mIndexBuffers;
};
