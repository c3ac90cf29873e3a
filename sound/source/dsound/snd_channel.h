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
        kPaused = 4,  // the saved state holds the state before the pause
        kStopped = 5,
        kSuspendedFadingIn = 6,
        kSuspendedPlaying = 7,
    };
    static constexpr float kFadeTime = 1.5f;   // a fade-out, and the fade divisor
    static constexpr float kFadeInTime = 1.0f;  // where a fade-in's timer starts
    static constexpr float kMaxTick = 0.1f;     // longest step a fade takes per tick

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

    int GetState() const { return m_state; }
    int GetSavedState() const { return m_savedState; }
    float GetVolume() const { return m_volume; }
    float GetFadeTimer() const { return m_fadeTimer; }
    cSndGroup* GetGroup() const { return m_group; }
    const cSndResourceHandle& GetResource() const { return m_resource; }
    // The resource's source; null while it is not loaded.
    cSndSource* GetSource() const;
    cSndCursor& GetCursor() { return m_cursor; }
    const cSndCursor& GetCursor() const { return m_cursor; }
    void SetLoop(bool loop) { m_cursor.loop = loop; }
    bool IsLooping() const { return m_cursor.loop; }

    // An owner outside the group gives the channel up; the group removes it
    // at its next update.
    void Release() { m_released = true; }
    bool IsReleased() const { return m_released; }
    // An owner outside the group keeps the channel after its data ended.
    void SetHeld(bool held) { m_held = held; }
    bool IsHeld() const { return m_held; }

protected:
    cSndResourceHandle m_resource;
    cSndCursor m_cursor;
    cSndGroup* m_group = nullptr;
    bool m_released = false;
    bool m_held = false;
    int m_state = kNew;
    int m_savedState = kNew;
    float m_volume = 1.0f;
    float m_fadeTimer = 0.0f;
    float m_fadeTime = kFadeTime;
};
