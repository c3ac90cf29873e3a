/*
 * Holds the part of a channel that does not depend on the output: its state machine, fades and
 * suspension. Tick moves the state on with time and calls the virtual ApplyVolume, IsPlaying and
 * Stop; Suspend builds on Pause and Resume, but parks the channel in states of its own.
 */
#include "sound/source/dsound/snd_channel.h"

#include <algorithm>

cSndChannel::cSndChannel(cSndGroup* group, const cSndResourceHandle& resource) : mResource(resource), mGroup(group) {}

cSndChannel::~cSndChannel() = default;

cSndSource* cSndChannel::GetSource() const
{
    const cSndResource* sound = mResource.Get();
    return sound ? sound->GetSource() : nullptr;
}

void cSndChannel::Rewind()
{
    if (cSndSource* source = GetSource())
        source->Rewind(mCursor);
}

void cSndChannel::SetVolume(float volume)
{
    if (volume == mVolume)
        return;
    mVolume = volume;
    ApplyVolume(volume);
}

void cSndChannel::FadeOut()
{
    mState = kFadingOut;
    mFadeTimer = mFadeTime;
}

void cSndChannel::Tick(float seconds)
{
    mFadeTimer -= std::clamp(seconds, 0.0f, kMaxTick);
    switch (mState) {
    case kFadingIn:
        if (mFadeTimer > 0) {
            // With a fade time of 1.5, a timer at 0.75 gives 1 - 0.5, half the stored volume.
            ApplyVolume(mVolume * (1.0f - mFadeTimer / mFadeTime));
        } else {
            ApplyVolume(mVolume);
            mState = kPlaying;
        }
        break;
    case kPlaying:
        // A buffer that has played to its end is noticed here, and Stop moves the channel out of
        // kPlaying.
        if (!IsPlaying())
            Stop();
        break;
    case kFadingOut:
        if (mFadeTimer > 0) {
            ApplyVolume(mFadeTimer * mVolume / mFadeTime);
        } else {
            ApplyVolume(0.0f);
            Stop();
        }
        break;
    default: break;
    }
}

void cSndChannel::Suspend(bool resume)
{
    if (resume) {
        if ((mState == kSuspendedFadingIn || mState == kSuspendedPlaying) && mCursor.loop) {
            // Resume restarts the output and returns to the saved state.
            mSavedState = mState == kSuspendedFadingIn ? kFadingIn : kPlaying;
            mState = kPaused;
            Resume();
        }
        return;
    }
    if (mState == kSuspendedFadingIn || mState == kSuspendedPlaying)
        return;
    if (mCursor.loop && (mState == kFadingIn || mState == kPlaying)) {
        const int suspended = mState == kFadingIn ? kSuspendedFadingIn : kSuspendedPlaying;
        Pause();
        // A state other than kPaused tells the resume branch above that the suspension, not a
        // caller's pause, silenced the channel.
        mState = suspended;
        mSavedState = kNew;
        return;
    }
    Stop();
}

void cSndChannel::RefillWhenActive()
{
    // Relies on the enum's order: states 0 to 3 may refill.
    if (mState >= kNew && mState <= kFadingOut)
        Refill();
}

uint16_t cSndChannel::GetBitsPerSample() const
{
    cSndSource* source = GetSource();
    return source ? source->GetFormat().header.bitsPerSample : 0;
}
