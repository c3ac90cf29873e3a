/*
 * Passes the frame's steps on to the frame-rate line and the optional log, and times each frame
 * from the end of the one before.
 */
#include "sources/frame_pacer.h"

#include <algorithm>

#include "basic/source/win32/system_helpers.h"
#include "game_scene/source/fps_counter.h"
#include "sources/frame_time_log.h"

cFramePacer::cFramePacer(const cCamera& camera) : mFpsCounter(std::make_unique<cFpsCounter>(camera)) {}

cFramePacer::~cFramePacer() = default;

void cFramePacer::Start(const std::vector<std::string>& words)
{
    mFrameLog = std::make_unique<cFrameTimeLog>(words);
    // Without the option or a writable file the log is dropped, and Presented does nothing.
    if (!mFrameLog->IsOpen())
        mFrameLog.reset();
    if (std::find(words.begin(), words.end(), "-fps") != words.end())
        mFpsCounter->Show();
}

void cFramePacer::Update(float dt)
{
    mFpsCounter->Update(dt);
}

void cFramePacer::Draw()
{
    mFpsCounter->Draw();
}

void cFramePacer::Presented(bool loading)
{
    if (mFrameLog)
        mFrameLog->FramePresented(loading);
}

void cFramePacer::EndFrame(bool paced)
{
    if (paced) {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mLastFrameEnd)
                .count();
        // In whole milliseconds: after 5 spent it sleeps 11, after 16 or more not at all.
        if (spent >= 0 && spent < kFrameMs)
            SleepMs(uint32_t(kFrameMs - spent));
    }
    // Taken after the sleep, and for unpaced frames too, so the sleep is not counted as the next
    // frame's time.
    mLastFrameEnd = std::chrono::steady_clock::now();
}
