/*
 * Shows a named video in a window over the current location and reports once when it is over.
 * Build has to come first, since Play and Update do nothing without a window. Play then starts the
 * clip, and Update, called each frame, keeps the location hidden until the clip ends or is
 * skipped. The window belongs to the scene tree, so a delete handler clears the pointers kept
 * here.
 */
#include "sources/game_movie.h"

#include "basic/source/functor.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/window.h"
#include "graphics/source/directx/win32_input.h"
#include "sound/source/dsound/snd.h"
#include "sources/game_cursor.h"
#include "sources/game_progress.h"
#include "sources/input_codes.h"
#include "sources/location/game_location.h"

namespace {

constexpr int32_t kMovieSort = 100;
const char kMovieClip[] = "movie_movie";

} // namespace

cGameMovie::~cGameMovie()
{
    // The window can outlive this object, so the handler goes first; otherwise the tree's later
    // delete would call into a destroyed object.
    if (mWindow)
        mWindow->SetEventHandler(cNameId("on_delete"), cFunctorRef());
}

void cGameMovie::Build(cSceneObject* camera)
{
    mWindow = new cWindow(cNameId("movie_player"), camera);
    cResourceHandle<cResourceScene> description(cNameId("movie_player"));
    if (description.Get() && description.Get()->GetRoot()) {
        mWindow->ApplyDescription(*description.Get()->GetRoot());
        mWindow->SetSort(kMovieSort, true);
    }
    cSceneObject* skip = mWindow->GetChildList().FindChild(cNameId("skip"));
    // Without a "skip" child the whole window takes the click.
    mSkipObject = skip ? skip : mWindow;
    // The tree owns the window; forget it when the tree deletes it.
    mWindow->SetEventHandler(cNameId("on_delete"),
                             MakeMethodFunctor<void(cSceneObject*)>(this, &cGameMovie::OnWindowDeleted));
}

void cGameMovie::OnWindowDeleted(cSceneObject*)
{
    mWindow = nullptr;
    mSkipObject = nullptr;
}

bool cGameMovie::IsShown() const
{
    return mWindow && mWindow->IsVisible();
}

bool cGameMovie::IsOver()
{
    // A clip that has stopped counts as the end, so Play must start the clip before this check can
    // see the new movie.
    if (!IsObjectAnimationPlaying(mWindow, kMovieClip))
        return true;
    const cWin32Input* input = cWin32Input::GetInstance();
    if (input->IsKeyReleased(kDeviceKeyboard * 256 + kKeyEscape))
        return true;
    // The release counts only after a press seen during the movie, and only when the mouse ray, in
    // the skip object's own space, meets its box.
    if (!input->IsKeyReleased(kMouseLeft) || !mSkipObject || !mPressed)
        return false;
    const cRay ray = mSkipObject->GetTransform().GetLocalMouseRay();
    return mSkipObject->GetCollision().GetLocalBox().IntersectsSegment(ray);
}

bool cGameMovie::Update(cGameLocation* location)
{
    if (IsShown()) {
        // The first update after Play ignores a press, which may be the click that started the
        // movie; its release then finds mPressed false and skips nothing.
        if (mJustShown)
            mJustShown = false;
        else if (cWin32Input::GetInstance()->IsKeyPressed(kMouseLeft))
            mPressed = true;
    }
    if (!mWindow || mWindow->GetState() != cWindow::kWorking)
        return false;
    if (location && location->IsVisible())
        location->SetVisible(false);
    bool over;
    {
        cScopedLock lock(mLock);
        over = IsOver();
    }
    if (!over)
        return false;
    if (cGameProgress* progress = cGameProgress::Current)
        progress->pendingMovie.clear();
    mWindow->GetControllers().StopAll();
    mWindow->Hide();
    ShowDrawnCursor();
    SelectCursor(GetGameCursorName());
    if (location) {
        location->SetVisible(true);
        location->SetFlags(cSceneObject::kVisibilityChanged, false, false);
    }
    return true;
}

void cGameMovie::Play(const std::string& name, cGameLocation* location)
{
    if (!mWindow || mWindow->IsVisible())
        return;
    cSnd::GetInstance()->GetMusic().StopAll();
    cSnd::GetInstance()->GetEffects().StopAll();
    if (location)
        location->RemoveAmbient(std::string());
    // Held until the flags are reset, so the end check in Update cannot run between setting the
    // video and starting the clip.
    cScopedLock lock(mLock);
    if (cSceneObject* player = mWindow->GetChildList().FindByMarker(cNameId("movie")))
        player->GetProperties().SetString(cNameId("video"), name);
    mWindow->PlayAnimation(cNameId(kMovieClip));
    mWindow->Show();
    mWindow->SetSort(kMovieSort, true);
    mJustShown = true;
    mPressed = false;
}
