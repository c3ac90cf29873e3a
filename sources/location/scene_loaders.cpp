#include "sources/location/scene_loaders.h"

#include "game_scene/source/game_scene.h"
#include "game_scene/source/window.h"
#include "sources/location/game_location.h"
#include "game_scene/source/resource_scene.h"
#include "resource_man/source/resource_handle.h"
#include "sources/location/location_seams.h"

#include <utility>

cGameSceneLoader::cGameSceneLoader(cNameId name, cSceneObject* parent, const cFunctorRef& completion,
                                   bool showIndicator)
    : cSceneLoaderBase(showIndicator), mName(name), mParent(parent), mCompletion(completion)
{
}

cGameSceneLoader::~cGameSceneLoader() = default;

bool cGameSceneLoader::Step()
{
    mBuilt = Build();
    // Without an object the hand-over still ends the loader on the main
    // thread. The scene deletes the loader after the handler.
    cGameScene::GetInstance()->QueueSetParent(mBuilt, mBuilt ? mParent : nullptr,
                                              MakeMethodFunctor<void(cSceneObject*)>(this, &cGameSceneLoader::HandOver),
                                              this);
    return false;
}

void cGameSceneLoader::HandOver(cSceneObject*)
{
    if (mBuilt) {
        if (mCompletion)
            mCompletion->Invoke<void(cSceneObject*)>(static_cast<cSceneObject*>(mBuilt));
        mBuilt->Show();
    }
}

void AdoptSceneLoader(std::unique_ptr<cGameSceneLoader> loader)
{
    cGameScene::GetInstance()->AdoptLoader(std::move(loader));
}

namespace {

cWindow* CreateDescribedWindow(cNameId name)
{
    auto* window = new cWindow(name, nullptr);
    cResourceHandle<cResourceScene> scene(name);
    if (scene && scene->GetRoot())
        window->ApplyDescription(*scene->GetRoot());
    return window;
}

cWindow* BuildThrough(const WindowFactory& factory, cNameId name)
{
    if (factory)
        return factory(name);
    // Until the game's own window class exists: a plain window from the
    // description of that name.
    return CreateDescribedWindow(name);
}

} // namespace

cWindow* cLocationKind::Build(cNameId name)
{
    return new cGameLocation(name, nullptr);
}

cWindow* cMainMenuKind::Build(cNameId name)
{
    return BuildThrough(LocationSeams().windows.CreateDifficultyMenu, name);
}

cWindow* cGameMenuKind::Build(cNameId name)
{
    return BuildThrough(LocationSeams().windows.CreateGameMenuWindow, name);
}

cWindow* cDiaryKind::Build(cNameId name)
{
    return BuildThrough(LocationSeams().windows.CreateDiaryWindow, name);
}

cWindow* cComicsKind::Build(cNameId name)
{
    return BuildThrough(LocationSeams().windows.CreateComicsWindow, name);
}

cWindow* cClickCloseKind::Build(cNameId name)
{
    return BuildThrough(LocationSeams().windows.CreateClickCloseWindow, name);
}
