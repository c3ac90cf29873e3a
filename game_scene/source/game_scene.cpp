/*
 * Drives the scene tree through a frame: Update first carries out the queued parent changes and
 * then updates the objects, DispatchInput passes the input down the tree, and Render collects the
 * entries, sorts them, cuts what lies before the last render_top object and draws the rest.
 * Deferred changes collect in mQueue under mLock, from loader threads too, and reach the tree at a
 * flush. A record may name an adopted loader, which mLoaders owns until that record is flushed or
 * dropped.
 */
#include "game_scene/source/game_scene.h"

#include "game_scene/source/button.h"
#include "game_scene/source/button_anim.h"
#include "game_scene/source/button_check.h"
#include "game_scene/source/button_menu.h"
#include "game_scene/source/button_radio.h"
#include "game_scene/source/button_text.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/clip_rect.h"
#include "game_scene/source/econtrol.h"
#include "game_scene/source/editbox.h"
#include "game_scene/source/geometry.h"
#include "game_scene/source/movie_player.h"
#include "game_scene/source/particles.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/rotation.h"
#include "game_scene/source/scene_loader_base.h"
#include "game_scene/source/slider.h"
#include "game_scene/source/text_object.h"
#include "game_scene/source/zoomer.h"
#include "game_scene/source/scene_graphics.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "resource_man/source/resource_manager.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Relaxed order is enough in both accessors: the flag stands alone and publishes no other data.
std::atomic<bool> gLowQuality{false};

const cNameId& GetRootName()
{
    static const cNameId id("root");
    return id;
}

void DeleteQueuedObject(cSceneObject* object)
{
    delete object;
}

} // namespace

void SetLowQuality(bool on)
{
    gLowQuality.store(on, std::memory_order_relaxed);
}

bool IsLowQuality()
{
    return gLowQuality.load(std::memory_order_relaxed);
}

// The engine's factories enter the map before game code can reach the scene, so a game
// registration under the same key wins. The main camera is made directly and needs no factory.
// Without a resource manager the scene resource type stays unregistered and the rest is still set
// up.
cGameScene::cGameScene() : mRoot(GetRootName(), nullptr), mMainThread(std::this_thread::get_id())
{
    if (cResourceManager* manager = cResourceManager::Acquire())
        manager->RegisterCreator(GetResourceSceneTypeKey(), &CreateResourceScene);
    RegisterEngineFactories();
    // Render empties this list with clear, which keeps the capacity, so frames of up to 30000
    // entries need no reallocation.
    mRenderList.reserve(30000);
    CreateMainCamera();
}

cGameScene::~cGameScene()
{
    // Waiting records are carried out first, so a loaded object that still waits for its parent
    // can join the tree and be deleted with it below.
    FlushQueue();
    // The objects leave the capture stack and may queue records while they
    // go; both still work here.
    mRoot.GetChildList().DeleteChildren();
    // The camera object was a child of the root and has just been deleted with the others.
    mCamera = nullptr;
    {
        // What the deletion queued may name objects that are gone.
        cScopedLock lock(mLock);
        mQueue.clear();
    }
    mCaptureStack.clear();
    // Outside the lock: a loader still building queues its record before
    // its thread ends. What it built was never in the tree and has no
    // other owner.
    std::vector<std::unique_ptr<cSceneLoaderBase>> loaders;
    std::vector<cDeferredEvent> late;
    {
        cScopedLock lock(mLock);
        loaders.swap(mLoaders);
    }
    loaders.clear();
    {
        cScopedLock lock(mLock);
        late.swap(mQueue);
    }
    for (const cDeferredEvent& record : late)
        if (record.loader)
            delete record.object;
}

void cGameScene::RegisterFactory(cNameId typeKey, SceneObjectFactory factory)
{
    mFactories[typeKey] = factory;
}

SceneObjectFactory cGameScene::FindFactory(cNameId typeKey) const
{
    // Uses find and not operator[], so asking for an unknown key gives null and adds no empty
    // entry.
    auto found = mFactories.find(typeKey);
    return found != mFactories.end() ? found->second : nullptr;
}

// Records queued while the tree updates stay in the queue for a later flush. The world state is
// refreshed last so that it takes in what the update changed.
void cGameScene::Update(float dt)
{
    if (!IsQueueEmpty())
        FlushQueue();
    mRoot.Update(dt);
    for (cSceneObject* child : mRoot.GetChildList().GetChildren())
        child->UpdateWorldState(false, false);
}

bool cGameScene::DispatchInput()
{
    return mRoot.DispatchInput(mCaptureStack.empty());
}

void cGameScene::SortRenderList(cRenderList& list)
{
    // The sort key decides first, then the world z in element (3, 2), larger first, so that nearer
    // objects are drawn over farther ones. Entries (key 0, z 5), (key 1, z 50) and (key 0, z 10)
    // come out as z 10, z 5, z 50. std::sort is not stable: entries equal in both may take either
    // order.
    std::sort(list.begin(), list.end(), [](const cRenderEntry& a, const cRenderEntry& b) {
        const int32_t sa = a.object->GetSort(), sb = b.object->GetSort();
        if (sa != sb)
            return sa < sb;
        return a.object->GetTransform().GetWorldMatrix()(3, 2) > b.object->GetTransform().GetWorldMatrix()(3, 2);
    });
}

