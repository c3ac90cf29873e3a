/*
 * Guards against a second copy of the program, opens and places the one window, and turns its
 * events into a stop flag, close-handler calls and activation notices. The single-copy locks can
 * be taken before the service exists: they wait in a process-wide holder, from which start-up
 * moves the runtime lock into the service. Window creation goes through the installed platform
 * bundle, so that has to be set first. Attaching the window records the desktop size that SetMode
 * centres on, and SetMode records the rectangle that FitToWorkArea measures.
 */
#include "basic/source/win32/win32_data.h"

#include "basic/source/win32/crash_reporter.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/performance_counter.h"
#include "basic/source/win32/text_helpers.h"
#include "platform/input/key_codes.h"
#include "platform/os/path.h"
#include "platform/shell/single_instance.h"

#include <vector>

namespace {

constexpr uint8_t kKeyF4 = platform::key::kF1 + 3; // F1 to F10 are consecutive

// The lock file that keeps a second copy from starting.
std::string InstanceLockName(const std::string& className)
{
    return className + "_applicationId";
}

// Taken by the program entry before the log opens, held to the end.
struct cEarlyLocks {
    // Moved into the service by BeginStartup when a single instance is asked for; the data lock
    // stays here until the process ends.
    std::unique_ptr<platform::SingleInstance> runtime;
    std::unique_ptr<platform::SingleInstance> data;
    std::vector<std::string> notes; // for the log, once it is open
};

cEarlyLocks& EarlyLocks()
{
    // Built on first use, so the static lock functions work before any service object exists.
    static cEarlyLocks gLocks;
    return gLocks;
}

} // namespace

cWin32Data::cWin32Data() : mCounter(&SystemPerformanceCounter())
{
    mCounterFrequency = mCounter->Frequency();
    // Keeps the stored frequency positive, so it can serve as a divisor.
    if (mCounterFrequency <= 0)
        mCounterFrequency = 1;
    mLastCounter = mCounter->Read();
    // The program entry has placed the log by now: crash reports go beside it.
    RefreshCrashReportFolder();
    // Gives mCursors a value from the start; CreateMainWindow replaces this set only when system
    // cursors can be made.
    AttachCursors(std::make_unique<platform::HeadlessCursorSystem>());
}

cWin32Data::~cWin32Data()
{
    mCloseHandler.Release();
    cScopedLock lock(&mListenerLock);
    mListeners.clear();
}

bool cWin32Data::IsAnotherCopyRunning(const std::string& className)
{
    // A slot can hold a lock object that was unavailable, so a filled slot alone does not prove
    // ownership; hence the IsHeld test.
    if (EarlyLocks().runtime && EarlyLocks().runtime->IsHeld())
        return false; // this copy holds it
    platform::SingleInstance probe;
    // Only a lock held elsewhere counts as another copy. An unavailable lock gives false, so the
    // program may still start.
    return probe.Acquire(InstanceLockName(className)) == platform::InstanceLock::kHeldElsewhere;
}

bool cWin32Data::TakeSingleCopyLocks(const std::string& className, const std::string& dataFolder)
{
    cEarlyLocks& held = EarlyLocks();
    // False when another copy holds it; a lock that cannot be had is noted.
    const auto take = [&](std::unique_ptr<platform::SingleInstance>& slot, const char* what, auto acquire) {
        // A slot filled by an earlier call counts as taken, which makes a repeated call harmless.
        if (slot)
            return true;
        auto lock = std::make_unique<platform::SingleInstance>();
        const platform::InstanceLock state = acquire(*lock);
        if (state == platform::InstanceLock::kHeldElsewhere)
            return false;
        if (state == platform::InstanceLock::kUnavailable)
            held.notes.push_back(std::string(what) + " unavailable, running without it: " + lock->Error());
        // An unavailable lock is stored too and reported as success; only a lock held elsewhere
        // stops the start.
        slot = std::move(lock);
        return true;
    };
    if (!take(held.runtime, "single-instance lock",
              [&](platform::SingleInstance& lock) { return lock.Acquire(InstanceLockName(className)); }))
        return false;
    return take(held.data, "user folder lock", [&](platform::SingleInstance& lock) {
        // The folder must exist before a lock file can be placed in it, and on a first run it may
        // not.
        CreateFolderTree(dataFolder);
        std::string folder = platform::NativePath(dataFolder);
        // Drops trailing slashes but keeps a lone root: "/home/a//" becomes "/home/a", while "/"
        // stays as it is.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return lock.AcquireIn(folder, "instance.lock");
    });
}

