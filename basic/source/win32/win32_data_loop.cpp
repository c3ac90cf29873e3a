// The message pump, the frame loop and the application clock of cWin32Data.

#include "basic/source/win32/app_interface.h"
#include "basic/source/win32/performance_counter.h"
#include "basic/source/win32/thread.h"
#include "basic/source/win32/win32_data.h"

void cWin32Data::SetCounter(cPerformanceCounter* counter)
{
    m_counter = counter ? counter : &SystemPerformanceCounter();
    m_counterFrequency = m_counter->Frequency();
    if (m_counterFrequency <= 0)
        m_counterFrequency = 1;
    m_lastCounter = m_counter->Read();
    m_accumulatedTicks = 0;
    m_frameTime = 0.0;
}

double cWin32Data::GetTime()
{
    const int64_t reading = m_counter->Read();
    m_accumulatedTicks += reading - m_lastCounter;
    m_lastCounter = reading;
    return static_cast<double>(m_accumulatedTicks) / static_cast<double>(m_counterFrequency);
}

void cWin32Data::Dispatch(const platform::WindowEvent& message)
{
    // Our only window's procedure is this service.
    HandleMessage(message);
}

int32_t cWin32Data::Run(cAppInterface* app)
{
    m_running = true;
    m_active = true;
    double carried = 0.0;
    m_frameTime = GetTime();
    int32_t lastCode = 0;

    while (!m_stop) {
        platform::WindowEvent message;
        if (m_events && m_events->Peek(nullptr)) {
            if (!m_events->Take(&message))
                continue;
            lastCode = message.code;
            if (message.kind == platform::EventKind::kQuit)
                break;
            Dispatch(message);
        } else if (m_active) {
            const double t = GetTime();
            const double step = t - m_frameTime + carried;
            const float stepFloat = static_cast<float>(step);
            m_frameStep = stepFloat;
            // What the conversion lost goes into the next frame.
            carried = step - static_cast<double>(stepFloat);
            m_frameTime = t;
            if (!app->Update(stepFloat < 0.5f ? stepFloat : 0.5f))
                m_stop = true;
            app->Render();
        } else {
            m_frameStep = 0.0f;
            if (m_events)
                m_events->Wait();
            app->Idle(0.0f);
            app->Render();
            // Time spent in the background never enters a step.
            m_frameTime = GetTime();
        }
    }

    StopAllThreads();
    return lastCode;
}
