#pragma once
// An output that plays on a clock of its own rather than on a sound card's:
// buffers play and end on the wall clock (or on a clock given, such as a
// replay's). What it mixes goes to the sink given, or nowhere (a machine
// without a sound device). The refill thread moves it along.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/audio/null_audio_device.h"

class cClockedOutput final : public platform::NullAudioDevice {
public:
    using Sink = std::function<void(const std::vector<int16_t>&)>;

    // The clock reads seconds; empty means the wall clock.
    explicit cClockedOutput(std::function<double()> clock = {});

    // Where what is mixed goes from now on (in the output's own format);
    // empty: nowhere.
    void SetSink(Sink sink);

    // Plays the frames that the time since the last call covers. Any
    // thread may call it.
    void CatchUp();

private:
    double Now() const;

    std::function<double()> mClock;
    Sink mSink;
    std::mutex mMutex; // guards mLast and mSink
    double mLast;
};
