// The message pump, the frame loop and the application clock of cWin32Data.

#include "basic/source/win32/app_interface.h"
#include "basic/source/win32/performance_counter.h"
#include "basic/source/win32/thread.h"
#include "basic/source/win32/win32_data.h"

// Restarts the clock at zero; null selects the system counter.
void cWin32Data::SetCounter(cPerformanceCounter* counter)
{
    mCounter = counter ? counter : &SystemPerformanceCounter();
    mCounterFrequency = mCounter->Frequency();
    // GetTime divides by the frequency, so zero or less is replaced by 1.
    if (mCounterFrequency <= 0)
        mCounterFrequency = 1;
    mLastCounter = mCounter->Read();
    mAccumulatedTicks = 0;
    mFrameTime = 0.0;
}

double cWin32Data::GetTime()
{
    const int64_t reading = mCounter->Read();
    // Ticks are summed as integers and divided only on return, so rounding does not build up. At
    // 1000 ticks a second, a start at 5000 and a reading of 5250 give 0.25 s.
    mAccumulatedTicks += reading - mLastCounter;
    mLastCounter = reading;
    return static_cast<double>(mAccumulatedTicks) / static_cast<double>(mCounterFrequency);
}

void cWin32Data::Dispatch(const platform::WindowEvent& message)
{
    // Our only window's procedure is this service.
    HandleMessage(message);
}

int32_t cWin32Data::Run(cAppInterface* app)
{
    mRunning = true;
    mActive = true;
    double carried = 0.0;
    mFrameTime = GetTime();
    int32_t lastCode = 0;

    while (!mStop) {
        platform::WindowEvent message;
        // One message is taken per pass, so a frame runs only once the queue is empty.
        if (mEvents && mEvents->Peek(nullptr)) {
            if (!mEvents->Take(&message))
                continue;
            // Stored before the quit test, so that Run returns the quit message's own code.
            lastCode = message.code;
            if (message.kind == platform::EventKind::kQuit)
                break;
            Dispatch(message);
        } else if (mActive) {
            const double t = GetTime();
            const double step = t - mFrameTime + carried;
            const float stepFloat = static_cast<float>(step);
            mFrameStep = stepFloat;
            // What the conversion lost goes into the next frame.
            carried = step - static_cast<double>(stepFloat);
            mFrameTime = t;
            // A stall of 2 s reaches Update as 0.5 while mFrameStep keeps 2.0; the other 1.5 s is
            // dropped, since carried holds only the rounding loss.
            if (!app->Update(stepFloat < 0.5f ? stepFloat : 0.5f))
                mStop = true;
            app->Render();
        } else {
            mFrameStep = 0.0f;
            if (mEvents)
                mEvents->Wait();
            app->Idle(0.0f);
            app->Render();
            // Time spent in the background never enters a step.
            mFrameTime = GetTime();
        }
    }

    StopAllThreads();
    return lastCode;
}
