/*
 * Runs a movie with a skip control that appears late and subtitles that follow the movie's clock.
 * The display's onStartPlay event and SetVideo both lead to OnStartPlay, which restarts the skip
 * delay. Update then counts up to the delay, reveals the skip and the cursor, and refreshes the
 * subtitle. Subtitles need the text child found in OnLoad, so that has to run before SetVideo.
 */
#include "game_scene/source/movie_player.h"

#include "basic/source/property_registration.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/movie_display.h"
#include "game_scene/source/text_object.h"

#include <memory>
#include <utility>

namespace {

constexpr float kSkipDelay = 3.0f;

const cNameId& ShowClip()
{
    static const cNameId id("show");
    return id;
}

} // namespace

const cNameId& GetMoviePlayerTypeKey()
{
    static const cNameId id("movie_player");
    return id;
}

cMoviePlayer::cMoviePlayer(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    auto display = std::make_unique<cMovieDisplay>(this);
    // The plain pointer is taken before the move hands ownership to the component slot.
    mDisplay = display.get();
    SetComponent(std::move(display));
    RegisterTextCallbackProperty(GetProperties(), "video", this, nullptr, &cMoviePlayer::SetVideo);
    SetEventHandler(cNameId("onStartPlay"), MakeMethodFunctor<void(cSceneObject*)>(this, &cMoviePlayer::OnStartPlay));
    OnStartPlay();
}

void cMoviePlayer::OnStartPlay(cSceneObject*)
{
    mSkipTimer = 0.0f;
    mSkipShown = false;
    // Playing and stopping at once leaves the clip at its start without running. The display
    // receives this Play too, and its mInPlay flag keeps the event from firing again.
    GetControllers().Play(ShowClip());
    GetControllers().Stop(ShowClip());
}

void cMoviePlayer::OnLoad()
{
    cSceneObject* subtitle = FindChild("subtitle");
    mSubtitle = subtitle && subtitle->GetType() == GetTextTypeKey() ? subtitle : nullptr;
    if (cSceneObject* skip = FindChild("skip"))
        skip->SetEventHandler(cNameId("on_click"),
                              MakeMethodFunctor<void(cSceneObject*)>(this, &cMoviePlayer::SkipClicked));
}

void cMoviePlayer::SetVideo(const std::string& name)
{
    mSubtitles.Clear();
    OnStartPlay();
    // An empty name ends here, with the display's movie unchanged.
    if (name.empty())
        return;
    mDisplay->SetMovie(name);
    if (!mSubtitle)
        return;
    mSubtitle->GetProperties().SetString("text", std::string());
    mSubtitles.Load(name);
}

void cMoviePlayer::Update(float dt)
{
    cSceneObject::Update(dt);
    if (!mSkipShown) {
        mSkipTimer += dt;
        if (mSkipTimer >= kSkipDelay) {
            mSkipShown = true;
            GetControllers().Play(ShowClip());
            cCursor::GetInstance()->SetVisible(true);
        }
    }
    if (!mSubtitle)
        return;
    // The movie's clock is used rather than a sum of dt, so the text stays with the picture.
    const cMovieSubtitles::Shown shown = mSubtitles.Find(mDisplay->GetTime());
    if (!shown.entry)
        return;
    mAlpha = shown.alpha;
    mSubtitle->GetProperties().SetString("text", WideToUtf8(shown.entry->text));
    mSubtitle->GetTransform().SetLocalColor(cColor{1.0f, 1.0f, 1.0f, mAlpha});
}

void cMoviePlayer::SkipClicked(cSceneObject*)
{
    // Clicks before the skip delay has passed are ignored.
    if (mSkipShown)
        GetControllers().StopAll();
}
