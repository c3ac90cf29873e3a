/*
 * Runs the life of a minigame window. The constructor builds it from its description and makes it
 * the current one; Show resets the round, switches the interface to minigame mode and records the
 * name in the progress. The state steps fade the window in, fill the skip meter while it works,
 * and fade it out. A win or a skip goes through Finish, which starts a countdown that ends in
 * Hide. Hide clears the saved name, restores the interface and raises the win event, and the
 * destructor releases what is still held.
 */
#include "sources/minigames/mini_game.h"

#include "basic/source/replay_log.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/profile_manager.h"
#include "game_scene/source/resource_scene.h"
#include "graphics/source/directx/win32_input.h"
#include "resource_man/source/resource_handle.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/input_codes.h"
#include "sources/interface/game_interface.h"
#include "sources/location/game_location.h"

#include <algorithm>
#include <cfloat>
#include <vector>

// The minigame constructed last, or null once that one is destroyed. The destructor compares
// itself with it so that an older game does not switch off a newer one.
cMiniGame* cMiniGame::Current = nullptr;

namespace {

const cNameId& FillClip()
{
    static const cNameId id("fill");
    return id;
}

const cNameId& FillCompleteClip()
{
    static const cNameId id("fill_complete");
    return id;
}

const cNameId& OnClickEvent()
{
    static const cNameId id("on_click");
    return id;
}

// The diary's byte in the store's button states.
constexpr size_t kDiaryButton = 3;

void ApplyNamedDescription(cSceneObject& object, const std::string& name)
{
    cResourceHandle<cResourceScene> handle;
    handle.Assign(name);
    if (handle.Get() && handle.Get()->GetRoot())
        object.ApplyDescription(*handle.Get()->GetRoot());
}

cGameInterface* Interface()
{
    return cGameInterface::Get();
}

} // namespace

cMiniGame::cMiniGame(cNameId name, cSceneObject* parent, bool mute) : cWindow(name, parent)
{
    // The description comes first: the handlers below refer to children by name, and subclass
    // constructors look theirs up as soon as this one returns.
    ApplyNamedDescription(*this, name.GetString());
    mFinish = new cWindow(cNameId("mg_finish"), this);
    ApplyNamedDescription(*mFinish, "mg_finish");
    if (cGame* game = cGame::GetGame())
        game->SetMinigameActive(true);

    SetSort(1, false);
    SetChildHandler(cNameId("b_info"), OnClickEvent(),
                    MakeMethodFunctor<void(cSceneObject*)>(this, &cMiniGame::OnHelpButton));
    SetChildHandler(cNameId("skip"), OnClickEvent(),
                    MakeMethodFunctor<void(cSceneObject*)>(this, &cMiniGame::OnSkipButton));

    Current = this;
    SetDeleteWhenHidden(true);
    mMute = mute;
    if (mMute) {
        cGame* game = cGame::GetGame();
        cGameProgress* progress = cGameProgress::Current;
        if (game && progress)
            if (cGameLocation* location = game->FindLocation(progress->currentLocation))
                location->RemoveAmbient(std::string());
    }
    ShowStartText(std::string());
}

cMiniGame::~cMiniGame()
{
    // A minigame started from this one's "on_minigame_won" is the current
    // one by now: its running flag and its start text stay.
    if (Current == this) {
        Current = nullptr;
        if (cGame* game = cGame::GetGame())
            game->SetMinigameActive(false);
        if (cGameInterface* gui = Interface())
            gui->SetGameText(std::string());
    }
    // The interface never keeps a minigame that deleted itself.
    if (cGameInterface* gui = Interface())
        gui->OnMinigameDeleted(this);
    ResetGameCursor();
    // Hidden before: Hide cleared the name. Deleted while shown, the name
    // stays so the saved game starts the minigame again.
    const cGameProgress* progress = cGameProgress::Current;
    // With a newer minigame current, the interface already serves that one and must not be
    // switched back.
    if (Current == nullptr && progress && progress->minigameName.empty())
        RestoreInterface();
    if (mEndsProgram)
        if (cGame* game = cGame::GetGame())
            game->RequestQuit(false);
}

void cMiniGame::RestoreInterface()
{
    cGameInterface* gui = Interface();
    if (!gui)
        return;
    const cGameProgress* progress = cGameProgress::Current;
    // The diary button follows its saved state, and is on when there is no progress to ask.
    const bool diary = progress ? progress->buttonStates[kDiaryButton] != 0 : true;
    gui->SetButtonState("diary", diary);
    gui->ShowIspyPanel(false);
    gui->SetMinigameMode(false);
}

// ---- start and end

void cMiniGame::Show()
{
    cWindow::Show();
    mSkipMeter = 0.0f;
    mWon = false;
    mFinishing = false;
    mWinCountdown = kNoCountdown;
    if (cGameInterface* gui = Interface()) {
        gui->ShowIspyPanel(true);
        gui->SetMinigameMode(true);
        gui->SetButtonState("diary", false);
    }
    // This has to follow the switch to minigame mode, because it measures what the interface shows
    // in that mode.
    LayClearOfInterface();
    if (mMute) {
        cSnd::GetInstance()->GetEffects().StopAll();
        cSnd::GetInstance()->GetMusic().StopAll();
    }
    if (cGameProgress* progress = cGameProgress::Current)
        progress->minigameName = GetTypeName();
}

