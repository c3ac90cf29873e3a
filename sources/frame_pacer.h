#pragma once
// The frame's own bookkeeping around the scene: the frame-rate line
// ("-fps"), the frame log ("-frame-log") and the pause that holds a
// player's loop near 60 frames a second.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class cCamera;
class cFpsCounter;
class cFrameTimeLog;

class cFramePacer {
public:
    explicit cFramePacer(const cCamera& camera);
    ~cFramePacer();
    cFramePacer(const cFramePacer&) = delete;
    cFramePacer& operator=(const cFramePacer&) = delete;

    // The start options "-fps" and "-frame-log FILE".
    void Start(const std::vector<std::string>& words);
    void Update(float dt);
    // Inside the frame, after the scene.
    void Draw();
    // After the frame was presented.
    void Presented(bool loading);
    // Frames are presented without waiting for the display: a paced frame
    // sleeps out the rest of its 16 ms instead of spinning.
    void EndFrame(bool paced);

private:
    static constexpr long long kFrameMs = 16;
    std::unique_ptr<cFpsCounter> mFpsCounter;
    std::unique_ptr<cFrameTimeLog> mFrameLog; // for the benchmarks
    std::chrono::steady_clock::time_point mLastFrameEnd = std::chrono::steady_clock::now();
};
