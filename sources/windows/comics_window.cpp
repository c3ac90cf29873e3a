/*
 * Plays a queue of pages by polling: Update shows the front entry through mPage and moves on only
 * when that link holds no window. An entry stays in the queue while its page is up and is popped
 * afterwards, with mCurrentPage telling a page that was shown from a queue not yet begun. Collect
 * adjusts the page's sort and ground just before it is drawn.
 */
#include "sources/windows/comics_window.h"

#include "game_scene/source/scene_loader_base.h"
#include "sources/game.h"
#include "sources/game_progress.h"

namespace {

// Above the interface and the speakers, below the movie and the cursor.
constexpr int32_t kPageSort = 50;

} // namespace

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

void cComicsWindow::Collect(cRenderList& list, const cRenderContext** context)
{
    // The sort doubles as a mark that this page has been set up, so later frames skip the search
    // below.
    if (cWindow* page = mPage.GetWindow(); page && page->GetSort() != kPageSort) {
        page->SetSort(kPageSort, true);
        // Its farthest picture is the ground: nothing drawn before it shows.
        cSceneObject* ground = nullptr;
        for (cSceneObject* child : page->GetChildList().GetChildren())
            if (!ground || child->GetTransform().GetLocalMatrix()(3, 2) > ground->GetTransform().GetLocalMatrix()(3, 2))
                ground = child;
        if (ground)
            ground->SetRenderTop(true);
    }
    cModalWindow::Collect(list, context);
}