std::vector<cSceneObject*> cMiniGame::SkipFrameParts() const
{
    // The frame's children named "skip..." and "meter...".
    std::vector<cSceneObject*> parts;
    for (cSceneObject* child : GetChildList().GetChildren()) {
        const std::string& name = child->GetName().GetString();
        // Searching backwards from position 0 can only match at the very front, so this is a
        // prefix test: skip_bar passes, no_skip does not.
        if (name.rfind("skip", 0) == 0 || name.rfind("meter", 0) == 0)
            parts.push_back(child);
    }
    return parts;
}

cBoundingBox cMiniGame::SkipFrameBox() const
{
    cBoundingBox frame;
    for (cSceneObject* part : SkipFrameParts()) {
        cCollision& collision = part->GetCollision();
        collision.UpdateWorldBox();
        if (!collision.GetWorldBox().IsEmpty())
            frame.AddBox(collision.GetWorldBox());
    }
    return frame;
}

bool cMiniGame::IsMouseOnFrame() const
{
    cBoundingBox frame = SkipFrameBox();
    if (cSceneObject* help = FindChild("b_info")) {
        cCollision& collision = help->GetCollision();
        collision.UpdateWorldBox();
        if (!collision.GetWorldBox().IsEmpty())
            frame.AddBox(collision.GetWorldBox());
    }
    const float x = MouseX(), y = MouseY();
    // The frame and the help button share one box, so the gap between them counts as being on the
    // frame too.
    return !frame.IsEmpty() && x >= frame.min.x && x <= frame.max.x && y >= frame.min.y && y <= frame.max.y;
}

float cMiniGame::InterfaceTopOver(float minX, float maxX)
{
    cGame* game = cGame::GetGame();
    cWindow* gui = game ? game->GetInterface() : nullptr;
    // When nothing is in the way this value stays, the lift comes out hugely negative and the
    // frame keeps its place.
    float top = -FLT_MAX;
    if (!gui)
        return top;
    for (cSceneObject* element : gui->GetChildList().GetChildren()) {
        if (!element->IsVisible())
            continue;
        cCollision& collision = element->GetCollision();
        collision.UpdateWorldBox();
        const cBoundingBox& box = collision.GetWorldBox();
        // Only elements that start in the lower half and overlap the frame's width count; one that
        // merely touches its side does not.
        if (box.IsEmpty() || box.min.y >= kScreenHeight / 2.0f || box.max.x <= minX || box.min.x >= maxX)
            continue;
        top = std::max(top, box.max.y);
    }
    return top;
}

void cMiniGame::LayClearOfInterface()
{
    cGame* game = cGame::GetGame();
    if (!game || !game->GetInterface())
        return;
    // The boxes are measured in world coordinates, so the world state is refreshed before they are
    // read.
    UpdateWorldState(true, false);
    const cBoundingBox frame = SkipFrameBox();
    if (frame.IsEmpty())
        return;
    // What the interface shows in the lower half of the screen above or
    // below the frame (its bottom panel, the exit button of the minigame
    // mode) stays uncovered: the frame goes up above it.
    const float lift = InterfaceTopOver(frame.min.x, frame.max.x) + kFrameMargin - frame.min.y;
    // With the interface's top at 90 and the frame's bottom at 40, the lift is 50 plus the margin.
    // A frame that is already clear gives zero or less and is never lowered.
    if (lift <= 0.0f)
        return;
    for (cSceneObject* part : SkipFrameParts()) {
        cTransformNode& transform = part->GetTransform();
        cMatrix local = transform.GetLocalMatrix();
        // The lift is measured in the world but added to a local y, which agrees as long as this
        // window itself is neither scaled nor turned.
        local.m[3][1] += lift;
        transform.SetLocalMatrix(local);
    }
}

void cMiniGame::Hide()
{
    cWindow::Hide();
    if (cGameProgress* progress = cGameProgress::Current)
        progress->minigameName.clear();
    RestoreInterface();
    // The event comes last because its handler may start another minigame, which writes its own
    // name and sets the interface mode; clearing those afterwards would undo its setup.
    if (mWon)
        if (cGame* game = cGame::GetGame())
            game->RaiseEvent("on_minigame_won");
}

void cMiniGame::SettleWin()
{
    // Ends a won game at once instead of waiting for the countdown; without a win, or once hidden,
    // it does nothing.
    if (mWon && IsShown())
        Hide();
}

void cMiniGame::Win()
{
    Finish(false);
}

void cMiniGame::Finish(bool skipped)
{
    // One panel and one reward a game: a catch just before a skip, or a
    // skip or hint after the win, changes nothing.
    if (IsFinishing())
        return;
    // A skip counts as won here, so Hide raises the same event for it and only the panel differs.
    mWon = true;
    mFinishing = true;
    mWinCountdown = kWinPauseSeconds;
    ReplayLog::Event(ReplayLog::Kind::kMinigameWon, GetTypeName());
    // A skipped puzzle is not solved: the panel says so instead.
    if (cSceneObject* solved = mFinish->FindChild("panel"))
        solved->SetVisible(!skipped);
    if (cSceneObject* left = mFinish->FindChild("panel_skipped"))
        left->SetVisible(skipped);
    mFinish->Show();
    cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle("win1"), false);
}

