#include "basic/source/win32/win32_data.h"

#include "basic/source/win32/crash_reporter.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/performance_counter.h"
#include "basic/source/win32/text_helpers.h"
#include "platform/input/key_codes.h"
#include "platform/shell/single_instance.h"

namespace {

constexpr uint8_t kKeyF4 = platform::key::kF1 + 3;  // F1 to F10 are consecutive

// The lock file that keeps a second copy from starting.
std::string InstanceLockName(const std::string& className)
{
    return className + "_applicationId";
}

} // namespace

cWin32Data::cWin32Data() : m_counter(&SystemPerformanceCounter())
{
    m_counterFrequency = m_counter->Frequency();
    if (m_counterFrequency <= 0)
        m_counterFrequency = 1;
    m_lastCounter = m_counter->Read();
    // The program entry has placed the log by now: crash reports go beside it.
    RefreshCrashReportFolder();
    AttachCursors(std::make_unique<platform::HeadlessCursorSystem>());
}

cWin32Data::~cWin32Data()
{
    m_closeHandler.Release();
    cScopedLock lock(&m_listenerLock);
    m_listeners.clear();
}

bool cWin32Data::IsAnotherCopyRunning(const std::string& className)
{
    platform::SingleInstance probe;
    return probe.Acquire(InstanceLockName(className)) == platform::InstanceLock::kHeldElsewhere;
}

bool cWin32Data::BeginStartup(const cStartupInfo& startup, const std::string& className, bool singleInstance)
{
    m_instance = startup.instance;
    m_showCommand = startup.showCommand;
    m_commandLine = startup.commandLine;
    m_parentWindow = startup.parentWindow;

    if (singleInstance) {
        auto lock = std::make_unique<platform::SingleInstance>();
        const platform::InstanceLock state = lock->Acquire(InstanceLockName(className));
        if (state == platform::InstanceLock::kHeldElsewhere)
            return false;
        if (state == platform::InstanceLock::kUnavailable)
            CF_LOG_INFO("single-instance lock unavailable, running without it: %s\n", lock->Error().c_str());
        m_instanceLock = std::move(lock);
    }
    return true;
}

void cWin32Data::SetPlatform(std::unique_ptr<platform::PlatformBundle> bundle)
{
    mPlatform = std::move(bundle);
}

platform::PlatformBundle& cWin32Data::Platform()
{
    if (IsCreated() && GetInstance()->mPlatform)
        return *GetInstance()->mPlatform;
    return platform::DefaultPlatform();
}

bool cWin32Data::CreateMainWindow(const cStartupInfo& startup, const std::string& className, bool singleInstance)
{
    if (!BeginStartup(startup, className, singleInstance))
        return false;

    // A framed top-level window; embedding in a parent window is not
    // offered on this platform, so the parent is only kept.
    platform::PlatformBundle& bundle = Platform();
    const platform::WindowDesc desc;
    std::string error;
    std::unique_ptr<platform::Window> window = bundle.CreateWindow(desc, &error);
    std::unique_ptr<platform::EventSource> events;
    if (window)
        events = bundle.CreateEventSource(&error);
    if (!window || !events) {
        CF_LOG_INFO("Win32Error( 0x%x) %s %s\n", 0u, error.c_str(), "Create window failed");
        return false;
    }
    const bool headless = bundle.IsHeadless();
    AttachWindow(std::move(window), std::move(events));
    if (headless)
        return true;
    m_window->Hide();
    if (std::unique_ptr<platform::CursorSystem> cursors = bundle.CreateCursors(&error))
        AttachCursors(std::move(cursors));
    else
        CF_LOG_INFO("system cursors unavailable: %s\n", error.c_str());
    return true;
}

void cWin32Data::AttachWindow(std::unique_ptr<platform::Window> window, std::unique_ptr<platform::EventSource> events)
{
    m_window = std::move(window);
    m_events = std::move(events);
    const platform::Rect desktop = m_window ? m_window->DesktopSize() : platform::Rect{};
    m_screenWidth = desktop.Width();
    m_screenHeight = desktop.Height();
}

void cWin32Data::FilterEvents(const EventFilter& filter)
{
    m_events = filter(std::move(m_events));
}

bool cWin32Data::SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen)
{
    m_fullScreen = fullScreen;
    m_windowRect = platform::Rect::FromSize(x, y, width, height);
    if (!m_window)
        return true;

    if (fullScreen) {
        // The graphics device sets the display mode and the size.
        m_window->SetStyle(platform::WindowStyle::kPopup);
        m_window->SetTopmost(true);
    } else {
        if (m_window->IsFullScreen())
            m_window->SetFullScreen(false, nullptr);
        m_window->SetStyle(platform::WindowStyle::kFramed);
        const int32_t left = (m_screenWidth - width) / 2;
        const int32_t top = (m_screenHeight - height) / 2;
        const platform::Rect outer =
            platform::GrowToOuter(platform::Rect::FromSize(left, top, width, height), m_window->Borders());
        m_window->SetTopmost(false);
        m_window->PlaceOuter(platform::Rect::FromSize(left, top, outer.Width(), outer.Height()));
    }
    m_window->Show();
    return true;
}

