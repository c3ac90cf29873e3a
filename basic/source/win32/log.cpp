/*
 * Formats log entries and appends them to a text file, the debugger output and an optional sink. A
 * caller sets kind and place with SetLogContext and then calls LogPrintf on the same thread; that
 * context is per thread, while path, folder, sink and switches are shared under one lock. The file
 * is opened anew for each entry, so its path may change between two of them. A fatal entry is
 * written first and then ends the process. Separate helpers serve add_log.txt, the debugger, the
 * window title and message boxes.
 */
#include "basic/source/win32/log.h"

#include "basic/source/win32/thread.h"
#include "basic/source/win32/win32_data.h"
#include "basic/source/win32/win32_file.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "platform/os/system.h"
#include "platform/shell/message_box.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct LogState {
    // Recursive because the sink runs while WriteEntry holds the lock, and a sink that logs or
    // calls a setter here would otherwise block its own thread.
    std::recursive_mutex lock; // guards everything below
    std::string folder;
    std::string path = "log.txt";
    // True when InitLog could not open the log in the current folder. It also decides whether
    // MoveLogFolder moves the file.
    bool redirected = false;
    cFunctorRef sink;
    bool mirror = true; // entries also go to the debugger output
    UserDataRootSource rootSource = nullptr;
};

// Never destroyed: services and other exit-time destructors may still log.
LogState& GetLogState()
{
    static LogState* const state = new LogState;
    return *state;
}

struct LogContext {
    int kind = kLogRaw;
    // Kept as a pointer and not copied, so the text must live until the thread's next
    // SetLogContext, as a __FILE__ literal does.
    const char* file = "";
    int line = 0;
};
thread_local LogContext gContext;

// Atomic, so that of several threads ending fatally at once just one runs the exit sequence.
std::atomic<bool> gExiting{false};

// printf into a text, bounded; longer results are formatted again into a
// buffer of the exact size instead of being cut.
std::string FormatV(const char* format, va_list args)
{
    char buffer[1000];
    // vsnprintf uses up the list it is given, so the first pass works on a copy and args stays
    // fresh for a second one.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // A text of 999 bytes still fits with its closing zero; at 1000 it has been cut and is
    // formatted again.
    if (size_t(n) < sizeof buffer)
        return std::string(buffer, size_t(n));
    // One byte more than the text, for the zero that vsnprintf writes; the resize below takes it
    // off again.
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(size_t(n));
    return out;
}

std::string DefaultUserDataRoot()
{
    std::string root = platform::GetUserAppDataFolder();
    return root.empty() ? platform::GetCurrentFolder() : root;
}

std::string WithBackslash(std::string folder)
{
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/'))
        folder.push_back('\\');
    return folder;
}

// The caller must hold the lock. The file is emptied in place, and removed when it still has a
// size afterwards.
void ClearLogFileLocked(LogState& s)
{
    cWin32File file;
    file.Open(s.path.c_str(), platform::kCreateOpenAlways, platform::kAccessRead | platform::kAccessWrite,
              platform::kShareRead);
    file.SetSize(0);
    uint64_t size = file.GetSize();
    file.Close();
    if (size != 0)
        platform::RemoveFile(s.path);
}

// Takes two texts because the debugger's may differ from the one for file and sink. The lock is
// held to the end, so entries of several threads keep one order in all outputs, and a slow sink
// holds up the other threads. When the file cannot be opened the entry still reaches the other
// two.
void WriteEntry(const std::string& text, const std::string& debugText)
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    cWin32File file;
    if (file.Open(s.path.c_str(), platform::kCreateOpenAlways, platform::kAccessRead | platform::kAccessWrite,
                  platform::kShareRead)) {
        // Origin 2 is the end of the file. Opening keeps the existing text, so without the seek
        // each entry would overwrite the start.
        file.Seek(0, 2);
        file.Write(text.data(), uint32_t(text.size()));
        file.Close();
    }
    if (s.mirror)
        platform::DebugOutput(debugText.c_str());
    // Fatal entries stay out of the sink, so its code does not run just before the process ends.
    if (s.sink && gContext.kind != kLogFatal)
        s.sink->Invoke<void(const std::string&)>(text);
}

[[noreturn]] void EndProcessAfterFatal()
{
    // A fatal entry raised while already ending (from an exit-time
    // destructor, say) must not run the exit sequence a second time.
    if (gExiting.exchange(true))
        std::_Exit(kFatalExitCode);
    // Threads are stopped first because std::exit destroys static objects they could still be
    // using.
    StopAllThreads();
    std::exit(kFatalExitCode);
}

} // namespace

void SetUserDataRootSource(UserDataRootSource source)
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.rootSource = source;
}

// Picks the place of the log: the current folder when the file can be opened for writing there,
// else the user-data root. It then empties the file, so entries of an earlier run do not remain.
void InitLog()
{
    LogState& s = GetLogState();
    {
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        s.redirected = false;
        s.folder = WithBackslash(platform::GetCurrentFolder());
        s.path = s.folder + "log.txt";
        cWin32File probe;
        if (!probe.Open(s.path.c_str(), platform::kCreateOpenAlways, platform::kAccessRead | platform::kAccessWrite,
                        platform::kShareRead)) {
            s.redirected = true;
            // A source counts here only if SetUserDataRootSource was called before InitLog; it is
            // called with the lock held.
            s.folder = WithBackslash(s.rootSource ? s.rootSource() : DefaultUserDataRoot());
            s.path = s.folder + "log.txt";
        }
        // Closed before ClearLogFileLocked opens the same file, since kShareRead lets no second
        // handle write to it.
        probe.Close();
        // Said as the system spells it: a user may open or paste it.
        platform::DebugOutput((platform::NativePath(s.path) + "\n").c_str());
        ClearLogFileLocked(s);
    }
}

