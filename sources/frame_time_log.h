#pragma once
// "-frame-log FILE": one line per drawn frame, "NANOSECONDS LOADING", the
// steady clock when the frame was presented and whether a scene was loading
// on a loader thread. The benchmarks read it to time the start-up and the
// frames during a location load.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class cFrameTimeLog {
public:
    explicit cFrameTimeLog(const std::vector<std::string>& words);
    ~cFrameTimeLog();
    cFrameTimeLog(const cFrameTimeLog&) = delete;
    cFrameTimeLog& operator=(const cFrameTimeLog&) = delete;

    bool IsOpen() const { return mFile != nullptr; }
    void FramePresented(bool loading);

private:
    std::FILE* mFile = nullptr;
};
