#pragma once
// The application service: the one window of the program, its activation
// listeners, the message pump, the frame loop and the application clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basic/source/critical_section.h"
#include "basic/source/functor.h"
#include "basic/source/singleton.h"
#include "basic/source/win32/startup_info.h"
#include "platform/bundle/platform_bundle.h"
#include "platform/cursor/cursor_system.h"
#include "platform/window/event_source.h"
#include "platform/window/geometry.h"
#include "platform/window/window.h"

class cAppInterface;
class cDataStream;
class cPerformanceCounter;

namespace platform {
class SingleInstance;
}

class cWin32Data : public cSingleton<cWin32Data> {
public:
    cWin32Data();
    ~cWin32Data() override;

    const char* GetName() const override { return "cWin32Data"; }

    // Takes the single-instance lock and creates the hidden window, titled
    // "Loading..." at 0,0 and 100 by 100. False when another copy runs or the
    // window cannot be made.
    bool CreateMainWindow(const cStartupInfo& startup, const std::string& className, bool singleInstance);
    // Whether a copy that asked for a single instance under this class name
    // runs now; lets a second copy end before it touches shared files.
    static bool IsAnotherCopyRunning(const std::string& className);
    // Takes the single-copy locks for the rest of the process: the one in
    // the private runtime folder under the class name, and one on a file in
    // the user data folder dataFolder (so copies with different runtime
    // folders still never share one user folder). False when another copy
    // holds either; a lock that cannot be had is logged and run without.
    // CreateMainWindow keeps the runtime lock taken here.
    static bool TakeSingleCopyLocks(const std::string& className, const std::string& dataFolder);
    // The backends the program runs on, real or headless; installed by the
    // program entry before the window is made.
    void SetPlatform(std::unique_ptr<platform::PlatformBundle> bundle);
    // The installed bundle, or the platform's default when none was (a
    // service built alone in a test). Does not create the service.
    static platform::PlatformBundle& Platform();
    // Uses a window and event queue made elsewhere (a headless pair in tests).
    void AttachWindow(std::unique_ptr<platform::Window> window, std::unique_ptr<platform::EventSource> events);
    // Puts a filter in front of the event queue: it gets the queue and
    // returns what the loop pumps from now on.
    using EventFilter = std::function<std::unique_ptr<platform::EventSource>(std::unique_ptr<platform::EventSource>)>;
    void FilterEvents(const EventFilter& filter);

