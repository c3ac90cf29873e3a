#pragma once
// One playing instance of a sound resource: a reference on the resource, a
// cursor into its PCM source, a state with fades, and a volume. Channels
// belong to a channel group, which creates, ticks and removes them.

#include <cstdint>

#include "sound/source/dsound/snd_resource.h"
#include "sound/source/dsound/snd_source.h"

class cSndGroup;

class cSndChannel {
public:
    enum State : int {
        kNew = 0,
        kFadingIn = 1,
        kPlaying = 2,
        kFadingOut = 3,
        kPaused = 4, // the saved state holds the state before the pause
        kStopped = 5,
        kSuspendedFadingIn = 6,
        kSuspendedPlaying = 7,
    };
    static constexpr float kFadeTime = 1.5f;   // a fade-out, and the fade divisor
    static constexpr float kFadeInTime = 1.0f; // where a fade-in's timer starts
    static constexpr float kMaxTick = 0.1f;    // longest step a fade takes per tick

    // Takes one reference on the resource.
    cSndChannel(cSndGroup* group, const cSndResourceHandle& resource);
    virtual ~cSndChannel();
    cSndChannel(const cSndChannel&) = delete;
    cSndChannel& operator=(const cSndChannel&) = delete;

    // The volume actually sent to the output, 0..1.
    virtual void ApplyVolume(float volume) = 0;
    // Device thread, under the device lock: tops the output up to its play
    // position.
    virtual void Refill() = 0;
    virtual bool IsPlaying() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Back to the start of the source.
    virtual void Rewind();

    // Stores and applies the volume when it differs from the stored one.
    void SetVolume(float volume);
    void FadeOut();
    // Main thread, under the device lock: advances fades by at most kMaxTick.
    void Tick(float seconds);
    // What the group's active flag asks for: resume (true) brings back
    // suspended looping channels; suspend (false) parks looping channels
    // and stops all others.
    void Suspend(bool resume);
    // Refill in states kNew to kFadingOut; paused, stopped and suspended
    // channels are left alone.
    void RefillWhenActive();
    uint16_t GetBitsPerSample() const;

    int GetState() const { return mState; }
    int GetSavedState() const { return mSavedState; }
    float GetVolume() const { return mVolume; }
    float GetFadeTimer() const { return mFadeTimer; }
    cSndGroup* GetGroup() const { return mGroup; }
    const cSndResourceHandle& GetResource() const { return mResource; }
    // The resource's source; null while it is not loaded.
    cSndSource* GetSource() const;
    cSndCursor& GetCursor() { return mCursor; }
    const cSndCursor& GetCursor() const { return mCursor; }
    void SetLoop(bool loop) { mCursor.loop = loop; }
    bool IsLooping() const { return mCursor.loop; }

    // An owner outside the group gives the channel up; the group removes it
    // at its next update.
    void Release() { mReleased = true; }
    bool IsReleased() const { return mReleased; }
    // An owner outside the group keeps the channel after its data ended.
    void SetHeld(bool held) { mHeld = held; }
    bool IsHeld() const { return mHeld; }

protected:
    cSndResourceHandle mResource;
    cSndCursor mCursor;
    cSndGroup* mGroup = nullptr;
    bool mReleased = false;
    bool mHeld = false;
    int mState = kNew;
    int mSavedState = kNew;
    float mVolume = 1.0f;
    float mFadeTimer = 0.0f;
    float mFadeTime = kFadeTime;
};
