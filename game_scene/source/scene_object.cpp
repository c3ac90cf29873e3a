/*
 * Runs one node of the scene tree and passes input, updates, world state and render collection
 * down to its children. Calls into a child may change the child list, so the update and input
 * loops go by index and stop once the list's changed marker reports it. The object owns its
 * collision shape, component and motion controller, while the transform's collision and the
 * controller list hold plain pointers to them; the setters therefore unhook an old part before it
 * is freed.
 */
#include "game_scene/source/scene_object.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/collision_shape_ref.h"
#include "game_scene/source/component.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/scene_graphics.h"

#include <utility>

// Built on the first call, so it does not depend on the order in which static objects are set up.
const cNameId& GetObjectTypeKey()
{
    static const cNameId id("object");
    return id;
}

// mOnDelete is the address of the map's entry, which is created empty here. The entry must stay in
// place for the object's life, and the map must be declared before mOnDelete.
cSceneObject::cSceneObject(cNameId name, cSceneObject* parent)
    : mOnDelete(&mEventHandlers[kNameOnDelete]), mChildList(this), mName(name), mControllers(this)
{
    mChildList.SetParent(parent);
    RegisterIntProperty(mProperties, "sort", &mSort);
    RegisterNameCallbackProperty(mProperties, "motion", this, nullptr, &cSceneObject::SetMotion);
    RegisterNameCallbackProperty(mProperties, "collision", this, nullptr, &cSceneObject::SetCollision);
    RegisterBoolCallbackProperty(mProperties, "render_top", this, nullptr, &cSceneObject::SetRenderTop);
}

cSceneObject::~cSceneObject()
{
    // Runs before anything is taken apart, so the handler still finds the parent, children and
    // component.
    if (*mOnDelete) {
        // The handler may replace itself; keep it alive for the call.
        cFunctorRef handler = *mOnDelete;
        handler->Invoke<void(cSceneObject*)>(this);
    }
    if (mFlags & kCapturing)
        SetInputCapture(false);
    // Update relies on this: it deletes a child without removing it from the list itself.
    mChildList.SetParent(nullptr);
    // A loader may have queued this object, or a child for it, before it
    // was deleted: the flush must not reach either.
    if (cGameScene::IsCreated())
        for (cSceneObject* orphan : cGameScene::GetInstance()->ForgetQueued(this))
            delete orphan;
    // The children go while this object is still whole, so their handlers
    // may look at it; last child first.
    mChildList.DeleteChildren();
    // Controllers belong to their makers; the list only forgets them.
    mTransform.GetCollision().SetShape(nullptr);
    // The model may belong to the component freed below, so the pointer is cleared first.
    mTransform.GetCollision().SetModel(nullptr);
    mCollisionShape.reset();
    mComponent.reset();
    mMotion.reset();
}

void cSceneObject::SetCollision(const cQualifiedName& name)
{
    auto shape = std::make_unique<cCollisionShapeRef>(name);
    SetCollisionShape(std::move(shape));
}

void cSceneObject::SetCollisionShape(std::unique_ptr<cCollisionShapeRef> shape)
{
    // The new shape is installed before the old one is freed.
    std::unique_ptr<cCollisionShapeRef> old = std::move(mCollisionShape);
    mCollisionShape = std::move(shape);
    // The collision is switched to the new shape, or to none, while the old one still exists.
    mTransform.GetCollision().SetShape(mCollisionShape ? mCollisionShape->GetShape() : nullptr);
}

void cSceneObject::SetMotion(const cQualifiedName& name)
{
    SetMotionController(std::make_unique<cMotionController>(&mTransform, name));
}

void cSceneObject::SetMotionController(std::unique_ptr<cMotionController> motion)
{
    // Must come before the assignment, which frees the old controller and would leave a dangling
    // pointer in the list.
    if (mMotion)
        mControllers.Remove(mMotion.get());
    mMotion = std::move(motion);
    if (mMotion)
        mControllers.Add(mMotion.get());
}