void cGameScene::CutAtRenderTop(cRenderList& list)
{
    // Walks from the back, so the first hit is the last flagged entry. With five entries and flags
    // at 1 and 3 it stops at i = 3, erases 0 to 2 and keeps 3 and 4. Without a flag the list stays
    // whole.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].object->GetFlags() & cSceneObject::kRenderTop) {
            if (i > 0)
                list.erase(list.begin(), list.begin() + ptrdiff_t(i));
            return;
        }
    }
}

void cGameScene::Render()
{
    mRenderList.clear();
    // Forgetting the last camera makes DrawList apply the first one it meets, even if the previous
    // frame ended with the same one.
    mCurrentCamera = nullptr;
    mRootContext = cRenderContext();
    const cRenderContext* context = &mRootContext;
    mRoot.Collect(mRenderList, &context);
    SortRenderList(mRenderList);
    CutAtRenderTop(mRenderList);
    DrawList(mRenderList);
}

void cGameScene::RenderList(const cRenderList& list)
{
    DrawList(list);
}

// The camera is applied only when it changes, so neighbours that share one cost a single switch.
// An entry without a context or camera is drawn with whatever was applied before it. RenderList
// does not reset mCurrentCamera and goes on from the last camera applied here.
void cGameScene::DrawList(const cRenderList& list)
{
    for (const cRenderEntry& entry : list) {
        cCamera* camera = entry.context ? entry.context->camera : nullptr;
        if (camera && camera != mCurrentCamera) {
            mCurrentCamera = camera;
            ApplyGraphicsCamera(camera);
        }
        entry.object->Render();
    }
}

bool cGameScene::SetInputCapture(cSceneObject* object, bool on)
{
    auto found = std::find(mCaptureStack.begin(), mCaptureStack.end(), object);
    if (on) {
        // An object already on the stack keeps its place: with A and then B on it, a second
        // request by A gives false and B stays the owner.
        if (found != mCaptureStack.end())
            return false;
        mCaptureStack.push_back(object);
        object->SetFlags(cSceneObject::kCapturing, true, false);
        return true;
    }
    if (found == mCaptureStack.end())
        return false;
    // Removal works at any depth. Taking B from the stack A, B makes A the owner again; taking A
    // leaves B in charge.
    mCaptureStack.erase(found);
    object->SetFlags(cSceneObject::kCapturing, false, false);
    return true;
}

cSceneObject* cGameScene::GetInputOwner() const
{
    return mCaptureStack.empty() ? nullptr : mCaptureStack.back();
}

void cGameScene::QueueSetParent(cSceneObject* object, cSceneObject* parent, const cFunctorRef& handler,
                                cSceneLoaderBase* loader)
{
    cScopedLock lock(mLock);
    mQueue.push_back({object, parent, handler, loader});
}

// Has to come before the loader's record can be flushed. Otherwise TakeLoader finds nothing at the
// flush and the loader stays in mLoaders until the scene ends.
void cGameScene::AdoptLoader(std::unique_ptr<cSceneLoaderBase> loader)
{
    cScopedLock lock(mLock);
    mLoaders.push_back(std::move(loader));
}

// Moves the ownership to the caller, who deletes the loader by letting the result go. A loader not
// in the list gives null, so a second take of the same one does nothing.
std::unique_ptr<cSceneLoaderBase> cGameScene::TakeLoader(cSceneLoaderBase* loader)
{
    cScopedLock lock(mLock);
    auto found = std::find_if(mLoaders.begin(), mLoaders.end(),
                              [&](const std::unique_ptr<cSceneLoaderBase>& owned) { return owned.get() == loader; });
    if (found == mLoaders.end())
        return nullptr;
    std::unique_ptr<cSceneLoaderBase> taken = std::move(*found);
    mLoaders.erase(found);
    return taken;
}

void cGameScene::QueueDelete(cSceneObject* object)
{
    // With a null parent the flush detaches the object first, and the handler then deletes it. One
    // functor serves all calls.
    static const cFunctorRef deleter = MakePlainFunctor<void(cSceneObject*)>(&DeleteQueuedObject);
    QueueSetParent(object, nullptr, deleter);
}

bool cGameScene::IsQueueEmpty()
{
    cScopedLock lock(mLock);
    return mQueue.empty();
}

void cGameScene::FlushQueue()
{
    cScopedLock lock(mLock);
    std::vector<cDeferredEvent> records;
    // The batch is swapped out so that a handler that queues more appends to mQueue without
    // disturbing the loop over these records.
    records.swap(mQueue);
    for (cDeferredEvent& record : records) {
        // The move precedes the handler because the handler may delete the object, as the one of
        // QueueDelete does; record.object must not be used after it. A record without an object
        // still runs its handler, with null.
        if (record.object)
            record.object->SetParent(record.parent);
        if (record.handler)
            record.handler->Invoke<void(cSceneObject*)>(record.object);
        // Its worker has queued its last record: the wait is short.
        if (record.loader)
            TakeLoader(record.loader).reset();
    }
}

