/*
 * Turns each parsed step into small actions queued by frame, and on each update carries out those
 * that are due before the game itself is updated. Pointer, button and key actions go into the
 * scripted input, while shots are only noted there and taken once the frame has been rendered.
 * Render also moves the clock and the frame number on, so Update and Render have to alternate, and
 * SetApp has to come before either. A step that fails sets the exit code and the end flag, which
 * stops the run at the next check.
 */
#include "sources/replay/replay_player.h"

#include <cmath>
#include <cstdio>

#include "basic/source/random.h"
#include "basic/source/replay_log.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/system_helpers.h"
#include "game_scene/source/scene_loader_base.h"
#include "basic/source/win32/text_helpers.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/frame_capture.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_input_source.h"
#include "sound/source/dsound/direct_sound8.h"
#include "sound/source/dsound/snd.h"
#include "sources/replay/replay_keyboard.h"
#include "sources/replay/replay_target.h"

namespace {

// Point steps show their coordinates and the others their text, as in "click 10 20" or "key Left
// Shift"; quit has neither.
std::string Describe(const cReplayStep& step)
{
    const std::string text = ReplayStepName(step.kind);
    if (IsPointStep(step.kind))
        return text + " " + std::to_string(step.x) + " " + std::to_string(step.y);
    return step.kind == cReplayStep::kQuit ? text : text + " " + step.text;
}

} // namespace

cReplayPlayer::cReplayPlayer(const std::vector<cReplayStep>& steps, platform::ScriptedInputSource& input,
                             cReplayClock& clock, bool canShoot)
    : mInput(input), mClock(clock), mCanShoot(canShoot)
{
    // The steps are copied into actions here, so the caller's list is not needed afterwards.
    for (const cReplayStep& step : steps)
        Expand(step);
}

// A press at frame 10 queues the held state for 10 and the release for 11. Called while frame 10
// is being carried out, its first half still runs in that frame, since Update looks at the front
// of the queue again after each action.
void cReplayPlayer::AddPress(int frame, int32_t index, bool key)
{
    cAction press;
    press.kind = key ? cAction::kKey : cAction::kButton;
    press.index = index;
    press.held = true;
    Add(frame, press);
    press.held = false;
    Add(frame + 1, press);
}

void cReplayPlayer::Expand(const cReplayStep& step)
{
    cAction first;
    // Only the first action gets the note, so a click is logged once although it makes three
    // actions.
    first.note = Describe(step);
    first.line = step.line;
    first.x = step.x;
    first.y = step.y;
    first.text = step.text;
    cAction button;
    button.kind = cAction::kButton;
    button.index = step.kind == cReplayStep::kRightDown || step.kind == cReplayStep::kRightUp ? 1 : 0;
    button.held = step.kind == cReplayStep::kDown || step.kind == cReplayStep::kRightDown;

    switch (step.kind) {
    case cReplayStep::kMove:
        first.kind = cAction::kPoint;
        Add(step.frame, first);
        break;
    case cReplayStep::kDown:
    case cReplayStep::kUp:
    case cReplayStep::kRightDown:
    case cReplayStep::kRightUp:
        first.kind = cAction::kPoint;
        // The point goes in before the button, and equal frames keep their order of insertion, so
        // the pointer is in place when the button changes.
        Add(step.frame, first);
        Add(step.frame, button);
        break;
    case cReplayStep::kClick:
        first.kind = cAction::kPoint;
        Add(step.frame, first);
        AddPress(step.frame, 0, false);
        break;
    case cReplayStep::kKey:
        first.kind = cAction::kPoint;
        // Carry ignores a point with a negative x, so this action only brings the note to the log.
        first.x = first.y = -1; // keys leave the pointer where it is
        Add(step.frame, first);
        AddPress(step.frame, step.keyCode, true);
        break;
    case cReplayStep::kText: {
        first.kind = cAction::kPoint;
        first.x = first.y = -1;
        Add(step.frame, first);
        cAction typing;
        typing.kind = cAction::kType;
        // An index stays valid while later texts make the vector grow. The action's x stays 0, the
        // first character to type.
        typing.index = int32_t(mTexts.size());
        mTexts.push_back(Utf8ToWide(step.text));
        if (!mTexts.back().empty())
            Add(step.frame, typing);
        break;
    }
    case cReplayStep::kShot:
        first.kind = cAction::kShot;
        Add(step.frame, first);
        break;
    case cReplayStep::kQuit:
        first.kind = cAction::kQuit;
        Add(step.frame, first);
        break;
    case cReplayStep::kClickObject:
        first.kind = cAction::kClickObject;
        Add(step.frame, first);
        break;
    case cReplayStep::kSeed:
        first.kind = cAction::kSeed;
        first.seed = step.seed;
        Add(step.frame, first);
        break;
    }
}

