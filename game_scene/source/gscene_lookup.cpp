/*
 * Turns a qualified name, a resource plus an item in it, into data of the loaded model. The two
 * Resolve functions hand out pointers straight into the model's tables, together with an owner
 * that keeps the resource referenced; the pointers hold only while that owner lives. The box
 * lookups copy their result and need no owner. The triangle test works on an item reference and
 * locks its buffers for the length of the call.
 */
#include "game_scene/source/collision_shape_ref.h"
#include "game_scene/source/model_hit_test.h"
#include "game_scene/source/model_lookup.h"
#include "game_scene/source/motion_controller.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/gscene.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/gscene_resource.h"
#include "resource_man/source/resource_handle.h"

#include <algorithm>
#include <vector>

// Where the scene meets the model resource: motions, collision items and
// item boxes by name, and the triangles of a model item.

namespace {

// Keeps the model loaded while its tables are borrowed.
class cModelTables final : public cTableOwner {
public:
    explicit cModelTables(cNameId resource) : handle(resource) {}
    cResourceHandle<cGSceneResource> handle;
};

// A range of a table, clamped to the table: the pointer to its first
// element (null when empty) and its count.
template <class T>
const T* Clamp(const std::vector<T>& table, const cGSceneRange& range, uint32_t& count)
{
    // The start is clamped first and the end is then kept between it and the size, so the
    // subtraction cannot wrap. With 10 elements, the range 8 to 14 gives 2 elements from index 8,
    // while 5 to 3 and 12 to 20 both give null and 0.
    const uint32_t size = uint32_t(table.size());
    const uint32_t first = std::min(range.first, size);
    const uint32_t end = std::min(std::max(range.end, first), size);
    count = end - first;
    return count ? table.data() + first : nullptr;
}

cBoundingBox BoxOf(const float box[6])
{
    return cBoundingBox({box[0], box[1], box[2]}, {box[3], box[4], box[5]});
}

// Null when the handle is empty, so callers test the scene before they search it.
const cGScene* SceneOf(const cModelTables& tables)
{
    return tables.handle ? tables.handle->GetScene() : nullptr;
}

} // namespace

cCollisionShapeRef::cCollisionShapeRef(const cQualifiedName& name)
{
    // mOwner is filled even when the lookup fails, so mHasShape alone tells whether mShape can be
    // used.
    mHasShape = ResolveCollisionShape(name, mShape, mOwner);
}

// On failure the shape is left as it was, but the owner is replaced either way. That releases the
// previous owner, so pointers from an earlier lookup that relied on it must no longer be used.
bool ResolveCollisionShape(const cQualifiedName& name, cCollisionShape& shape, std::unique_ptr<cTableOwner>& owner)
{
    auto tables = std::make_unique<cModelTables>(name.resource);
    const cGScene* scene = SceneOf(*tables);
    const cGSceneCollisionRecord* record = scene ? scene->FindCollision(name.item) : nullptr;
    if (!record) {
        owner = std::move(tables); // the reference stays, as the shape's resource
        return false;
    }
    const cGSceneFileData& data = scene->GetData();
    shape = cCollisionShape();
    shape.kind = record->kind;
    shape.box = BoxOf(record->box);
    shape.vertices = Clamp(data.values3, record->vertices, shape.vertexCount);
    shape.indices = Clamp(data.collisionIndices, record->indices, shape.indexCount);
    // Only the unique_ptr moves; the handle and the tables stay where they are, so the pointers
    // just stored in the shape remain valid.
    owner = std::move(tables);
    return true;
}

bool ResolveMotion(const cQualifiedName& name, cMotionData& motion, std::unique_ptr<cTableOwner>& owner)
{
    auto tables = std::make_unique<cModelTables>(name.resource);
    const cGScene* scene = SceneOf(*tables);
    const cGSceneMotionRecord* record = scene ? scene->FindMotion(name.item) : nullptr;
    // Handed over before the record is tested, so a failed lookup keeps the resource referenced
    // too. The scene and record pointers used below stay good because the owner now holds the same
    // handle.
    owner = std::move(tables);
    if (!record)
        return false;
    const cGSceneFileData& data = scene->GetData();
    // Starting from an empty motion matters for the clips, which are appended below and would pile
    // up if the caller reused the object.
    motion = cMotionData();
    motion.keyTimes = Clamp(data.keyTimes, record->keys, motion.keyCount);
    motion.scales = Clamp(data.values3, record->scales, motion.scaleCount);
    motion.rotations = Clamp(data.values4, record->rotations, motion.rotationCount);
    motion.translations = Clamp(data.values3, record->translations, motion.translationCount);
    motion.colors = Clamp(data.values4, record->colors, motion.colorCount);
    uint32_t clipCount = 0;
    const cGSceneClipRecord* clips = Clamp(data.clips, record->clips, clipCount);
    for (uint32_t i = 0; i < clipCount; ++i) {
        const cGSceneClipRecord& clip = clips[i];
        // An index past the name table leaves the clip in the list without a name. Clips are
        // copied into the motion, unlike the key tables, which are borrowed.
        const cNameId clipName = clip.nameIndex < data.names.size() ? scene->GetName(clip.nameIndex) : cNameId();
        motion.clips.push_back({clipName, clip.start, clip.end, clip.duration, clip.options});
    }
    return true;
}

bool FindModelItemBox(const cQualifiedName& name, cBoundingBox& box)
{
    // The reference ends with this call, which is enough because the box is copied out before the
    // return.
    const cModelTables tables(name.resource);
    const cGScene* scene = SceneOf(tables);
    const cGSceneItemRecord* item = scene ? scene->FindItem(name.item) : nullptr;
    if (!item)
        return false;
    box = BoxOf(item->box);
    return true;
}

bool HasModelItem(const cQualifiedName& name)
{
    cBoundingBox box;
    return FindModelItemBox(name, box);
}

// An item that cannot be found gives a default box, so the result alone does not tell a missing
// item from a present one.
cBoundingBox GetModelBox(cGSceneItemRef& model)
{
    const cGSceneItemRecord* item = model.GetItem();
    return item ? BoxOf(item->box) : cBoundingBox();
}

bool HitModelTriangles(cGSceneItemRef& model, const cRay& ray, float* nearest)
{
    const cGSceneItemRecord* item = model.GetItem();
    if (!item)
        return false;
    // The model's own vertex copy takes precedence over the shared buffer. The stride comes from
    // the chosen buffer; with neither present it is 0 and the test below is skipped.
    cDirectGraphicsVertexBuffer* source =
        model.GetOwnVertexCopy() ? model.GetOwnVertexCopy() : model.GetSharedVertices();
    const uint32_t stride = source ? source->GetStride() : 0;
    const uint32_t vertexCount = model.GetEndVertex() - model.GetFirstVertex();
    void* vertices = model.LockVertices();
    uint16_t* indices = model.LockIndices();
    bool hit = false;
    // Both locks must have succeeded and a vertex must have room for at least one cVector3, or the
    // result is a miss. A non-null nearest selects the search that reports through it; null asks
    // only whether anything is hit.
    if (vertices && indices && stride >= sizeof(cVector3)) {
        hit = nearest
                  ? NearestIndexedTriangles(ray, vertices, stride, vertexCount, indices, item->indices.Size(), *nearest)
                  : HitIndexedTriangles(ray, vertices, stride, vertexCount, indices, item->indices.Size());
    }
    // Each buffer is unlocked only if its own lock gave a pointer, so one failed lock does not
    // leave the other buffer locked.
    if (indices)
        model.UnlockIndices();
    if (vertices)
        model.UnlockVertices();
    return hit;
}