std::vector<cSceneObject*> cGameScene::ForgetQueued(cSceneObject* object)
{
    std::vector<cSceneObject*> orphans;
    std::vector<cSceneLoaderBase*> loaders;
    {
        cScopedLock lock(mLock);
        // The predicate also collects, which works because it runs exactly once per record.
        // Forgetting A with the records B under A, A under C and D detached drops the first two,
        // returns B and keeps the third.
        std::erase_if(mQueue, [&](const cDeferredEvent& record) {
            const bool drop = record.object == object || record.parent == object;
            if (record.parent == object && record.object)
                orphans.push_back(record.object);
            if (drop && record.loader)
                loaders.push_back(record.loader);
            return drop;
        });
    }
    // A loader whose hand-over will never run would keep loading on for
    // good.
    for (cSceneLoaderBase* loader : loaders)
        TakeLoader(loader).reset();
    return orphans;
}

// Each line instantiates the same template, so a type listed here needs a constructor taking the
// name and the parent.
void cGameScene::RegisterEngineFactories()
{
    RegisterFactory(GetObjectTypeKey(), &CreateSceneObject<cSceneObject>);
    RegisterFactory(GetGeometryTypeKey(), &CreateSceneObject<cGeometry>);
    RegisterFactory(GetCameraTypeKey(), &CreateSceneObject<cCameraObject>);
    RegisterFactory(GetParticlesObjectTypeKey(), &CreateSceneObject<cParticles>);
    RegisterFactory(GetTextTypeKey(), &CreateSceneObject<cTextObject>);
    // Widgets.
    RegisterFactory(ButtonTypeId(), &CreateSceneObject<cButton>);
    RegisterFactory(GetButtonTextTypeKey(), &CreateSceneObject<cButtonText>);
    RegisterFactory(GetButtonCheckTypeKey(), &CreateSceneObject<cButtonCheck>);
    RegisterFactory(GetButtonAnimTypeKey(), &CreateSceneObject<cButtonAnim>);
    RegisterFactory(GetButtonMenuTypeKey(), &CreateSceneObject<cButtonMenu>);
    RegisterFactory(GetButtonRadioTypeKey(), &CreateSceneObject<cButtonRadio>);
    RegisterFactory(GetEditboxTypeKey(), &CreateSceneObject<cEditbox>);
    RegisterFactory(GetSliderTypeKey(), &CreateSceneObject<cSlider>);
    RegisterFactory(GetRotationTypeKey(), &CreateSceneObject<cRotation>);
    RegisterFactory(GetZoomerTypeKey(), &CreateSceneObject<cZoomer>);
    RegisterFactory(GetClipRectTypeKey(), &CreateSceneObject<cClipRect>);
    RegisterFactory(GetEControlTypeKey(), &CreateSceneObject<cEControl>);
    // Movies.
    RegisterFactory(GetMoviePlayerTypeKey(), &CreateSceneObject<cMoviePlayer>);
}

void cGameScene::CreateMainCamera()
{
    static const cNameId name("camera");
    // Passing &mRoot hands the object to the tree, which deletes it; mCamera only refers to it.
    mCamera = new cCameraObject(name, &mRoot);
    SetupCamera();
}

void cGameScene::SetupCamera()
{
    // Before the device knows its screen the design size stands in, so the
    // camera is never left singular.
    float width = 1024.0f, height = 768.0f;
    if (cDirectGraphics* graphics = cDirectGraphics::GetInstancePointer()) {
        const platform::Rect& screen = graphics->GetScreenRect();
        // Both sizes must be positive, or both defaults stay. The screen is read only during this
        // call, so a later change of its size needs another one.
        if (screen.Width() > 0 && screen.Height() > 0) {
            width = float(screen.Width());
            height = float(screen.Height());
        }
    }
    cCamera& camera = mCamera->GetCamera();
    camera.SetOrthoOffCenter(0.5f, -0.5f, width, height, 1.0f, 2000.0f);
    cMatrix placement;
    // The eye sits at z = -1800 and looks towards the origin, so a larger z is farther away, as
    // SortRenderList assumes.
    placement.LookAt({0, 0, -1800}, {0, 0, 0});
    camera.SetWorldTransform(placement);
}

void cGameScene::ClearCamera()
{
    cChildList& children = mCamera->GetChildList();
    // The loop ends only because a deleted child takes itself out of the list. Going from the back
    // leaves the places of the remaining children unchanged.
    while (children.GetCount())
        delete children.GetChild(children.GetCount() - 1);
}

// Without a current camera the ray keeps the value the caller gave it. The result is the argument
// itself, so it lives only as long as the caller's ray.
cRay& GetCurrentMouseRay(cRay& ray)
{
    if (cCamera* camera = cDirectGraphics::GetInstance()->GetCurrentCamera())
        ray = camera->Unproject(cWin32Input::GetInstance()->GetPosition(kMouseDevice));
    return ray;
}
