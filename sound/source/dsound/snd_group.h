#pragma once
// A channel group: the effects group, where any number of sounds play at
// once, or the exclusive music group, where a new piece fades the previous
// one out and everything loops.

#include <list>
#include <memory>
#include <vector>

#include "sound/source/dsound/snd_resource.h"

class cSnd;
class cSndChannel;
class cSoundDevice;

class cSndGroup {
public:
    // owner is the sound service, whose device and activation the group uses.
    cSndGroup(cSnd* owner, bool exclusive);
    ~cSndGroup();
    cSndGroup(const cSndGroup&) = delete;
    cSndGroup& operator=(const cSndGroup&) = delete;

    // Starts the sound (music always loops). The same music again while it
    // fades in or plays keeps it going. Paused at once while the
    // application is inactive.
    void Play(const cSndResourceHandle& resource, bool loop);
    // Makes and adds a channel without starting it; the group owns it. Null
    // when the resource is not loaded or the device makes none.
    cSndChannel* CreateChannel(const cSndResourceHandle& resource);
    // Any channel of the resource, in whatever state.
    bool IsPlaying(const cSndResourceHandle& resource);
    void Stop(const cSndResourceHandle& resource);
    void FadeOut(const cSndResourceHandle& resource);
    // Music fades out, effects stop.
    void StopAll();
    void SetVolume(float volume);
    float GetVolume() const { return mVolume; }
    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    bool IsExclusive() const { return mExclusive; }
    // Application activation: resume or pause every channel.
    void OnActivate(bool active);
    void PauseAll();
    void ResumeAll();
    // Main thread: fades, then removal of released and finished channels.
    void Update(float seconds);
    // Device thread, device lock held: refills every channel.
    void Refill();
    // Stops and deletes every channel at once.
    void RemoveAll();

    // The channels in start order (a snapshot).
    std::vector<cSndChannel*> GetChannels();

private:
    cSoundDevice* GetDevice() const;
    template <class F>
    void ForEachOf(const cSndResourceHandle& resource, F&& action);

    cSnd* mOwner;
    std::list<std::unique_ptr<cSndChannel>> mChannels; // guarded by the device lock
    const bool mExclusive;
    bool mActive = true; // guarded by the device lock
    float mVolume = 1.0f;
};
