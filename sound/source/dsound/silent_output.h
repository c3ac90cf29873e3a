#pragma once
// The output of a machine without a sound device: buffers play and end on
// the wall clock (or on a clock given, such as a replay's), but nothing is
// heard. The refill thread moves it along.

#include <chrono>
#include <functional>
#include <mutex>

#include "platform/audio/null_audio_device.h"

class cSilentOutput final : public platform::NullAudioDevice {
public:
    // The clock reads seconds; empty means the wall clock.
    explicit cSilentOutput(std::function<double()> clock = {});

    // Plays the frames that the time since the last call covers. Any
    // thread may call it.
    void CatchUp();

private:
    double Now() const;

    std::function<double()> mClock;
    std::mutex mMutex; // guards mLast
    double mLast;
};
