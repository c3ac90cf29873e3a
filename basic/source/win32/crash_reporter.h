#pragma once
// The crash reporter. When the program faults it writes, into the log
// folder, the text report "<program>_crash.txt" (date, modules, fault line,
// registers, stack trace) and the dump "<program>_crush<date>-<time>.dmp"
// (fault, registers, stack bytes, memory map; in the user-data root when the
// log folder cannot take it), starts the outside crash-report program
// "bin\tolvex.dll" of the log folder when there is one, and lets the process
// end with the fault's own signal. It installs itself during static
// initialisation (not in sanitizer builds, which report faults themselves).
//
// Everything that runs during a fault writes with plain system calls into
// fixed buffers: the paths it needs are taken in advance, so call
// RefreshCrashReportFolder whenever the log moves.

#include <cstddef>
#include <cstdint>

#include "platform/crash/crash_file.h"
#include "platform/crash/crash_signals.h"

// Called for a fault; true ends the process with the fault's signal, false
// hands the fault to the handler that was there before.
using cCrashCallback = bool (*)(const platform::CrashInfo& info);

// SetCrashCallback(WriteCrashReport) after taking the report folder; true.
bool InstallCrashHandler();
// Non-null: the callback, installing the signal handlers when not yet done.
// Null: the handlers that were there before are put back, the module list
// emptied. 1 either way, 0 when the handlers cannot be installed.
int SetCrashCallback(cCrashCallback callback);

// Limits the reports to faults inside the listed modules (by the module's
// lowest mapped address); an empty list takes every fault. 0 for a null
// base or a full list.
int AddCrashLimitModule(uintptr_t moduleBase);
size_t GetCrashLimitModuleCount();
// 1 done, -1 for a null buffer, -2 for one too small.
int GetCrashLimitModules(uintptr_t* buffer, size_t capacity);

// Takes the log folder, the user-data root, the program's name and the
// local time offset for the next report. Not for use during a fault.
void RefreshCrashReportFolder();
// The folder reports go to now, native.
const char* GetCrashReportFolder();

// The report; always true.
bool WriteCrashReport(const platform::CrashInfo& info);

// The pieces of the report. The texts live in one shared buffer that each
// call overwrites.
const char* ExceptionCodeName(platform::CrashKind kind);
// "<program> caused an <name> in module <module> at <cs>:<address>", then the
// symbol when one is known; null when it cannot be described.
const char* DescribeFault(const platform::CrashInfo& info);
const char* DescribeRegisters(const platform::CrashInfo& info);

enum : uint32_t {
    kStackLineModule = 2,  // the module's file name
    kStackLineSymbol = 4,  // the nearest symbol and the distance from it
    kStackLineOffset = 16, // after the module, "+0x" and the distance from its start (for addr2line)
};
// The stack trace from the fault on, one line per call; null at the end.
const char* FirstStackLine(uint32_t flags, const platform::CrashInfo& info);
const char* NextStackLine(uint32_t flags, const platform::CrashInfo& info);

// The module section of the report: up to 250 lines of load address and file.
void WriteModuleList(platform::CrashFile& file);
// 2048 bytes of stack from the address, 16 to a line, in hex and as
// characters; it stops at the first line that cannot be read.
void WriteStackDump(platform::CrashFile& file, uintptr_t stackAddress);
// The full file name of the module holding the address, or "<UNKNOWN>".
const char* ModuleNameOfAddress(uintptr_t address);
