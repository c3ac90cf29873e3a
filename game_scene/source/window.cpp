/*
 * Runs a window through hidden, appearing, working and disappearing. Show and Hide enter a state,
 * SetState plays its clip and notes in mAnimationMissing whether the clip failed to start, and
 * Update asks the step of the current state whether to move on. The steps combine that flag with
 * the clip's playing status, so a missing clip ends appearing and disappearing at the next update.
 * The modal window ties input capture to the same transitions.
 */
#include "game_scene/source/window.h"

#include "basic/source/replay_log.h"
#include "game_scene/source/game_scene.h"
#include "sound/source/dsound/snd.h"

const cNameId& GetAppearClipName()
{
    static const cNameId id("appear");
    return id;
}

const cNameId& GetMainClipName()
{
    static const cNameId id("main");
    return id;
}

const cNameId& GetWorkingClipName()
{
    static const cNameId id("working");
    return id;
}

const cNameId& GetDisappearClipName()
{
    static const cNameId id("disappear");
    return id;
}

cWindow::cWindow(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetVisible(false);
}

cWindow::~cWindow() = default;

bool cWindow::ProcessInput()
{
    return mState != kWorking;
}

void cWindow::Update(float dt)
{
    cSceneObject::Update(dt);
    // The steps and SetState are virtual, so a subclass can change when a state ends and sees
    // these timed transitions as well as those from Show and Hide.
    switch (mState) {
    case kAppearing:
        if (AppearStep(dt))
            SetState(kWorking);
        break;
    case kWorking:
        if (WorkingStep(dt))
            SetState(kDisappearing);
        break;
    case kDisappearing:
        if (DisappearStep(dt)) {
            SetState(kHidden);
            // Tested only when the disappearing step ends; a direct SetState(kHidden) hides the
            // window without marking it for deletion.
            if (mDeleteWhenHidden)
                MarkForDelete();
        }
        break;
    default: break;
    }
}

bool cWindow::AppearStep(float)
{
    return mAnimationMissing || !GetControllers().IsPlaying(GetAppearClipName());
}

bool cWindow::WorkingStep(float)
{
    // A missing clip must not count as a finished one here, or the window would go on to
    // disappearing at its first working update.
    return !mAnimationMissing && !GetControllers().IsPlaying(GetWorkingClipName());
}

bool cWindow::DisappearStep(float)
{
    return mAnimationMissing || !GetControllers().IsPlaying(GetDisappearClipName());
}

bool cWindow::PlayStateClip(cNameId clip)
{
    GetControllers().Play(clip);
    return GetControllers().IsPlaying(clip);
}

void cWindow::SetState(int32_t state)
{
    if (state == mState && (GetFlags() & kDeletePending))
        return;
    mState = state;
    switch (state) {
    case kHidden: SetVisible(false); break;
    case kAppearing:
        SetVisible(true);
        GetControllers().Play(GetAppearClipName());
        // The main clip is started only when it is idle, so showing the window again does not
        // restart it, unlike the appear clip.
        if (!GetControllers().IsPlaying(GetMainClipName()))
            GetControllers().Play(GetMainClipName());
        mAnimationMissing = !GetControllers().IsPlaying(GetAppearClipName());
        break;
    case kWorking:
        SetVisible(true);
        mAnimationMissing = !PlayStateClip(GetWorkingClipName());
        break;
    case kDisappearing:
        SetVisible(true);
        mAnimationMissing = !PlayStateClip(GetDisappearClipName());
        break;
    default: break;
    }
}

void cWindow::Show()
{
    ReplayLog::Event(ReplayLog::Kind::kWindowShown, GetName().GetString());
    SetState(kAppearing);
    if (mSound)
        cSnd::GetInstance()->GetEffects().Play(mSound, false);
}

void cWindow::Hide()
{
    ReplayLog::Event(ReplayLog::Kind::kWindowHidden, GetName().GetString());
    SetState(kDisappearing);
}

bool cWindow::IsShown() const
{
    return IsVisible() && (mState == kAppearing || mState == kWorking);
}

void cWindow::SetChildHandler(cNameId marker, cNameId event, const cFunctorRef& handler)
{
    if (cSceneObject* child = GetChildList().FindByMarker(marker))
        child->SetEventHandler(event, handler);
}

void cModalWindow::SetState(int32_t state)
{
    cWindow::SetState(state);
    // The capture is released as soon as disappearing starts, not when the window is finally
    // hidden. The owner check below keeps the step from appearing to working from capturing a
    // second time.
    if (state == kHidden || state == kDisappearing)
        SetInputCapture(false);
    else if ((state == kAppearing || state == kWorking) && cGameScene::GetInstance()->GetInputOwner() != this)
        SetInputCapture(true);
}