void cSceneObject::SetComponent(std::unique_ptr<cComponent> component)
{
    // Held until the function returns, because the steps below compare pointers the old component
    // handed out. An empty argument just removes the component.
    std::unique_ptr<cComponent> old = std::move(mComponent);
    mComponent = std::move(component);
    if (!old)
        return;
    if (cController* controller = old->GetController())
        mControllers.Remove(controller);
    // Entries still holding what the old component registered would call
    // into freed memory; entries the new component took over are left.
    for (const auto& [name, accessor] : old->GetRegisteredProperties()) {
        cPropertyRef& entry = mProperties[name];
        if (entry.Get() == accessor)
            entry.Reset();
    }
    cCollision& collision = mTransform.GetCollision();
    // Cleared only if it is still the old component's model; one the new component has already set
    // stays.
    if (collision.GetModel() && collision.GetModel() == old->GetModel())
        collision.SetModel(nullptr);
}

// Lists the object before its children. Each entry takes the context that *context holds at that
// moment, so a change during the walk affects only later entries.
void cSceneObject::Collect(cRenderList& list, const cRenderContext** context)
{
    if (mFlags & kAlwaysCollect) {
        list.push_back({*context, this});
    } else if (mComponent) {
        cCollision& collision = mTransform.GetCollision();
        // The world box is brought up to date only when dirty, and must be before the view test
        // reads it.
        if (mTransform.GetDirty() & cTransformNode::kWorldBoxDirty)
            collision.UpdateWorldBox();
        if (IsBoxInView(*context, collision.GetWorldBox()))
            list.push_back({*context, this});
    }
    // Children are visited even when this object's own box is out of view.
    for (cSceneObject* child : mChildList.GetChildren())
        if (child->IsVisible())
            child->Collect(list, context);
}

void cSceneObject::Update(float dt)
{
    // A visibility change thus stays marked until the object's next Update; a hidden child is not
    // updated and keeps the mark.
    mFlags &= ~kVisibilityChanged;
    mControllers.UpdateOwn(dt);

    const std::vector<cSceneObject*>& children = mChildList.GetChildren();
    // Going backwards, a removal shifts only children already seen: deleting index 2 of 4 moves
    // just index 3.
    for (size_t i = children.size(); i-- > 0;) {
        // A destructor may take more than itself out of the list.
        if (i >= children.size())
            continue;
        if (children[i]->mFlags & kDeletePending)
            delete children[i];
    }

    // Set after the deletions, so that they do not count as a change.
    mChildList.SetChangedMarker();
    for (size_t i = 0; i < children.size(); ++i) {
        cSceneObject* child = children[i];
        if (child->IsVisible())
            child->Update(dt);
        // The remaining children miss this update and get their turn in the next one.
        if (mChildList.ChangedSinceMarker())
            break;
    }
}

void cSceneObject::Render()
{
    if (!mComponent)
        return;
    // The component draws with the world matrix current on the device, so it is set first.
    SetGraphicsWorldMatrix(mTransform.GetWorldMatrix());
    mComponent->Render();
}

void cSceneObject::SetEnabled(bool enabled)
{
    SetFlags(kEnabled, enabled, false);
}

void cSceneObject::PlayAnimation(cNameId clip)
{
    mControllers.Play(clip);
}

cSceneObject* cSceneObject::FindChild(const char* name) const
{
    return mChildList.FindChild(cNameId(name));
}

cSceneObject* cSceneObject::FindByMarker(const char* marker) const
{
    return mChildList.FindByMarker(cNameId(marker));
}

cSceneObject* cSceneObject::FindByPath(const char* path) const
{
    return mChildList.FindByPath(cNamePath(path ? path : ""));
}

// Does not raise kVisibilityChanged, even when the mask holds kVisible; SetVisible does that.
void cSceneObject::SetFlags(uint32_t mask, bool on, bool recursive)
{
    mFlags = on ? (mFlags | mask) : (mFlags & ~mask);
    if (recursive)
        for (cSceneObject* child : mChildList.GetChildren())
            child->SetFlags(mask, on, true);
}

