/*
 * Runs a fade as progress from 0 to 1 and writes the matching alpha to the target. At the end it
 * goes idle and raises a flag that stays up until TakeFinished collects it.
 */
#include "sources/minigames/alpha_fader.h"

#include "game_scene/source/scene_object.h"

void AlphaFader::Start(cSceneObject* object, float duration, Mode mode)
{
    mTarget = object;
    mDuration = duration;
    mMode = mode;
    mProgress = 0.0f;
}

void AlphaFader::Update(float dt)
{
    if (mMode == kIdle || mProgress >= 1.0f)
        return;
    // The last step sets mMode to idle, but its final alpha still depends on the fade's direction.
    const Mode mode = mMode;
    // A zero duration ends the fade at once instead of dividing by it.
    mProgress = mDuration > 0.0f ? mProgress + dt / mDuration : 1.0f;
    if (mProgress >= 1.0f) {
        mProgress = 1.0f;
        mFinished = true;
        mMode = kIdle;
    }
    const float alpha = mode == kFadeIn ? mProgress : 1.0f - mProgress;
    if (!mTarget)
        return;
    cColor color = mTarget->GetTransform().GetWorldColor();
    color.a = alpha;
    mTarget->GetTransform().SetLocalColor(color);
}

bool AlphaFader::TakeFinished()
{
    const bool finished = mFinished;
    mFinished = false;
    return finished;
}
