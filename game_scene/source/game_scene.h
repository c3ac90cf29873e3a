#pragma once

#include "basic/source/critical_section.h"
#include "basic/source/functor.h"
#include "basic/source/name_table.h"
#include "basic/source/singleton.h"
#include "game_scene/source/render_list.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/ray.h"

#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <vector>

class cCamera;
class cCameraObject;
class cSceneLoaderBase;

// Makes an object of one type key, attached to the parent as its last
// child.
using SceneObjectFactory = cSceneObject* (*)(cNameId name, cSceneObject* parent);

// A parent change waiting for the next flush. The handler, when set, is
// invoked as void(cSceneObject*) with the object after the move.
struct cDeferredEvent {
    cSceneObject* object = nullptr;
    cSceneObject* parent = nullptr; // null detaches
    cFunctorRef handler;
    // A loader the scene owns, deleted once the handler has run (or when
    // the record is dropped).
    cSceneLoaderBase* loader = nullptr;
};

// The scene service: owns the one scene tree, makes objects by type key,
// keeps the input-capture stack, carries out deferred parent changes at a
// safe moment, and draws the tree through a collected, sorted render list.
//
// Main thread only, except QueueSetParent, which loader threads call. The
// scene lock guards the deferred queue and the loaders; the flush holds it
// while it runs the records and their handlers (the lock is re-entrant, so
// a handler may queue more, which waits for the next flush).
class cGameScene : public cSingleton<cGameScene> {
public:
    cGameScene();
    // Flushes, deletes the tree while the capture stack and the queue still
    // work, drops whatever the deletion queued, then frees the members.
    ~cGameScene() override;
    const char* GetName() const override { return "cGameScene"; }

    cSceneObject* GetRoot() { return &mRoot; }
    cCameraObject* GetCamera() const { return mCamera; }
    const cRay& GetMouseRay() const { return mMouseRay; }
    void SetMouseRay(const cRay& ray) { mMouseRay = ray; }
    // The thread that created the scene: the one that owns the live tree.
    bool IsMainThread() const { return std::this_thread::get_id() == mMainThread; }

    // A later registration under the same key replaces the earlier.
    void RegisterFactory(cNameId typeKey, SceneObjectFactory factory);
    SceneObjectFactory FindFactory(cNameId typeKey) const;

    // Flush, update the tree, refresh the world state of the root's
    // children.
    void Update(float dt);
    // The input pass; true when an object consumed the input.
    bool DispatchInput();
    // Collect, sort, cut at the last render_top object, draw.
    void Render();
    // Draws a list built by the caller, with the same camera switching.
    void RenderList(const cRenderList& list);
    const cRenderList& GetRenderList() const { return mRenderList; }

    // Push (on) or remove the object; false when nothing changed.
    bool SetInputCapture(cSceneObject* object, bool on);
    // The last object that asked for the capture, or null.
    cSceneObject* GetInputOwner() const;

    // Any thread. A loader passed here must have been adopted: the flush
    // deletes it after the handler.
    void QueueSetParent(cSceneObject* object, cSceneObject* parent, const cFunctorRef& handler,
                        cSceneLoaderBase* loader = nullptr);
    // Detaches and deletes the object at the next flush.
    void QueueDelete(cSceneObject* object);
    void FlushQueue();
    // Drops the queued records of an object being deleted; the ones that
    // would hang another object under it hand that object back instead, and
    // the loaders of the dropped records are deleted.
    std::vector<cSceneObject*> ForgetQueued(cSceneObject* object);
    bool IsQueueEmpty();

    // The scene owns a started loader until the record it queues has been
    // flushed or dropped; loaders still running at the scene's end are
    // stopped and deleted then.
    void AdoptLoader(std::unique_ptr<cSceneLoaderBase> loader);

    void SetupCamera();
    // Deletes every child of the camera object.
    void ClearCamera();

    // Sort ascending by key, equal keys by world z from far to near.
    static void SortRenderList(cRenderList& list);
    // Drops everything before the last render_top entry.
    static void CutAtRenderTop(cRenderList& list);

private:
    void RegisterEngineFactories();
    void CreateMainCamera();
    void DrawList(const cRenderList& list);
    std::unique_ptr<cSceneLoaderBase> TakeLoader(cSceneLoaderBase* loader);

    cCamera* mCurrentCamera = nullptr;
    cCriticalSection mLock;
    // Before the root: the root's own end still looks into the queue.
    std::vector<cDeferredEvent> mQueue;                      // guarded by mLock
    std::vector<std::unique_ptr<cSceneLoaderBase>> mLoaders; // guarded by mLock
    cSceneObject mRoot;
    std::deque<cSceneObject*> mCaptureStack;
    cRenderList mRenderList;
    cCameraObject* mCamera = nullptr; // owned through the tree
    cRay mMouseRay;
    std::map<cNameId, SceneObjectFactory> mFactories;
    cRenderContext mRootContext;
    std::thread::id mMainThread;
};

// The ray through the mouse and the device's current camera.
cRay& GetCurrentMouseRay(cRay& ray);

// The process-wide low-quality switch (off at start).
void SetLowQuality(bool on);
bool IsLowQuality();

// An object of type T made by the factory map.
template <class T>
cSceneObject* CreateSceneObject(cNameId name, cSceneObject* parent)
{
    return new T(name, parent);
}