void cSceneObject::SetVisible(bool visible)
{
    if (visible == IsVisible())
        return;
    // Hiding and showing again before the next Update still leaves the change marked.
    mFlags = (visible ? (mFlags | kVisible) : (mFlags & ~kVisible)) | kVisibilityChanged;
}

void cSceneObject::SetRenderTop(bool on)
{
    SetFlags(kRenderTop, on, false);
}

void cSceneObject::SetSort(int32_t sort, bool recursive)
{
    mSort = sort;
    if (recursive)
        for (cSceneObject* child : mChildList.GetChildren())
            child->SetSort(sort, true);
}

void cSceneObject::SetEventHandler(cNameId event, const cFunctorRef& handler)
{
    mEventHandlers[event] = handler;
}

cFunctorRef cSceneObject::GetEventHandler(cNameId event) const
{
    // Uses find because operator[] would add an empty entry for each event asked about.
    auto found = mEventHandlers.find(event);
    return found != mEventHandlers.end() ? found->second : cFunctorRef();
}

void cSceneObject::FireEvent(cNameId event)
{
    auto found = mEventHandlers.find(event);
    if (found == mEventHandlers.end() || !found->second)
        return;
    cFunctorRef handler = found->second; // survives a handler that clears itself
    handler->Invoke<void(cSceneObject*)>(this);
}

void cSceneObject::SetInputCapture(bool on)
{
    cGameScene::GetInstance()->SetInputCapture(this, on);
}

// True means the input is dealt with and the walk ends. An object becomes active by owning the
// input or through an active parent, and handles input before its children; an inactive one only
// searches below itself.
bool cSceneObject::DispatchInput(bool active)
{
    BeforeInput();
    if (!active)
        active = cGameScene::GetInstance()->GetInputOwner() == this;
    if (active && ProcessInput())
        return true;
    mChildList.SetChangedMarker();
    const std::vector<cSceneObject*>& children = mChildList.GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        cSceneObject* child = children[i];
        // A hidden or disabled child cuts off its whole subtree, even if the input owner is in it.
        if ((child->mFlags & (kVisible | kEnabled)) == (kVisible | kEnabled) && child->DispatchInput(active))
            return true;
        // A changed list ends the walk as handled, since the index may no longer fit it.
        if (mChildList.ChangedSinceMarker())
            return true;
    }
    return false;
}

// Parents go first, since a child combines its own flags with the parent's effective ones: a
// visible child of a hidden parent is not effectively visible. An object without a parent counts
// as visible and enabled whatever its own flags say.
void cSceneObject::UpdateWorldState(bool w, bool c)
{
    mTransform.UpdateWorldMatrix(w);
    mTransform.UpdateWorldColor(c);
    const cSceneObject* parent = GetParent();
    const bool visible = !parent || ((mFlags & kVisible) && (parent->mFlags & kEffectivelyVisible));
    const bool enabled = !parent || ((mFlags & kEnabled) && (parent->mFlags & kEffectivelyEnabled));
    mFlags = visible ? (mFlags | kEffectivelyVisible) : (mFlags & ~kEffectivelyVisible);
    mFlags = enabled ? (mFlags | kEffectivelyEnabled) : (mFlags & ~kEffectivelyEnabled);
    for (cSceneObject* child : mChildList.GetChildren())
        child->UpdateWorldState(w, c);
}

// This and the functions below take the clip as text and need a non-null object.
bool IsObjectAnimationPlaying(const cSceneObject* object, const char* clip)
{
    return object->GetControllers().IsPlaying(cNameId(clip));
}

bool IsObjectAnimationCurrent(const cSceneObject* object, const char* clip)
{
    return object->GetControllers().IsCurrent(cNameId(clip));
}

void PlayObjectAnimation(cSceneObject* object, const char* clip)
{
    object->PlayAnimation(cNameId(clip));
}

void StopObjectAnimation(cSceneObject* object, const char* clip)
{
    object->GetControllers().Stop(cNameId(clip));
}
