#pragma once
// The application clock of a replay: it moves only when a frame ends, by
// exactly 1/60 s, so a replay runs the same however fast the machine is.

#include <atomic>

#include "basic/source/win32/performance_counter.h"

inline constexpr int kReplayFramesPerSecond = 60;
inline constexpr float kReplayFrameSeconds = 1.0f / float(kReplayFramesPerSecond);

class cReplayClock : public cPerformanceCounter {
public:
    int64_t Frequency() const override { return kReplayFramesPerSecond; }
    int64_t Read() override { return mFrames; }

    void NextFrame() { ++mFrames; }
    int64_t GetFrames() const { return mFrames; }
    // The sound thread reads it too.
    double GetSeconds() const { return double(mFrames.load()) / kReplayFramesPerSecond; }

private:
    std::atomic<int64_t> mFrames{0};
};