bool cWin32Data::BeginStartup(const cStartupInfo& startup, const std::string& className, bool singleInstance)
{
    mInstance = startup.instance;
    mShowCommand = startup.showCommand;
    mCommandLine = startup.commandLine;
    mParentWindow = startup.parentWindow;

    // Said now that the log is open.
    for (const std::string& note : EarlyLocks().notes)
        CF_LOG_INFO("%s\n", note.c_str());
    EarlyLocks().notes.clear();
    // Adopting the early lock avoids acquiring the same name twice in one process. It then lives
    // as long as the service instead of the process.
    if (singleInstance && EarlyLocks().runtime) {
        mInstanceLock = std::move(EarlyLocks().runtime);
    } else if (singleInstance) {
        // Reached when no early lock was taken. Unavailability is logged directly, since the log
        // is open by now.
        auto lock = std::make_unique<platform::SingleInstance>();
        const platform::InstanceLock state = lock->Acquire(InstanceLockName(className));
        if (state == platform::InstanceLock::kHeldElsewhere)
            return false;
        if (state == platform::InstanceLock::kUnavailable)
            CF_LOG_INFO("single-instance lock unavailable, running without it: %s\n", lock->Error().c_str());
        mInstanceLock = std::move(lock);
    }
    return true;
}

void cWin32Data::SetPlatform(std::unique_ptr<platform::PlatformBundle> bundle)
{
    mPlatform = std::move(bundle);
}

platform::PlatformBundle& cWin32Data::Platform()
{
    // IsCreated is tested first because GetInstance would create the service.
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
    // This object's own bundle first: a service made apart from the global one
    // (a test's) opens its window on what it was given.
    platform::PlatformBundle& bundle = mPlatform ? *mPlatform : Platform();
    const platform::WindowDesc desc;
    std::string error;
    std::unique_ptr<platform::Window> window = bundle.CreateWindow(desc, &error);
    std::unique_ptr<platform::EventSource> events;
    if (window)
        events = bundle.CreateEventSource(&error);
    // Both parts are needed. If only the event source failed, the local window is destroyed on
    // return and the members stay untouched.
    if (!window || !events) {
        CF_LOG_INFO("Win32Error( 0x%x) %s %s\n", 0u, error.c_str(), "Create window failed");
        return false;
    }
    const bool headless = bundle.IsHeadless();
    AttachWindow(std::move(window), std::move(events));
    // A headless run keeps the headless cursors from the constructor.
    if (headless)
        return true;
    mWindow->Hide();
    // Missing system cursors are not fatal: the set attached earlier stays in use.
    if (std::unique_ptr<platform::CursorSystem> cursors = bundle.CreateCursors(&error))
        AttachCursors(std::move(cursors));
    else
        CF_LOG_INFO("system cursors unavailable: %s\n", error.c_str());
    return true;
}

void cWin32Data::AttachWindow(std::unique_ptr<platform::Window> window, std::unique_ptr<platform::EventSource> events)
{
    mWindow = std::move(window);
    mEvents = std::move(events);
    // Read once at attaching; SetMode centres on this size and does not ask the window again.
    const platform::Rect desktop = mWindow ? mWindow->DesktopSize() : platform::Rect{};
    mScreenWidth = desktop.Width();
    mScreenHeight = desktop.Height();
}

void cWin32Data::FilterEvents(const EventFilter& filter)
{
    // The filter owns the old queue during the call, and its result replaces it, so a filter that
    // wraps the queue must keep it alive.
    mEvents = filter(std::move(mEvents));
}

bool cWin32Data::SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen)
{
    // The mode and rectangle are recorded even without a window, so the getters answer in a
    // windowless service.
    mFullScreen = fullScreen;
    mWindowRect = platform::Rect::FromSize(x, y, width, height);
    if (!mWindow)
        return true;

    if (fullScreen) {
        // The graphics device sets the display mode and the size.
        mWindow->SetStyle(platform::WindowStyle::kPopup);
        mWindow->SetTopmost(true);
    } else {
        if (mWindow->IsFullScreen())
            mWindow->SetFullScreen(false, nullptr);
        mWindow->SetStyle(platform::WindowStyle::kFramed);
        // The requested x and y are not used for a framed window. A 1280 by 720 window on a 1920
        // by 1080 screen gets 320, 180; one wider than the screen gets a negative left.
        const int32_t left = (mScreenWidth - width) / 2;
        const int32_t top = (mScreenHeight - height) / 2;
        const platform::Rect outer =
            platform::GrowToOuter(platform::Rect::FromSize(left, top, width, height), mWindow->Borders());
        mWindow->SetTopmost(false);
        mWindow->PlaceOuter(platform::Rect::FromSize(left, top, outer.Width(), outer.Height()));
    }
    mWindow->Show();
    return true;
}

