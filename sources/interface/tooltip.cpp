/*
 * Drives the tooltip and the task lines from one shared timer, mTime, so the two take turns. Show
 * and ShowTaskLines start the timer, and Update counts it down, plays the closing clip and fades
 * the task lines. The owner's kTaskLinesShown mode records whether the lines are up, which keeps a
 * fade from being queued twice.
 */
#include "sources/interface/tooltip.h"

#include "basic/source/string_util.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/text_helpers.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/interface_util.h"

namespace {

constexpr float kTaskLineSeconds = 6.0f;
constexpr float kTooltipBase = 1.0f;
constexpr float kTooltipPerByte = 0.06f;
constexpr float kClosingSeconds = 0.03f;

} // namespace

void cTooltip::Attach()
{
    mTooltip = mOwner.FindByMarker("tooltip");
}

void cTooltip::FadeTaskLines()
{
    if (!mOwner.TestMode(cGameInterface::kTaskLinesShown))
        return;
    mOwner.QueueFade(true, mOwner.FindByMarker("task1"));
    mOwner.QueueFade(true, mOwner.FindByMarker("task2"));
    mOwner.SetMode(cGameInterface::kTaskLinesShown, false);
}

void cTooltip::Show(const std::string& text)
{
    if (!mTooltip)
        return;
    mTooltip->GetProperties().SetString("text", text);
    // A negative timer means the tooltip is closed; one still open only changes its text and time.
    if (mTime < 0.0f)
        interface_util::PlayClip(mOwner, "tooltip_show");
    mActive = true;
    // Longer texts stay longer: 20 bytes give 1.0 + 20 * 0.06 = 2.2 seconds.
    mTime = kTooltipBase + kTooltipPerByte * static_cast<float>(text.size());
    FadeTaskLines();
}

void cTooltip::Hide()
{
    if (!mTooltip || mTime <= 0.0f)
        return;
    mTooltip->GetProperties().SetString("text", std::string());
    mTime = -1.0f;
    mActive = false;
    interface_util::PlayClip(mOwner, "tooltip_hide");
}

void cTooltip::Update(float dt)
{
    if (!mActive)
        return;
    mTime -= dt;
    if (mTime >= 0.0f)
        return;
    mActive = false;
    interface_util::PlayClip(mOwner, "tooltip_hide");
    FadeTaskLines();
}

void cTooltip::ShowTaskLines(bool on)
{
    if (!on) {
        FadeTaskLines();
        // Leaves a moment on the timer, so that Update does the closing and plays the clip.
        if (mTime > 0.0f)
            mTime = kClosingSeconds;
        return;
    }
    if (!mOwner.TestMode(cGameInterface::kTaskLinesShown)) {
        mOwner.QueueFade(false, mOwner.FindByMarker("task1"));
        mOwner.QueueFade(false, mOwner.FindByMarker("task2"));
        mOwner.SetMode(cGameInterface::kTaskLinesShown, true);
    }
    if (mTime < 0.0f && mTooltip)
        mTooltip->GetControllers().Play(cNameId("tooltip_show"));
    if (mTooltip)
        mTooltip->GetProperties().SetString("text", std::string());
    mActive = true;
    mTime = kTaskLineSeconds;
}

void cTooltip::UpdateTaskLines()
{
    cGameProgress* store = cGameProgress::Current;
    if (!store || !store->tasksChanged)
        return;
    store->tasksChanged = false;
    // Runs until a marker is missing, so the scene decides the number of lines. Lines beyond the
    // tasks are blanked: with 2 tasks and 3 lines, the third gets empty text.
    for (size_t n = 1;; ++n) {
        cSceneObject* line = mOwner.FindByMarker(("task" + IntToString(static_cast<int32_t>(n))).c_str());
        if (!line)
            break;
        std::string text;
        if (n <= store->tasks.size()) {
            const cTextKey key(cNameId("tasks"), cNameId("tasks"), cNameId(store->tasks[n - 1]));
            text = WideToUtf8(cTextManager::GetInstance()->GetText(key));
        }
        line->GetProperties().SetString("text", text);
    }
}
