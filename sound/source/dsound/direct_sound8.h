#pragma once
// The sound device over the platform's audio output: one buffer per
// channel, and the worker thread that refills the playing buffers every
// 200 ms.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "basic/source/critical_section.h"
#include "basic/source/win32/thread.h"
#include "platform/audio/audio_buffer.h"
#include "platform/audio/audio_device.h"
#include "sound/source/dsound/sound_device.h"

class cSndSource;

class cDirectSound8 : public cSoundDevice, public cThread {
public:
    static constexpr uint32_t kRefillPeriodMs = 200;
    static constexpr uint32_t kRingSeconds = 3;

    // Takes the output and starts it. refillPass is one pass over the
    // channels; the thread runs it every kRefillPeriodMs once started.
    cDirectSound8(std::unique_ptr<platform::AudioDevice> output, std::function<void()> refillPass);
    ~cDirectSound8() override;

    bool IsReady() override;
    std::unique_ptr<cSndChannel> CreateChannel(cSndGroup* group, const cSndResourceHandle& resource) override;
    void Lock() override { mLock.Enter(); }
    void Unlock() override { mLock.Leave(); }
    // Stopping waits for a running pass to end.
    void StopThread() override;
    void StartThread() override;

    // A stopped buffer in the source's format: the whole sound, or
    // kRingSeconds of it when it is longer. Null when refused.
    std::unique_ptr<platform::AudioBuffer> CreateBuffer(cSndSource& source);
    platform::AudioDevice* GetOutput() const { return mOutput.get(); }

    // A silent output catches up with its clock, then one refill pass. A
    // replay calls it after each frame, so its sound keeps the replay's time.
    void Pump();
    // The refill thread's step: a pump, then wait out the period.
    bool Step() override;

private:
    std::unique_ptr<platform::AudioDevice> mOutput;
    std::function<void()> mRefillPass; // set before the thread starts
    cCriticalSection mLock;            // guards channel lists, channel states and buffer refills
    std::mutex mPumpMutex;             // one pump at a time
    std::mutex mWakeMutex;             // guards mStopping
    std::condition_variable mWake;
    bool mStopping = false;
};

// The output CreateSoundDevice opens: the program platform's unless replaced.
using SoundOutputFactory = std::function<std::unique_ptr<platform::AudioDevice>()>;
// Replaces it (tests and tools); an empty function restores the default.
void SetSoundOutputFactory(SoundOutputFactory factory);

// The device of the sound service.
std::unique_ptr<cSoundDevice> CreateSoundDevice(std::function<void()> refillPass);
