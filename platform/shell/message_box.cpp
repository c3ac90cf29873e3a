#include "platform/shell/message_box.h"

#include <SDL.h>
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/termination.h"

namespace platform {

namespace {

std::mutex gLock;
MessageBoxHook gHook;   // guarded by gLock
bool gHeadless = false; // guarded by gLock

bool EnvSet(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

Uint32 SdlFlags(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::kWarning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::kError: return SDL_MESSAGEBOX_ERROR;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

// The processes whose parent is this one (SDL shows its X11 boxes from a
// child of its own).
std::vector<pid_t> ChildProcesses()
{
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == self)
            children.push_back(pid);
    }
    closedir(proc);
    return children;
}

// One box on a thread of its own, so that the caller can stop waiting.
struct BoxCall {
    std::mutex lock;
    std::condition_variable doneSignal;
    bool done = false;  // guarded by lock
    bool shown = false; // guarded by lock
};

// Shows the box; false when a termination signal came before it was
// answered: the box is then closed unanswered, which is its default.
bool ShowUnlessTerminated(MessageBoxIcon icon, const std::string& caption, const std::string& text, SDL_Window* parent,
                          bool* shown)
{
    // Once the program is asked to end, no box holds it up.
    *shown = false;
    if (TerminationCount() != 0)
        return false;
    const std::vector<pid_t> before = ChildProcesses();
    auto call = std::make_shared<BoxCall>();
    std::thread box([call, icon, caption, text, parent] {
        const bool ok = SDL_ShowSimpleMessageBox(SdlFlags(icon), caption.c_str(), text.c_str(), parent) == 0;
        std::lock_guard<std::mutex> guard(call->lock);
        call->shown = ok;
        call->done = true;
        call->doneSignal.notify_all();
    });
    std::unique_lock<std::mutex> wait(call->lock);
    while (!call->done && TerminationCount() == 0)
        call->doneSignal.wait_for(wait, std::chrono::milliseconds(50));
    if (call->done) {
        *shown = call->shown;
        wait.unlock();
        box.join();
        return true;
    }
    wait.unlock();
    for (pid_t child : ChildProcesses())
        if (std::find(before.begin(), before.end(), child) == before.end())
            kill(child, SIGKILL);
    wait.lock();
    call->doneSignal.wait_for(wait, std::chrono::seconds(2), [&] { return call->done; });
    const bool ended = call->done;
    wait.unlock();
    // A box drawn in this process cannot be closed from here; it goes with it.
    ended ? box.join() : box.detach();
    return false;
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> guard(gLock);
    gHook = std::move(hook);
}

void SetMessageBoxesHeadless(bool headless)
{
    std::lock_guard<std::mutex> guard(gLock);
    gHeadless = headless;
}

bool DisplayAvailable()
{
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        if (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "evdev"))
            return false;
    }
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

bool ShowMessageBox(MessageBoxIcon icon, const std::string& caption, const std::string& text, SDL_Window* parent)
{
    MessageBoxHook hook;
    bool headless;
    {
        std::lock_guard<std::mutex> guard(gLock);
        hook = gHook;
        headless = gHeadless;
    }
    std::string logged = text;
    if (!headless && DisplayAvailable()) {
        bool shown = false;
        if (!ShowUnlessTerminated(icon, caption, text, parent, &shown))
            logged += " (closed unanswered: the program was asked to end)";
        else if (shown)
            return true;
    }
    if (hook) {
        hook(icon, caption, logged);
    } else {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), logged.c_str());
    }
    return false;
}

} // namespace platform