bool cWin32Data::FitToWorkArea()
{
    if (!m_window)
        return false;
    platform::Rect outer = platform::GrowToOuter(m_windowRect, m_window->Borders());
    const platform::Rect work = m_window->WorkArea();
    bool shrunk = false;
    if (outer.Width() > work.Width() || outer.Height() > work.Height()) {
        // The products with the single-precision 0.9 are taken in double, so
        // that 1280 x 0.9f gives 1151 and not the float-rounded 1152.
        const double scale = static_cast<double>(0.9f);
        const double aspect = static_cast<double>(static_cast<float>(m_windowRect.Width()) /
                                                  static_cast<float>(m_windowRect.Height()));
        int32_t newWidth = static_cast<int32_t>(work.Width() * scale);
        int32_t newHeight = static_cast<int32_t>(newWidth / aspect);
        if (newHeight > work.Height()) {
            newHeight = static_cast<int32_t>(work.Height() * scale);
            newWidth = static_cast<int32_t>(aspect * newHeight);
        }
        outer = platform::Rect{0, 0, newWidth, newHeight};
        shrunk = true;
    }
    // Centred within the work area, which need not start at the desktop origin.
    const int32_t x = work.left + (work.Width() - outer.Width()) / 2;
    const int32_t y = work.top + (work.Height() - outer.Height()) / 2;
    m_window->SetTopmost(false);
    m_window->PlaceOuter(platform::Rect::FromSize(x, y, outer.Width(), outer.Height()));
    m_window->Show();
    return shrunk;
}

void cWin32Data::SetTitleWide(const std::u16string& title)
{
    if (m_window)
        m_window->SetTitleWide(title);
}

void cWin32Data::SetTitle(const std::string& utf8)
{
    SetTitleWide(Utf8ToWide(utf8));
}

void cWin32Data::AddListener(const cFunctorRef& listener)
{
    cScopedLock lock(&m_listenerLock);
    if (FindEqualFunctor(m_listeners, listener) < 0)
        m_listeners.push_back(listener);
}

void cWin32Data::RemoveListener(const cFunctorRef& listener)
{
    cScopedLock lock(&m_listenerLock);
    const ptrdiff_t at = FindEqualFunctor(m_listeners, listener);
    if (at >= 0)
        m_listeners.erase(m_listeners.begin() + at);
}

void cWin32Data::SetCloseHandler(const cFunctorRef& handler)
{
    m_closeHandler = handler;
}

bool cWin32Data::Stop()
{
    m_stop = true;
    return true;
}

bool cWin32Data::RequestClose()
{
    if (m_closeHandler.Get())
        m_closeHandler->Invoke<void(bool)>(true);
    else
        m_stop = true;
    return true;
}

void cWin32Data::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!m_running)
        return;
    cScopedLock lock(&m_listenerLock);
    for (const cFunctorRef& listener : m_listeners) {
        if (listener.Get())
            listener->Invoke<void(bool)>(active);
    }
}

intptr_t cWin32Data::WindowProc(const platform::WindowEvent& message)
{
    return GetInstance()->HandleMessage(message);
}

intptr_t cWin32Data::HandleMessage(const platform::WindowEvent& message)
{
    using platform::EventKind;
    switch (message.kind) {
    case EventKind::kDestroyed:
        m_stop = true;
        if (m_events)
            m_events->PostQuit(0);
        return 0;
    case EventKind::kPaint:
        // All drawing is done by the frame loop.
        return 0;
    case EventKind::kActivate:
        SetActive(message.code == 1);
        return 0;
    case EventKind::kKeyDown:
        if (message.systemKey) {
            // F10 and Alt alone would open the system menu.
            const uint8_t key = message.keyCode;
            if (key == platform::key::kF10 || key == platform::key::kLeftAlt || key == platform::key::kRightAlt)
                return 0;
            // Alt+F4 is the system close command, as the system's default
            // handling of the key makes it.
            if (key == kKeyF4 && !message.repeat)
                return HandleMessage(platform::WindowEvent::Of(EventKind::kCloseRequest));
        }
        break;
    case EventKind::kCloseRequest:
        if (m_closeHandler.Get()) {
            m_closeHandler->Invoke<void(bool)>(m_stop);
            return 0;
        }
        break;
    default:
        break;
    }
    if (m_window && m_events)
        return platform::DefaultHandleEvent(message, *m_window, *m_events) ? 1 : 0;
    return 0;
}