namespace {

// The part of the back buffer the game space is drawn over.
platform::Viewport GameViewport()
{
    platform::Viewport viewport = cDirectGraphics::Globals().viewport;
    // An empty viewport would make FrameToGame divide by zero; the substitute maps game space to
    // pixels one to one.
    if (viewport.width == 0 || viewport.height == 0)
        viewport = platform::Viewport{0, 0, uint32_t(kReplayWidth), uint32_t(kReplayHeight), 0.0f, 1.0f};
    return viewport;
}

} // namespace

// With a viewport 1280 x 960 at (160, 0), game point (512, 384) becomes pixel (160 + 640, 480) =
// (800, 480).
void cReplayPlayer::GameToFrame(int32_t x, int32_t y, int32_t& frameX, int32_t& frameY)
{
    const platform::Viewport v = GameViewport();
    frameX = int32_t(v.x) + int32_t(std::lround(double(x) * v.width / kReplayWidth));
    frameY = int32_t(v.y) + int32_t(std::lround(double(y) * v.height / kReplayHeight));
}

// The offset comes off before scaling: pixel x 800 in that viewport gives 640, then 512. Both
// directions round, so a round trip can be off by a pixel or more when the viewport is smaller
// than the game space.
void cReplayPlayer::FrameToGame(int32_t frameX, int32_t frameY, int32_t& x, int32_t& y)
{
    const platform::Viewport v = GameViewport();
    x = int32_t(std::lround(double(frameX - int32_t(v.x)) * kReplayWidth / v.width));
    y = int32_t(std::lround(double(frameY - int32_t(v.y)) * kReplayHeight / v.height));
}

void cReplayPlayer::MovePointer(int32_t frameX, int32_t frameY)
{
    int32_t x = 0, y = 0;
    mInput.CursorPosition(&x, &y);
    // The scripted mouse moves by a distance, so the target is turned into the difference from
    // where the pointer is now.
    mInput.MoveMouse(frameX - x, frameY - y);
}

void cReplayPlayer::Carry(const cAction& action)
{
    if (!action.note.empty())
        ReplayLog::Event(ReplayLog::Kind::kStep, action.note);
    switch (action.kind) {
    case cAction::kPoint:
        if (action.x >= 0) {
            int32_t x = 0, y = 0;
            GameToFrame(action.x, action.y, x, y);
            MovePointer(x, y);
        }
        break;
    case cAction::kButton: mInput.SetButton(action.index, action.held); break;
    case cAction::kKey: mInput.SetKey(uint8_t(action.index), action.held); break;
    case cAction::kShot: mShots.push_back(action.text); break;
    // Ends the loop in Update, so actions queued behind this one are not carried out, even those
    // of the same frame.
    case cAction::kQuit: mEnd = true; break;
    case cAction::kClickObject: ClickObject(action); break;
    case cAction::kSeed: GameSrand(action.seed); break;
    case cAction::kType: {
        // A key is held one frame and released the next, so that the same
        // letter twice reads as two presses.
        const std::u16string& text = mTexts[size_t(action.index)];
        const cReplayKeystroke stroke = ReplayKeystrokeFor(text[size_t(action.x)]);
        // Shift is queued ahead of the key, so it is already held when the key goes down; both are
        // released in the next frame.
        if (stroke.shift)
            AddPress(mFrame, platform::key::kLeftShift, true);
        AddPress(mFrame, stroke.keyCode, true);
        // Typing "ab" from frame 10 holds a at 10, releases it at 11, holds b at 12 and releases
        // it at 13.
        if (size_t(action.x) + 1 < text.size()) {
            cAction next = action;
            ++next.x;
            Add(mFrame + 2, next);
        }
        break;
    }
    }
}

