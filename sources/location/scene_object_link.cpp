/*
 * Show has three paths: an existing window is shown at once, the interface is built on the spot,
 * and the other kinds go to a loader that comes back through OnWindowBuilt. Each path that yields
 * a window stores it in mWindow and installs the delete handler, which clears the pointer when the
 * scene deletes the window.
 */
#include "sources/location/scene_object_link.h"

#include "game_scene/source/game_scene.h"
#include "game_scene/source/window.h"
#include "sources/interface/game_interface.h"
#include "sources/location/scene_loaders.h"

namespace {

const cNameId& OnDeleteEvent()
{
    static const cNameId id("on_delete");
    return id;
}

void InvokeWith(const cFunctorRef& handler, cSceneObject* window)
{
    if (handler)
        handler->Invoke<void(cSceneObject*)>(window);
}

} // namespace

cSceneObjectLink::cSceneObjectLink(Kind kind)
    : mKind(kind), mDeleteHandler(MakeMethodFunctor<void(cSceneObject*)>(this, &cSceneObjectLink::OnObjectDeleted))
{}

// The pointer and the handler are cleared before the delete, so the destructor cannot call back
// into this link, which may itself be going away.
void cSceneObjectLink::DeleteWindow()
{
    if (cWindow* window = mWindow) {
        mWindow = nullptr;
        window->SetEventHandler(OnDeleteEvent(), cFunctorRef());
        delete window;
    }
}

// Takes effect at the next build; a window that already exists keeps its name and parent.
void cSceneObjectLink::Setup(cNameId name, cSceneObject* parent, bool showIndicator)
{
    mName = name;
    mParent = parent;
    mShowIndicator = showIndicator;
}

void cSceneObjectLink::Set(const std::string& name, cSceneObject* parent, bool showIndicator)
{
    Setup(cNameId(name), parent, showIndicator);
}

// For an existing window the shown handler runs after its Show. For a new one, built here or by a
// loader, the built and shown handlers run before it.
void cSceneObjectLink::Show()
{
    if (mWindow) {
        mWindow->Show();
        InvokeWith(mShownHandler, mWindow);
        return;
    }
    const cFunctorRef completion = MakeMethodFunctor<void(cSceneObject*)>(this, &cSceneObjectLink::OnWindowBuilt);
    switch (mKind) {
    case Kind::kMainMenu: StartSceneLoader<cMainMenuLoader>(mName, mParent, completion, mShowIndicator); return;
    case Kind::kGameMenu: StartSceneLoader<cGameMenuLoader>(mName, mParent, completion, mShowIndicator); return;
    case Kind::kDiary: StartSceneLoader<cDiaryLoader>(mName, mParent, completion, mShowIndicator); return;
    case Kind::kComics: StartSceneLoader<cComicsLoader>(mName, mParent, completion, mShowIndicator); return;
    case Kind::kClickClose: StartSceneLoader<cClickCloseLoader>(mName, mParent, completion, mShowIndicator); return;
    case Kind::kInterface: break;
    }
    // Built here, on the main thread: the interface is the one window no
    // loader builds.
    cWindow* window = new cGameInterface(mName, nullptr);
    // Linked before the handlers run, so they can already reach the window through GetWindow.
    mWindow = window;
    window->SetEventHandler(OnDeleteEvent(), mDeleteHandler);
    InvokeWith(mBuiltHandler, window);
    InvokeWith(mShownHandler, window);
    window->Show();
    cGameScene::GetInstance()->QueueSetParent(window, mParent, cFunctorRef());
}

// Two Show calls before the first load ends start two loaders. The first window A is linked; when
// B arrives, A loses its delete handler and B takes its place, and both handlers run again for B.
void cSceneObjectLink::OnWindowBuilt(cSceneObject* window)
{
    auto* built = dynamic_cast<cWindow*>(window);
    if (!built)
        return;
    // A window built by an earlier loader that is still alive stays in the
    // scene, no longer linked.
    if (mWindow && mWindow != built)
        mWindow->SetEventHandler(OnDeleteEvent(), cFunctorRef());
    mWindow = built;
    built->SetEventHandler(OnDeleteEvent(), mDeleteHandler);
    InvokeWith(mBuiltHandler, built);
    InvokeWith(mShownHandler, built);
}

void cSceneObjectLink::OnObjectDeleted(cSceneObject* window)
{
    // Only the linked window clears the pointer; a notice about another one changes nothing.
    if (window == mWindow)
        mWindow = nullptr;
}

bool cSceneObjectLink::IsVisible() const
{
    return mWindow && mWindow->IsVisible();
}
