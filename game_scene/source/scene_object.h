#pragma once

#include "basic/source/functor.h"
#include "basic/source/name_path.h"
#include "basic/source/name_table.h"
#include "basic/source/property_table.h"
#include "game_scene/source/child_list.h"
#include "game_scene/source/controller_list.h"
#include "game_scene/source/render_list.h"
#include "game_scene/source/transform_node.h"

#include <cstdint>
#include <map>
#include <memory>

class cCollisionShapeRef;
class cComponent;
class cMotionController;
class cSceneDescription;

// The interned type key "object".
const cNameId& GetObjectTypeKey();

// A node of the scene tree and the base of every visible thing. It owns its
// children, its render component, its motion controller and its collision
// shape; its controller list only points at controllers. Scene objects are
// main-thread objects; a loader thread may build a subtree that is not yet
// in the live tree and hand it over through the scene's deferred queue.
class cSceneObject {
public:
    enum Flags : uint32_t {
        kVisible = 0x1,
        kEffectivelyVisible = 0x2,
        kEnabled = 0x4,
        kEffectivelyEnabled = 0x8,
        kVisibilityChanged = 0x10,
        kDeletePending = 0x80,
        kCapturing = 0x100,
        kAlwaysCollect = 0x200,
        kRenderTop = 0x400,
        kInitialFlags = 0xf,
    };

    // Attaches to the parent as its last child and registers "sort",
    // "motion", "collision" and "render_top".
    cSceneObject(cNameId name, cSceneObject* parent);
    // Fires on_delete, leaves the capture stack and the parent, then deletes
    // the children, last first.
    virtual ~cSceneObject();
    cSceneObject(const cSceneObject&) = delete;
    cSceneObject& operator=(const cSceneObject&) = delete;

    // ---- virtual operations
    // Once a scene description has been applied.
    virtual void OnLoad() {}
    // The "collision" property: a collision item of a model resource.
    virtual void SetCollision(const cQualifiedName& name);
    virtual cNameId GetType() const { return GetObjectTypeKey(); }
    // True when the input is handled.
    virtual bool ProcessInput() { return false; }
    // Appends what draws to the list; a camera object may replace what the
    // context pointer designates.
    virtual void Collect(cRenderList& list, const cRenderContext** context);
    virtual void BeforeInput() {}
    // Own controllers, deletion of flagged children, update of visible ones.
    virtual void Update(float dt);
    // World transform, then the component.
    virtual void Render();
    virtual void SetEnabled(bool enabled);
    // Reaches the controllers of the whole subtree.
    virtual void PlayAnimation(cNameId clip);

    // ---- tree
    cChildList& GetChildList() { return mChildList; }
    const cChildList& GetChildList() const { return mChildList; }
    cSceneObject* GetParent() const { return mChildList.GetParent(); }
    void SetParent(cSceneObject* parent) { mChildList.SetParent(parent); }
    // Text forms: the text is interned (and added when new).
    cSceneObject* FindChild(const char* name) const;
    cSceneObject* FindByMarker(const char* marker) const;
    cSceneObject* FindByPath(const char* path) const;

    // ---- flags
    uint32_t GetFlags() const { return mFlags; }
    bool HasFlags(uint32_t mask) const { return (mFlags & mask) == mask; }
    // Sets (on) or clears the bits directly; recursive: for every
    // descendant too.
    void SetFlags(uint32_t mask, bool on, bool recursive);
    bool IsVisible() const { return (mFlags & kVisible) != 0; }
    bool IsEnabled() const { return (mFlags & kEnabled) != 0; }
    void SetVisible(bool visible);
    void SetRenderTop(bool on);
    // Flag 0x80: the parent deletes the object at its next update.
    void MarkForDelete() { mFlags |= kDeletePending; }

    // ---- identity and ordering
    cNameId GetName() const { return mName; }
    cNameId GetMarker() const { return mMarker; }
    void SetMarker(cNameId marker) { mMarker = marker; }
    int32_t GetSort() const { return mSort; }
    void SetSort(int32_t sort, bool recursive);

    // ---- parts
    cTransformNode& GetTransform() { return mTransform; }
    const cTransformNode& GetTransform() const { return mTransform; }
    cCollision& GetCollision() { return mTransform.GetCollision(); }
    cControllerList& GetControllers() { return mControllers; }
    const cControllerList& GetControllers() const { return mControllers; }
    cPropertyTable& GetProperties() { return mProperties; }
    cComponent* GetComponent() const { return mComponent.get(); }
    // Takes the component; the previous one leaves the controller list,
    // its properties are dropped from the table, and it is deleted.
    void SetComponent(std::unique_ptr<cComponent> component);
    cMotionController* GetMotion() const { return mMotion.get(); }
    // The "motion" property: a motion of a model resource.
    void SetMotion(const cQualifiedName& name);
    // Installs a ready motion controller made for this object's transform.
    void SetMotionController(std::unique_ptr<cMotionController> motion);
    const cCollisionShapeRef* GetCollisionShape() const { return mCollisionShape.get(); }
    // Installs a resolved shape (SetCollision resolves one by name).
    void SetCollisionShape(std::unique_ptr<cCollisionShapeRef> shape);

    // ---- events; handlers are invoked as void(cSceneObject*)
    void SetEventHandler(cNameId event, const cFunctorRef& handler);
    cFunctorRef GetEventHandler(cNameId event) const;
    void FireEvent(cNameId event);

    // ---- passes
    void SetInputCapture(bool on);
    bool DispatchInput(bool active);
    // Brings world matrices, colours and the effective flags up to date
    // down the subtree; w and c say that the parent recomputed.
    void UpdateWorldState(bool parentWorldChanged, bool parentColorChanged);
    // Applies a description: values, then children through the factories,
    // then OnLoad, then the world state.
    void ApplyDescription(const cSceneDescription& description);

private:
    // ApplyDescription for one record of the tree read from source.
    void ApplyRecord(const cSceneDescription& description, cNameId source);
    // Logs a reference the object has a property for but that names nothing
    // it can use, once the reference is applied.
    void CheckReference(cNameId source, cNameId object, cNameId property, const cQualifiedName& target) const;

    std::map<cNameId, cFunctorRef> mEventHandlers; // entries never move
    cFunctorRef* mOnDelete;                        // the "on_delete" entry
    cChildList mChildList;
    std::unique_ptr<cMotionController> mMotion;
    std::unique_ptr<cComponent> mComponent;
    std::unique_ptr<cCollisionShapeRef> mCollisionShape;
    cNameId mName;
    cPropertyTable mProperties;
    cControllerList mControllers;
    cTransformNode mTransform;
    uint32_t mFlags = kInitialFlags;
    cNameId mMarker;
    int32_t mSort = 0;
};

// Clip queries and commands by text on an object's controller list.
bool IsObjectAnimationPlaying(const cSceneObject* object, const char* clip);
bool IsObjectAnimationCurrent(const cSceneObject* object, const char* clip);
void PlayObjectAnimation(cSceneObject* object, const char* clip);
void StopObjectAnimation(cSceneObject* object, const char* clip);