// The object is looked up when the step is due, not when the file is read, so the click lands
// where it is shown in that frame.
void cReplayPlayer::ClickObject(const cAction& action)
{
    const std::string& name = action.text;
    int32_t x = 0, y = 0;
    const cReplayTargetResult found = FindReplayTarget(name, x, y);
    // Game coordinates serve the log and the messages only; the pointer moves to the pixels that
    // were found, without rounding them twice.
    int32_t gameX = 0, gameY = 0;
    FrameToGame(x, y, gameX, gameY);
    const std::string at = std::to_string(gameX) + " " + std::to_string(gameY);
    const std::string line = "line " + std::to_string(action.line) + ": ";
    switch (found) {
    case cReplayTargetResult::kNotShown: Fail(line + "click-object: no shown object '" + name + "'"); return;
    case cReplayTargetResult::kOffTheScreen:
        Fail(line + "click-object: '" + name + "' is shown only off the screen (at " + at + ")");
        return;
    case cReplayTargetResult::kFound: break;
    }
    ReplayLog::Event(ReplayLog::Kind::kStep, "click-object " + name + " at " + at);
    MovePointer(x, y);
    AddPress(mFrame, 0, false);
}

void cReplayPlayer::Fail(const std::string& why)
{
    const std::string text = "replay frame " + std::to_string(mFrame) + ": " + why;
    std::fprintf(stderr, "%s\n", text.c_str());
    CF_LOG_INFO("%s\n", text.c_str());
    mExitCode = 1;
    mEnd = true;
}

bool cReplayPlayer::Update(float)
{
    ReplayLog::SetFrame(mFrame);
    // Returns before the game is updated, so nothing more happens in it after the run has ended.
    if (mEnd)
        return false; // a shot of the last frame failed
    if (mHeld)
        return true;
    while (!mEnd && !mQueue.empty() && mQueue.begin()->first <= mFrame) {
        // Copied and erased before it is carried out, because Carry can add actions to the same
        // queue.
        const cAction action = mQueue.begin()->second;
        mQueue.erase(mQueue.begin());
        Carry(action);
    }
    const bool more = mApp->Update(kReplayFrameSeconds);
    // Releases count as actions too, so the run lasts until the last key or button is up. A quit
    // or a failure has set the flag already and logs no "end".
    if (mQueue.empty() && !mEnd) {
        ReplayLog::Event(ReplayLog::Kind::kStep, "end");
        mEnd = true;
    }
    return more && !mEnd;
}

void cReplayPlayer::Idle(float seconds)
{
    mApp->Idle(seconds);
}

void cReplayPlayer::Render()
{
    mApp->Render();
    for (const std::string& path : mShots)
        TakeShot(path);
    // Cleared before the loading check, so the frames drawn during a load do not repeat a shot.
    mShots.clear();
    // While a scene loads in the background the frames are drawn on, as a
    // player's are, but the clock and the steps wait: the load ends within
    // the frame that started it on the replay's clock, however long it
    // takes. A held frame leaves the processor to the loader for a moment.
    mHeld = cSceneLoaderBase::IsLoading();
    // The next Update reads this flag and skips the game and the steps, so the same frame number
    // is drawn again.
    if (mHeld) {
        SleepMs(1);
        return;
    }
    mClock.NextFrame();
    ++mFrame;
    // A silent output follows the clock now, not when its thread next wakes.
    if (cSnd* snd = cSnd::GetInstancePointer())
        if (auto* device = dynamic_cast<cDirectSound8*>(snd->GetDevice()))
            device->Pump();
}

void cReplayPlayer::TakeShot(const std::string& path)
{
    // A shot that cannot be taken here is logged but does not fail the run.
    if (!mCanShoot) {
        ReplayLog::Event(ReplayLog::Kind::kStep, "shot " + path + " skipped: no display");
        return;
    }
    platform::DecodedImage image;
    if (!ReadBackFrame(image) || !SaveImagePng(image, path))
        Fail("shot: cannot write '" + path + "'");
}
