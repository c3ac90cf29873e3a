/*
 * A build runs on a worker thread and ends on the main thread. Step builds the object inside the
 * progress stage, lets the game prepare it, and queues the parent change; HandOver then commits
 * the stage, names the current location, calls the completion and shows the object, in that order.
 * A load without an object takes the same path, so the loader still ends, but neither completion
 * nor Show happens.
 */
#include "sources/location/scene_loaders.h"

#include "game_scene/source/game_scene.h"
#include "game_scene/source/window.h"
#include "basic/source/win32/log.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/menus/difficulty_menu.h"
#include "sources/menus/game_menu_window.h"
#include "sources/windows/click_close_window.h"
#include "sources/windows/comics_window.h"
#include "sources/windows/diary_window.h"

#include <utility>

cGameSceneLoader::cGameSceneLoader(cNameId name, cSceneObject* parent, const cFunctorRef& completion,
                                   bool showIndicator)
    : cSceneLoaderBase(showIndicator), mName(name), mParent(parent), mCompletion(completion)
{}

cGameSceneLoader::~cGameSceneLoader() = default;

bool cGameSceneLoader::Step()
{
    cGame* game = cGame::GetGame();
    mStage.Enter();
    mBuilt = Build();
    // The primer is built only when the stage's location is the object just built, so a menu or
    // diary gets none.
    if (game && mBuilt && mStage.GetLocation() == mBuilt)
        game->BuildInterfacePrimer(mBuilt);
    // The stage is left on this thread before the hand-over is queued, because HandOver commits it
    // on the main thread.
    mStage.Leave();
    // The object's pictures reach the device over the next frames, before
    // the hand-over, so that the frame that first shows it is no longer.
    if (!mBuilt || !game || !game->WarmUpBeforeHandOver(mBuilt, [this] { QueueHandOver(); }))
        QueueHandOver();
    return false;
}

// Step never ran, so mBuilt is still null and the completion will not be called.
void cGameSceneLoader::Abandon()
{
    CF_LOG_ERROR("the loader of '%s' could not start its thread; nothing is loaded\n", mName.GetString().c_str());
    QueueHandOver();
}

void cGameSceneLoader::QueueHandOver()
{
    // Without an object the hand-over still ends the loader on the main
    // thread. The scene deletes the loader after the handler.
    cGameScene::GetInstance()->QueueSetParent(mBuilt, mBuilt ? mParent : nullptr,
                                              MakeMethodFunctor<void(cSceneObject*)>(this, &cGameSceneLoader::HandOver),
                                              this);
}

void cGameSceneLoader::HandOver(cSceneObject*)
{
    // Committed first, so the completion and Show already find the build's changes in the store.
    mStage.Commit();
    if (cGameLocation* built = mStage.GetLocation(); built && built == mBuilt)
        if (cGame* game = cGame::GetGame())
            game->SetCurrentLocation(built);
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

// Like every kind here, it builds without a parent; the queued change attaches the object to
// mParent on the main thread.
cWindow* cLocationKind::Build(cNameId name)
{
    return new cGameLocation(name, nullptr);
}

cWindow* cMainMenuKind::Build(cNameId name)
{
    return new cDifficultyMenu(name, nullptr);
}

cWindow* cGameMenuKind::Build(cNameId name)
{
    return new cGameMenuWindow(name, nullptr);
}

cWindow* cDiaryKind::Build(cNameId name)
{
    return new cDiaryWindow(name, nullptr);
}

cWindow* cComicsKind::Build(cNameId name)
{
    return new cComicsWindow(name, nullptr);
}

cWindow* cClickCloseKind::Build(cNameId name)
{
    return new cClickCloseWindow(name, nullptr);
}