bool cWin32Data::FitToWorkArea()
{
    if (!mWindow)
        return false;
    // Needs the rectangle SetMode stored. The comparison uses the size with borders, so a client
    // area that just fits may still be shrunk.
    platform::Rect outer = platform::GrowToOuter(mWindowRect, mWindow->Borders());
    const platform::Rect work = mWindow->WorkArea();
    bool shrunk = false;
    if (outer.Width() > work.Width() || outer.Height() > work.Height()) {
        // The products with the single-precision 0.9 are taken in double, so
        // that 1280 x 0.9f gives 1151 and not the float-rounded 1152.
        const double scale = static_cast<double>(0.9f);
        const double aspect =
            static_cast<double>(static_cast<float>(mWindowRect.Width()) / static_cast<float>(mWindowRect.Height()));
        // Width leads and height follows from the client aspect. For a 1280 by 1024 window in a
        // 1280 by 984 work area, width becomes 1151 and height 1151 / 1.25, cut to 920, which
        // fits.
        int32_t newWidth = static_cast<int32_t>(work.Width() * scale);
        int32_t newHeight = static_cast<int32_t>(newWidth / aspect);
        // Height leads when the first try is too tall. A 1600 by 1200 window in a 1920 by 1040
        // area first gives 1727 by 1295; height then becomes 935 and width 1246.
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
    mWindow->SetTopmost(false);
    mWindow->PlaceOuter(platform::Rect::FromSize(x, y, outer.Width(), outer.Height()));
    mWindow->Show();
    return shrunk;
}

void cWin32Data::SetTitleWide(const std::u16string& title)
{
    if (mWindow)
        mWindow->SetTitleWide(title);
}

void cWin32Data::SetTitle(const std::string& utf8)
{
    SetTitleWide(Utf8ToWide(utf8));
}

void cWin32Data::AddListener(const cFunctorRef& listener)
{
    cScopedLock lock(&mListenerLock);
    if (FindEqualFunctor(mListeners, listener) < 0)
        mListeners.push_back(listener);
}

void cWin32Data::RemoveListener(const cFunctorRef& listener)
{
    cScopedLock lock(&mListenerLock);
    const ptrdiff_t at = FindEqualFunctor(mListeners, listener);
    // A listener that is not in the list is ignored.
    if (at >= 0)
        mListeners.erase(mListeners.begin() + at);
}

void cWin32Data::SetCloseHandler(const cFunctorRef& handler)
{
    mCloseHandler = handler;
}

bool cWin32Data::Stop()
{
    mStop = true;
    return true;
}

bool cWin32Data::RequestClose()
{
    // The handler receives true here, whereas a close request from the window passes it the
    // current stop flag. With no handler the flag is simply raised.
    if (mCloseHandler.Get())
        mCloseHandler->Invoke<void(bool)>(true);
    else
        mStop = true;
    return true;
}

void cWin32Data::SetActive(bool active)
{
    if (active == mActive)
        return;
    mActive = active;
    // The new state is kept even before the loop runs, but listeners are not told of it, then or
    // later; they can ask IsActive.
    if (!mRunning)
        return;
    // Held through all the calls, so another thread cannot change the list meanwhile. A listener
    // must not add or remove listeners itself, as the loop walks the live vector.
    cScopedLock lock(&mListenerLock);
    for (const cFunctorRef& listener : mListeners) {
        if (listener.Get())
            listener->Invoke<void(bool)>(active);
    }
}

intptr_t cWin32Data::WindowProc(const platform::WindowEvent& message)
{
    return GetInstance()->HandleMessage(message);
}

// Cases that return have dealt with the event; those that break go on to the platform's default
// handling, whose result becomes 1 or 0.
intptr_t cWin32Data::HandleMessage(const platform::WindowEvent& message)
{
    using platform::EventKind;
    switch (message.kind) {
    case EventKind::kDestroyed:
        // Raises the flag and also posts quit code 0, when there is a queue to post to.
        mStop = true;
        if (mEvents)
            mEvents->PostQuit(0);
        return 0;
    case EventKind::kPaint:
        // All drawing is done by the frame loop.
        return 0;
    // Code 1 means activated; any other code counts as deactivated.
    case EventKind::kActivate: SetActive(message.code == 1); return 0;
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
        if (mCloseHandler.Get()) {
            // Returning here skips the default course, so the window stays until the handler acts.
            // The argument is false unless a stop was already requested.
            mCloseHandler->Invoke<void(bool)>(mStop);
            return 0;
        }
        break;
    default: break;
    }
    // Default handling needs both objects; without either, the event is dropped with 0.
    if (mWindow && mEvents)
        return platform::DefaultHandleEvent(message, *mWindow, *mEvents) ? 1 : 0;
    return 0;
}
