#pragma once
// The fault signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) caught on an
// alternate stack, so that a fault, a stack overflow included, can still be
// reported before the process ends.

#include <cstdint>

#include "platform/crash/crash_text.h"

namespace platform {

// What went wrong, in the terms the report names it by.
enum class CrashKind {
    kAccessViolation,
    kStackOverflow,
    kMisalignment,
    kInPageError, // a mapped file that cannot be read any more
    kIntDivideByZero,
    kIntOverflow,
    kFloatDivideByZero,
    kFloatOverflow,
    kFloatUnderflow,
    kFloatInexact,
    kFloatInvalid,
    kFloatSubscript,
    kPrivilegedInstruction,
    kIllegalInstruction,
    kBreakpoint,
    kOther, // abort() and signals sent from outside
};

struct CrashInfo {
    int signal = 0;
    int code = 0; // the signal's code from the system
    CrashKind kind = CrashKind::kOther;
    uintptr_t faultAddress = 0; // the memory address of a memory fault
    uintptr_t instruction = 0;  // where the thread stopped
    uintptr_t stack = 0;
    uintptr_t frame = 0;
    uint32_t codeSegment = 0;      // 0 where the processor has none
    const void* context = nullptr; // the thread's saved registers
};

// Called on the faulting thread, on the alternate stack, one fault at a
// time. True: the fault is handled and the process ends with the signal, as
// it would have without a handler. False: the handler that was installed
// before takes the fault.
using CrashCallback = bool (*)(const CrashInfo& info);

// Installs the handlers, saving the ones they replace, and gives the calling
// thread an alternate stack when it has none. Installing again only changes
// the callback.
bool InstallCrashSignals(CrashCallback callback);
// Puts the saved handlers back.
void RemoveCrashSignals();
bool CrashSignalsInstalled();

// Runs fn(arg); a fault inside it ends fn instead of the process, and the
// result is then false. One guarded call at a time, on any thread, while the
// handlers are installed (inside the callback above too).
bool RunCrashGuarded(void (*fn)(void*), void* arg);

// The saved registers of the faulting thread, several lines.
void FormatCrashRegisters(const CrashInfo& info, CrashText& out);
// The C library's description of a signal ("Aborted"); "Unknown signal"
// when it has none.
const char* CrashSignalDescription(int signal);

} // namespace platform
