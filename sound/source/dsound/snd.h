#pragma once
// The sound service: the sound device, the decoders that turn sound files
// into PCM sources, and the effects and music groups. It follows the
// application's activation: while inactive every channel is paused, and
// fades and refills stop.

#include <atomic>
#include <memory>
#include <vector>

#include "basic/source/functor.h"
#include "basic/source/singleton.h"
#include "sound/source/dsound/snd_decoders.h"
#include "sound/source/dsound/snd_group.h"
#include "sound/source/dsound/snd_source.h"
#include "sound/source/dsound/sound_device.h"

class cDataWindow;

class cSnd : public cSingleton<cSnd> {
public:
    cSnd();
    ~cSnd() override;
    const char* GetName() const override { return "cSnd"; }
    // Starts the device's refill thread.
    void OnCreate() override;

    // Per frame, from the game's update and idle steps: fades and removal,
    // music first. Nothing while inactive.
    void Update(float seconds);
    // One refill pass of the device thread, under the device lock: music,
    // then effects. Nothing while inactive.
    void StreamStep();
    // Activation listener of the application service.
    void OnActivate(bool active);
    bool IsActive() const { return mActive.load(std::memory_order_acquire); }

    // Tries each decoder in order, rewinding the window between them.
    std::unique_ptr<cSndSource> CreateSource(cDataWindow& window);
    // Extensions "wav" and "ogg" as sounds; Ogg Vorbis tried before WAV.
    void RegisterDecoders();

    cSndGroup& GetEffects() { return mEffects; }
    cSndGroup& GetMusic() { return mMusic; }
    cSoundDevice* GetDevice() const { return mDevice.get(); }

private:
    cSndGroup mEffects{this, false};
    cSndGroup mMusic{this, true};
    std::vector<SndDecoderFactory> mFactories;
    std::unique_ptr<cSoundDevice> mDevice;
    std::atomic<bool> mActive{true}; // written by the main thread, read by the device thread
    cFunctorRef mListener;
};
