#pragma once

#include "basic/source/functor.h"

#include <string>

// The engine's text log "log.txt". An entry is written in two steps: the
// kind and location (SetLogContext), then the printf-style message
// (LogPrintf). Each entry opens and closes the file, so the log is complete
// on disk after every entry. The location is kept per thread, so threads that
// log at once never mix their locations; entries are written under one lock.
enum LogKind : int {
    kLogRaw = 0,   // the message alone
    kLogInfo = 1,  // "file(line):" message, then a blank line
    kLogError = 2, // "Error: " line, "file(line):Error!" message
    kLogFatal = 3, // as an error; then all threads stop and the process exits
};

// The exit code of a process ended by a fatal entry.
inline constexpr int kFatalExitCode = 3;

// Where the log goes when "log.txt" cannot be opened in the current folder.
// The program entry installs the user-data root; until it does, the
// per-user application-data folder of the OS is used (or the current folder).
using UserDataRootSource = std::string (*)();
void SetUserDataRootSource(UserDataRootSource source);

void InitLog();
void SetLogContext(int kind, const char* file, int line);
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An info entry "Win32Error( 0x%x) %s %s\n" with the code, the system's
// message text for it (empty when it has none) and the text; nothing for 0.
void LogWin32Error(int code, const char* text, const char* file, int line);

void ClearLogFile();
bool ResetLog();
bool IsLogRedirected();
void SetLogRedirected(bool redirected = true);
// Moves a redirected log into the folder (with a trailing backslash) and
// empties it there; a log that was not redirected stays where it is.
void MoveLogFolder(const std::string& folder);
void SetLogFolder(const std::string& folder);
std::string GetLogFolder();
std::string GetLogPath();
// Invoked as void(const std::string&) with the text of every entry written.
void SetLogSink(const cFunctorRef& sink);
// Whether entries also go to the debugger output (on by default); tools
// turn it off so that the log stays in its file.
void SetLogMirror(bool on);

// Debug helpers, most writing "add_log.txt" in the current folder; nothing
// in the engine depends on them. Each does nothing for a null format.
void ClearAddLog();
void AddLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AppendAddLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The title of the application's window, at most 1023 characters.
void SetTitleText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A box with the caption "Message" and an OK button, for developer
// warnings; at most 1023 characters.
void MessageBoxPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define CF_LOG_AT(kind, ...)                                                                                           \
    do {                                                                                                               \
        SetLogContext((kind), __FILE__, __LINE__);                                                                     \
        LogPrintf(__VA_ARGS__);                                                                                        \
    } while (0)
#define CF_LOG_RAW(...) CF_LOG_AT(kLogRaw, __VA_ARGS__)
#define CF_LOG_INFO(...) CF_LOG_AT(kLogInfo, __VA_ARGS__)
#define CF_LOG_ERROR(...) CF_LOG_AT(kLogError, __VA_ARGS__)
#define CF_LOG_FATAL(...) CF_LOG_AT(kLogFatal, __VA_ARGS__)
#define CF_LOG_WIN32_ERROR(code, text) LogWin32Error((code), (text), __FILE__, __LINE__)
