#include "sources/windows/comics_window.h"

#include "game_scene/source/scene_loader_base.h"
#include "sources/game.h"
#include "sources/game_progress.h"

cComicsWindow::cComicsWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    mPage.Setup(cNameId(), this, false);
    SetDeleteWhenHidden(true);
}

void cComicsWindow::Update(float dt)
{
    cModalWindow::Update(dt);
    if (mPage.GetWindow() || cSceneLoaderBase::IsLoading() || GetState() != kWorking)
        return;
    cGameProgress* store = cGameProgress::Current;
    if (store && !mCurrentPage.empty() && !store->comicsPages.empty())
        store->comicsPages.pop_front();
    if (store && !store->comicsPages.empty()) {
        mCurrentPage = store->comicsPages.front();
        mPage.Set(mCurrentPage, this, false);
        mPage.Show();
        return;
    }
    mCurrentPage.clear();
    if (cGame* game = cGame::GetGame())
        game->RaiseEvent("on_end_comics");
    Hide();
}
