#pragma once
// A value timer on the application clock: progress through a span of time.

#include <cstdint>

class cTimer {
public:
    cTimer();
    cTimer(int duration, bool loop);
    ~cTimer();

    // Starts now; returns the start in milliseconds of the application clock.
    int Start(int duration, bool loop, bool reverse);
    // Starts again now with the same duration and loop flag.
    void Restart(bool reverse);
    // Counts ms as already elapsed.
    void SetElapsed(int ms);

    // Looping: the time into the current run; otherwise capped at the duration.
    int GetElapsed() const;
    // 0 to 1; 1 to 0 when reversed; a falling saw from 1 to 0 when looping.
    float GetProgress() const;
    bool IsFinished() const;
    int GetDuration() const;
    bool IsReverse() const;

    // The application clock in milliseconds (wraps after about 24.8 days).
    static int32_t Now();

private:
    int32_t RawElapsed() const;

    int32_t mStart;
    bool mLoop;
    bool mReverse;
    float mDuration;
};