void cMiniGame::OnHelpButton(cSceneObject*)
{
    // Further clicks are ignored until a mouse press in ProcessInput closes the help and clears
    // the flag.
    if (mHelpShown)
        return;
    mHelpShown = true;
    PlayAnimation(cNameId("show_help"));
}

void cMiniGame::OnSkipButton(cSceneObject*)
{
    // The exact comparison works because GetSkipFraction caps the value at exactly 1.0f once the
    // meter is full.
    if (GetSkipFraction() == 1.0f && !IsFinishing()) {
        ReplayLog::Event(ReplayLog::Kind::kMinigameSkipped, GetTypeName());
        Finish(true);
    }
}

float cMiniGame::GetSkipFraction() const
{
    return std::min(mSkipMeter / kSkipSeconds, 1.0f);
}

// ---- window states

void cMiniGame::SetState(int32_t state)
{
    cWindow::SetState(state);
    if (state == kAppearing || state == kDisappearing) {
        mFadeTimer = kFadeSeconds;
    } else if (state == kWorking) {
        // Both clips are started and stopped at once, so neither runs by itself; WorkingStep then
        // sets the fill clip's position from the skip meter.
        for (const cNameId& clip : {FillCompleteClip(), FillClip()}) {
            GetControllers().Play(clip);
            GetControllers().Stop(clip);
        }
    }
}

bool cMiniGame::AppearStep(float dt)
{
    // The colour is taken before the timer moves, so the first step draws with alpha 0; at half
    // the fade time alpha is 0.5. The window's own step is not called until the timer reaches 0.
    mFadeColor = {1.0f, 1.0f, 1.0f, (kFadeSeconds - mFadeTimer) / kFadeSeconds};
    mFadeTimer = std::max(mFadeTimer - dt, 0.0f);
    return mFadeTimer == 0.0f && cWindow::AppearStep(dt);
}

bool cMiniGame::WorkingStep(float dt)
{
    const float before = GetSkipFraction();
    mSkipMeter += dt;
    const float after = GetSkipFraction();
    // Once the fraction is capped at 1 it no longer changes, so the completion clip is started a
    // single time.
    if (after != before) {
        GetControllers().SetPosition(FillClip(), after);
        if (after == 1.0f)
            GetControllers().Play(FillCompleteClip());
    }
    mWinCountdown -= dt;
    // The countdown falls in every working step, won or not, so its sign alone proves nothing and
    // mWon has to be tested as well.
    if (mWinCountdown < 0.0f && mWon && mFinish->IsVisible()) {
        Hide();
        return false; // already disappearing
    }
    return cWindow::WorkingStep(dt);
}

bool cMiniGame::DisappearStep(float dt)
{
    // The mirror of AppearStep: alpha starts at 1 with a full timer and falls to 0, and only then
    // does the window's own step run.
    mFadeColor = {1.0f, 1.0f, 1.0f, mFadeTimer / kFadeSeconds};
    mFadeTimer = std::max(mFadeTimer - dt, 0.0f);
    return mFadeTimer == 0.0f && cWindow::DisappearStep(dt);
}

// ---- input

bool cMiniGame::ProcessInput()
{
    const cWin32Input* input = cWin32Input::GetInstance();
    if (cProfileManager::GetInstance()->IsCheatMode() && input->IsKeyPressed(kDeviceKeyboard * 256 + kKeyF3))
        Win();
    // Any press closes the help, wherever the cursor is, and the press still goes on to the window
    // below.
    if (mHelpShown && IsMousePressed()) {
        PlayAnimation(cNameId("hide_help"));
        mHelpShown = false;
    }
    return cWindow::ProcessInput();
}

bool cMiniGame::IsMousePressed()
{
    return cWin32Input::GetInstance()->IsKeyPressed(kMouseLeft);
}

bool cMiniGame::IsMouseReleased()
{
    return cWin32Input::GetInstance()->IsKeyReleased(kMouseLeft);
}

cVector3 cMiniGame::MousePoint()
{
    return cGameScene::GetInstance()->GetMouseRay().origin;
}

float cMiniGame::MouseX()
{
    return MousePoint().x;
}

float cMiniGame::MouseY()
{
    return MousePoint().y;
}

void cMiniGame::ShowStartText(const std::string& suffix) const
{
    ShowGameText(GetTypeName(), "mg_start", "about", suffix);
}

// ---- drawing

void cMiniGame::Collect(cRenderList& list, const cRenderContext** context)
{
    mPicture.Collect(*this, list, context, GetState() != kWorking);
}

void cMiniGame::Render()
{
    // The last argument is the same state test as in Collect, so the picture is told alike in both
    // calls whether the window is fading or working.
    mPicture.Render(*this, mFadeColor, GetState() != kWorking);
}