void SetLogContext(int kind, const char* file, int line)
{
    gContext.kind = kind;
    gContext.file = file ? file : "";
    gContext.line = line;
}

void LogPrintf(const char* format, ...)
{
    if (!format)
        return;
    const LogContext context = gContext;
    std::string entry;
    if (context.kind != kLogRaw) {
        char prefix[64];
        std::snprintf(prefix, sizeof prefix, "(%i):", context.line);
        entry = std::string(context.file) + prefix;
        if (context.kind == kLogError)
            entry += "Error!";
        else if (context.kind == kLogFatal)
            entry += "Fatal Error!";
    }
    va_list args;
    va_start(args, format);
    entry += FormatV(format, args);
    va_end(args);
    if (context.kind != kLogRaw)
        entry += "\n";

    switch (context.kind) {
    case kLogRaw: WriteEntry(entry, entry); break;
    // File and sink get a further " \n" behind the entry's own line break; the debugger gets the
    // entry without it.
    case kLogInfo: WriteEntry(entry + " \n", entry); break;
    case kLogError:
        entry.insert(0, "Error: \n");
        WriteEntry(entry, entry);
        break;
    // Any kind other than raw, info and error ends up here and ends the process, not just
    // kLogFatal.
    default:
        entry.insert(0, "Fatal error: \n");
        WriteEntry(entry, entry);
        EndProcessAfterFatal();
    }
}

// Code 0 means success and logs nothing. Other codes are logged as information, and the thread's
// context keeps that kind and place afterwards.
void LogWin32Error(int code, const char* text, const char* file, int line)
{
    if (code == 0)
        return;
    char buffer[256];
    const char* message = platform::ErrorText(code, buffer, sizeof buffer);
    SetLogContext(kLogInfo, file, line);
    LogPrintf("Win32Error( 0x%x) %s %s\n", unsigned(code), message ? message : "", text ? text : "");
}

void ClearLogFile()
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    ClearLogFileLocked(s);
}

bool ResetLog()
{
    ClearLogFile();
    return true;
}

bool IsLogRedirected()
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    return s.redirected;
}

void SetLogRedirected(bool redirected)
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.redirected = redirected;
}

// Notes the folder in either case, but moves and empties the file only when the log is redirected.
// The folder needs its trailing separator, as the file name is appended directly.
void MoveLogFolder(const std::string& folder)
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.folder = folder;
    if (s.redirected) {
        s.path = folder + "log.txt";
        ClearLogFileLocked(s);
    }
}

// Moves the log whether or not it is redirected, and unlike MoveLogFolder leaves a file already at
// the new place as it is.
void SetLogFolder(const std::string& folder)
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.folder = folder;
    s.path = folder + "log.txt";
}

std::string GetLogFolder()
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    // Returned by value, because a reference would be read after the lock is released.
    return s.folder;
}

std::string GetLogPath()
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    return s.path;
}

void SetLogSink(const cFunctorRef& sink)
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.sink = sink;
}

void SetLogMirror(bool on)
{
    LogState& s = GetLogState();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.mirror = on;
}

namespace {

// The helpers' texts are cut at 1023 bytes.
std::string CutHelperText(std::string text)
{
    text.resize(std::min<size_t>(text.size(), 1023));
    return text;
}

// Formats the helper's text, cut, and hands it on; a null format does nothing.
void WithHelperText(const char* format, va_list args, void (*show)(const std::string& text))
{
    if (format)
        show(CutHelperText(FormatV(format, args)));
}

// The name is relative, so the text goes to whichever folder is current at the time of the call,
// not to the log's folder.
void AppendToAddLog(const std::string& text)
{
    cWin32File file;
    if (file.Open("add_log.txt", platform::kCreateOpenAlways, platform::kAccessWrite, platform::kShareRead)) {
        file.Seek(0, 2);
        file.Write(text.data(), uint32_t(text.size()));
    }
}

} // namespace

void ClearAddLog()
{
    cWin32File file;
    // Opening with kCreateAlways already empties an existing file, so nothing has to be written.
    file.Open("add_log.txt", platform::kCreateAlways, platform::kAccessWrite, platform::kShareRead);
}

void AddLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WithHelperText(format, args, &AppendToAddLog);
    va_end(args);
}

void AppendAddLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WithHelperText(format, args, &AppendToAddLog);
    va_end(args);
}

void DebugOut(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    // Cut at 2047 bytes, unlike the helpers that go through CutHelperText.
    platform::DebugOutput(text.substr(0, 2047).c_str());
}

namespace {

void ShowTitle(const std::string& text)
{
    // Without a created cWin32Data there is nothing to put the title on, and the text is dropped.
    if (cWin32Data::IsCreated())
        cWin32Data::GetInstance()->SetTitle(text);
}

void ShowMessage(const std::string& text)
{
    platform::ShowMessageBox(platform::MessageBoxIcon::kInformation, "Message", text);
}

} // namespace

void SetTitleText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WithHelperText(format, args, &ShowTitle);
    va_end(args);
}

void MessageBoxPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WithHelperText(format, args, &ShowMessage);
    va_end(args);
}
