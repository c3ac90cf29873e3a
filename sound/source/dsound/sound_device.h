#pragma once
// The engine's view of the sound output: it makes channels and owns the
// lock under which channels are created, started, removed and refilled.

#include <memory>

#include "sound/source/dsound/snd_resource.h"

class cSndChannel;
class cSndGroup;

class cSoundDevice {
public:
    // False when no output exists: no channel can be made.
    virtual bool IsReady() = 0;
    virtual ~cSoundDevice() = default;
    // A new channel of the device's kind for the group, or null.
    virtual std::unique_ptr<cSndChannel> CreateChannel(cSndGroup* group, const cSndResourceHandle& resource) = 0;
    // The device lock; recursive.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void StopThread() = 0;
    virtual void StartThread() = 0;
};

// Holds the device lock for a scope; a null device means no locking.
class cSoundDeviceLock {
public:
    explicit cSoundDeviceLock(cSoundDevice* device) : mDevice(device)
    {
        if (mDevice)
            mDevice->Lock();
    }
    ~cSoundDeviceLock()
    {
        if (mDevice)
            mDevice->Unlock();
    }
    cSoundDeviceLock(const cSoundDeviceLock&) = delete;
    cSoundDeviceLock& operator=(const cSoundDeviceLock&) = delete;

private:
    cSoundDevice* mDevice;
};