    // Places and shows the window: full screen, or framed with its client
    // area centred on the screen. Always true: nothing here can fail, so no
    // caller needs to test the result.
    bool SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen);
    // Centres the window in the work area, shrinking it to 0.9 of the work
    // area when it does not fit; true when it had to shrink.
    bool FitToWorkArea();

    void SetTitleWide(const std::u16string& title);
    void SetTitle(const std::string& utf8);

    // System cursors from cursor-file data (.cur, .ico, .ani), by id; 0 when
    // the data is no cursor this can read. The stream is read whole from its
    // start, in memory: no file is written on the way.
    platform::CursorId LoadAnimatedCursor(cDataStream& stream);
    platform::CursorId LoadCursorFile(const std::string& path);
    // The program file holds no cursor resources on this platform: 0 and a
    // log entry.
    platform::CursorId LoadCursorResource(uint16_t id);
    // False for an unknown id and for the arrow; a destroyed current cursor
    // gives way to the arrow.
    bool DestroyCursor(platform::CursorId cursor);
    // The cursor shown over the window, 0 for none; it starts as the arrow.
    // An unknown id changes nothing.
    void SetCurrentCursor(platform::CursorId cursor);
    platform::CursorId GetCurrentCursor() const;
    platform::CursorId GetArrowCursor();
    // Moves an animated current cursor on to its step for the application
    // clock; called once a frame.
    void AnimateCursor();
    platform::CursorSystem* GetCursors() const { return mCursors.get(); }
    // Uses cursors made elsewhere (a headless set in tests); the arrow is
    // shown.
    void AttachCursors(std::unique_ptr<platform::CursorSystem> cursors);

    // Activation listeners are void(bool) functors, invoked with the new
    // active state; equal ones (same target and function) are listed once.
    void AddListener(const cFunctorRef& listener);
    void RemoveListener(const cFunctorRef& listener);
    // A void(bool) functor invoked with the stop flag on the system close
    // command in place of the default course (destroy, stop, quit).
    void SetCloseHandler(const cFunctorRef& handler);

    bool Stop();
    bool RequestClose();

    // The window procedure: forwards to the service, creating it when needed.
    static intptr_t WindowProc(const platform::WindowEvent& message);
    intptr_t HandleMessage(const platform::WindowEvent& message);

    // Seconds since the service was made.
    double GetTime();
    // The message pump and frame loop; returns the code of the last message
    // taken (the quit code), 0 when none was taken.
    int32_t Run(cAppInterface* app);

    // Replaces the tick source and restarts the clock at 0 (tests).
    void SetCounter(cPerformanceCounter* counter);

    // The start record's details, as CreateMainWindow kept them. The module
    // instance and the show command are only kept on this platform; a parent
    // window is kept, but the window is always made top-level.
    void* GetModuleInstance() const { return mInstance; }
    int32_t GetShowCommand() const { return mShowCommand; }
    void* GetParentWindow() const { return mParentWindow; }
    const std::string& GetCommandLine() const { return mCommandLine; }
    const std::string& GetLanguage() const { return mLanguage; }
    void SetLanguage(const std::string& language) { mLanguage = language; }
    platform::Window* GetWindow() const { return mWindow.get(); }
    platform::EventSource* GetEvents() const { return mEvents.get(); }
    // The window the input service binds to: the window itself here.
    platform::Window* GetTopLevelWindow() const { return mWindow.get(); }
    bool IsActive() const { return mActive; }
    bool IsRunning() const { return mRunning; }
    bool IsStopped() const { return mStop; }
    bool IsFullScreen() const { return mFullScreen; }
    const platform::Rect& GetWindowRect() const { return mWindowRect; }
    float GetFrameStep() const { return mFrameStep; }
    // The next frame's step starts now: time spent in a long call (a modal
    // question, a load) does not count.
    void ResetFrameTime() { mFrameTime = GetTime(); }
    int32_t GetScreenWidth() const { return mScreenWidth; }
    int32_t GetScreenHeight() const { return mScreenHeight; }

private:
    // Keeps the start-up details and takes the single-instance lock.
    bool BeginStartup(const cStartupInfo& startup, const std::string& className, bool singleInstance);
    void SetActive(bool active);
    uint64_t CursorClockMs();
    void Dispatch(const platform::WindowEvent& message);

    cCriticalSection mListenerLock;
    void* mInstance = nullptr;
    int32_t mShowCommand = 0;
    std::string mCommandLine;
    void* mParentWindow = nullptr;
    std::string mLanguage;
    std::vector<cFunctorRef> mListeners; // guarded by mListenerLock
    cFunctorRef mCloseHandler;
    int32_t mScreenWidth = 0;
    int32_t mScreenHeight = 0;
    bool mStop = false;
    bool mRunning = false;
    bool mActive = false;
    bool mFullScreen = false;
    platform::Rect mWindowRect;
    std::unique_ptr<platform::Window> mWindow;
    std::unique_ptr<platform::EventSource> mEvents;
    std::unique_ptr<platform::PlatformBundle> mPlatform;     // null: the platform's default
    std::unique_ptr<platform::SingleInstance> mInstanceLock; // held for the life of the service
    std::unique_ptr<platform::CursorSystem> mCursors;        // never null

    // Clock.
    cPerformanceCounter* mCounter;
    float mFrameStep = 0.0f;
    double mFrameTime = 0.0;
    int64_t mCounterFrequency = 1;
    int64_t mLastCounter = 0;
    int64_t mAccumulatedTicks = 0;
};

// Destroys a cursor of the application service; false when the service is
// gone or the id is unknown.
bool DestroyCursorHandle(platform::CursorId cursor);
